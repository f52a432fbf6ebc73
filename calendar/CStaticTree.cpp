#include "calendar/CStaticTree.h"

#include <algorithm>
#include <new>

#include "calendar/TreeWrap.h"

namespace {

// The marker is a 5 × 5 square whose right edge stays 3 pixels short of the node's text; the
// hollow of a leaf's marker is the 3 × 3 square inside it.
constexpr int kMarkerLeft = 8;
constexpr int kMarkerSize = 5;
constexpr int kHollowLeft = 7;
constexpr int kHollowSize = 3;
// A child's connecting lines start in the centre column of its parent's marker, this far left of
// the parent's text.
constexpr int kLineOffset = 6;

std::size_t TextBytes(const std::u16string& text) {
    return sizeof(std::u16string) + (text.capacity() + 1) * sizeof(char16_t);
}

// The part of the rectangle inside the rows 0 to height, or nothing.
void AddClipped(std::vector<TreeFill>& fills, PixelRect rect, int height, bool hollow) {
    rect.top = std::max(rect.top, 0);
    rect.bottom = std::min(rect.bottom, height);
    if (!rect.IsEmpty()) fills.push_back({rect, hollow});
}

}  // namespace

// Walks the shown nodes in display order, each with its top, keeping the open levels: the
// parents whose children are being walked, from the root down.
class CStaticTree::ShownWalk {
public:
    struct Level {
        CTreeNode* parent;
        int parentTop;
        // The top of the child of this level that was reached last.
        int childTop;
    };

    // Node heights must be known (measured) before Next leaves a node.
    ShownWalk(CTreeNode& root, int top, int lineHeight)
        : m_node(root.m_firstChild), m_top(top), m_lineHeight(lineHeight) {
        m_levels.push_back({&root, top, top});
    }

    bool Done() const { return m_node == nullptr; }
    CTreeNode& Node() const { return *m_node; }
    // 1 for a top-level node.
    int Depth() const { return static_cast<int>(m_levels.size()); }
    int Top() const { return m_top; }
    int Height() const { return static_cast<int>(m_node->m_lines) * m_lineHeight; }
    const std::vector<Level>& Levels() const { return m_levels; }

    // On to the next shown node; `leave` sees each level whose last child has been passed.
    template <typename Leave>
    void Next(Leave leave) {
        const int nodeTop = m_top;
        m_top += Height();
        if (m_node->m_expanded && m_node->m_firstChild != nullptr) {
            m_levels.push_back({m_node, nodeTop, m_top});
            m_node = m_node->m_firstChild;
            return;
        }
        while (m_node->m_nextSibling == nullptr) {
            leave(m_levels.back(), Depth());
            if (m_levels.size() == 1) {
                m_node = nullptr;
                return;
            }
            m_node = m_levels.back().parent;
            m_levels.pop_back();
        }
        m_node = m_node->m_nextSibling;
        m_levels.back().childTop = m_top;
    }
    void Next() {
        Next([](const Level&, int) {});
    }

private:
    CTreeNode* m_node;
    int m_top;
    int m_lineHeight;
    std::vector<Level> m_levels;
};

CStaticTree::CStaticTree() : m_root(nullptr, nullptr, 0) {}

CStaticTree::~CStaticTree() {
    DeleteNode(&m_root);
}

CTreeNode* CStaticTree::PrependNode(CTreeNode* parent, std::u16string text) {
    auto owned = std::make_unique<std::u16string>(std::move(text));
    m_textBytes += TextBytes(*owned);
    return Link(parent, std::move(owned), 0);
}

CTreeNode* CStaticTree::PrependKeyedNode(CTreeNode* parent, std::uint32_t key) {
    return Link(parent, nullptr, key);
}

CTreeNode* CStaticTree::Link(CTreeNode* parent, std::unique_ptr<std::u16string> text,
                             std::uint32_t key) {
    if (parent == nullptr) parent = &m_root;
    auto* node = new (m_pool.Allocate()) CTreeNode(parent, std::move(text), key);
    node->m_nextSibling = parent->m_firstChild;
    parent->m_firstChild = node;
    ++m_nodeCount;
    m_contentKnown = false;
    return node;
}

void CStaticTree::DeleteNode(CTreeNode* node) {
    if (node == nullptr) return;
    if (node == &m_root) {
        FreeSubtree(m_root.m_firstChild);
        m_root.m_firstChild = nullptr;
    } else {
        CTreeNode* parent = node->m_parent;
        if (parent->m_firstChild == node) {
            parent->m_firstChild = node->m_nextSibling;
        } else {
            CTreeNode* before = parent->m_firstChild;
            while (before->m_nextSibling != node) before = before->m_nextSibling;
            before->m_nextSibling = node->m_nextSibling;
        }
        node->m_nextSibling = nullptr;
        FreeSubtree(node);
    }
    // An emptied tree gives all its room back: a large day must not stay in memory.
    if (IsEmpty()) m_pool.Release();
    m_contentKnown = false;
}

void CStaticTree::FreeSubtree(CTreeNode* node) {
    // The nodes still to free form one list through the next-sibling links: a freed node's
    // children are put in front of it. No recursion, so a long list of siblings cannot run the
    // stack out; the node and its siblings after it go too (the root's children all at once).
    CTreeNode* pending = node;
    while (pending != nullptr) {
        CTreeNode* current = pending;
        pending = current->m_nextSibling;
        if (CTreeNode* child = current->m_firstChild) {
            CTreeNode* last = child;
            while (last->m_nextSibling != nullptr) last = last->m_nextSibling;
            last->m_nextSibling = pending;
            pending = child;
        }
        if (current->m_text) m_textBytes -= TextBytes(*current->m_text);
        current->~CTreeNode();
        m_pool.Free(current);
        --m_nodeCount;
    }
}

void CStaticTree::SetExpanded(CTreeNode* node, bool expanded) {
    if (node == nullptr || node->m_expanded == expanded) return;
    node->m_expanded = expanded;
    m_contentKnown = false;
}

std::u16string_view CStaticTree::TextOf(const CTreeNode& node, std::u16string& buffer) const {
    if (node.m_text) return *node.m_text;
    buffer.clear();
    if (m_source != nullptr) m_source->TextForKey(node.m_key, buffer);
    return buffer;
}

void CStaticTree::SetLineHeight(int lineHeight) {
    lineHeight = std::max(lineHeight, 1);
    if (lineHeight == m_lineHeight) return;
    m_lineHeight = lineHeight;
    ForgetLineCounts();
}

void CStaticTree::ForgetLineCounts() {
    // Every node, folded ones too: they keep their counts until they are shown again.
    std::vector<CTreeNode*> pending;
    if (m_root.m_firstChild != nullptr) pending.push_back(m_root.m_firstChild);
    while (!pending.empty()) {
        CTreeNode* node = pending.back();
        pending.pop_back();
        for (; node != nullptr; node = node->m_nextSibling) {
            node->m_lines = 0;
            if (node->m_firstChild != nullptr) pending.push_back(node->m_firstChild);
        }
    }
    m_contentKnown = false;
}

int CStaticTree::TextWidth(int depth) const {
    return m_measuredWidth - TextLeft(depth) - kMargin;
}

void CStaticTree::Measure(CTreeNode& node, int depth, const ITreeTextMeasure& measure,
                          std::u16string& buffer) {
    if (node.m_lines != 0) return;
    node.m_lines =
        static_cast<std::uint32_t>(CountTreeLines(TextOf(node, buffer), TextWidth(depth), measure));
}

int CStaticTree::Layout(int clientWidth, const ITreeTextMeasure& measure) {
    if (clientWidth != m_measuredWidth) {
        ForgetLineCounts();
        m_measuredWidth = clientWidth;
    }
    if (m_contentKnown) return m_contentHeight;
    int height = 0;
    std::u16string buffer;
    for (ShownWalk walk(m_root, 0, m_lineHeight); !walk.Done(); walk.Next()) {
        Measure(walk.Node(), walk.Depth(), measure, buffer);
        height += walk.Height();
    }
    m_contentHeight = height;
    m_contentKnown = true;
    return height;
}

TreeFrame CStaticTree::Paint(int scroll, int clientWidth, int clientHeight, bool showLines,
                             const ITreeTextMeasure& measure) {
    Layout(clientWidth, measure);
    TreeFrame frame;
    const int half = m_lineHeight / 2;
    const int right = clientWidth - kMargin;
    // A level's vertical line joins its parent's marker to its last child's.
    auto verticalLine = [&](const ShownWalk::Level& level, int depth, int bottom) {
        if (depth < 2) return;  // top-level nodes hang from nothing
        const int x = TextLeft(depth) - kIndent - kLineOffset;
        AddClipped(frame.fills, {x, level.parentTop + half, x + 1, bottom}, clientHeight, false);
    };
    auto leave = [&](const ShownWalk::Level& level, int depth) {
        if (showLines) verticalLine(level, depth, level.childTop + half + 1);
    };

    std::u16string buffer;
    ShownWalk walk(m_root, kMargin - scroll, m_lineHeight);
    for (; !walk.Done() && walk.Top() < clientHeight; walk.Next(leave)) {
        const CTreeNode& node = walk.Node();
        const int top = walk.Top();
        if (top + walk.Height() <= 0) continue;
        const int left = TextLeft(walk.Depth());
        std::u16string_view rest = TextOf(node, buffer);
        int lineTop = top;
        do {
            const std::size_t length =
                rest.empty() ? 0 : FirstLineLength(rest, right - left, measure);
            if (lineTop + m_lineHeight > 0 && lineTop < clientHeight) {
                frame.lines.push_back({&node,
                                       {left, lineTop, right, lineTop + m_lineHeight},
                                       std::u16string(rest.substr(0, length))});
            }
            rest.remove_prefix(length);
            lineTop += m_lineHeight;
        } while (!rest.empty());
        if (!showLines) continue;
        const int y = top + half;
        if (walk.Depth() > 1) {
            const int x = left - kIndent - kLineOffset;
            AddClipped(frame.fills, {x, y, x + kIndent, y + 1}, clientHeight, false);
        }
        const int markerLeft = left - kMarkerLeft;
        AddClipped(frame.fills, {markerLeft, y - 2, markerLeft + kMarkerSize, y - 2 + kMarkerSize},
                   clientHeight, false);
        if (node.m_firstChild == nullptr) {
            const int hollowLeft = left - kHollowLeft;
            AddClipped(frame.fills,
                       {hollowLeft, y - 1, hollowLeft + kHollowSize, y - 1 + kHollowSize},
                       clientHeight, true);
        }
    }
    if (showLines && !walk.Done()) {
        // Stopped at the bottom of the client area: the open levels' lines run on below it when
        // a child of theirs is still to come.
        const auto& levels = walk.Levels();
        for (std::size_t i = 1; i < levels.size(); ++i) {
            const bool more = i + 1 == levels.size() || levels[i + 1].parent->m_nextSibling;
            verticalLine(levels[i], static_cast<int>(i) + 1,
                         more ? clientHeight : levels[i].childTop + half + 1);
        }
    }
    return frame;
}

CTreeNode* CStaticTree::NodeAt(int x, int y, int scroll, int clientWidth,
                               const ITreeTextMeasure& measure) {
    Layout(clientWidth, measure);
    for (ShownWalk walk(m_root, kMargin - scroll, m_lineHeight); !walk.Done() && walk.Top() <= y;
         walk.Next()) {
        const PixelRect rect{TextLeft(walk.Depth()), walk.Top(), clientWidth - kMargin,
                             walk.Top() + walk.Height()};
        if (rect.Contains(x, y)) return &walk.Node();
    }
    return nullptr;
}

std::size_t CStaticTree::MemoryBytes() const {
    return m_pool.ReservedBytes() + m_textBytes;
}
