#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/CTreeNode.h"
#include "calendar/ITreeTextMeasure.h"
#include "calendar/ITreeTextSource.h"
#include "calendar/TreeNodePool.h"
#include "controls/PixelRect.h"

// One line of a node's text, where it is drawn in the client area.
struct TreeTextLine {
    const CTreeNode* node = nullptr;
    PixelRect rect;
    std::u16string text;
};

// A rectangle of the connecting lines and markers: in the line colour, or white for the hollow
// of a leaf's marker.
struct TreeFill {
    PixelRect rect;
    bool hollow = false;
};

// What one paint of the client area draws, in drawing order: the text lines, then the fills.
struct TreeFrame {
    std::vector<TreeTextLine> lines;
    std::vector<TreeFill> fills;
};

// The logic of the owner-drawn tree, with no widget: the nodes under a root that is never
// drawn, their layout at a client width, what a paint of the client area draws, and which node
// a click hits. Client coordinates start at the client area's top-left corner; a top-level
// node's text starts one indent in, each level one indent further, and the first node one
// margin below the top.
//
// Trees of tens of thousands of nodes stay quick: a node's line count is measured once for a
// width and a font and kept in the node; the content height is summed again only after a
// change; a paint stops at the bottom of the client area and hands over only the lines inside
// it; keyed nodes get their text from the source only when they are measured or drawn.
class CStaticTree {
public:
    static constexpr int kIndent = 16;
    static constexpr int kMargin = 4;

    CStaticTree();
    ~CStaticTree();
    CStaticTree(const CStaticTree&) = delete;
    CStaticTree& operator=(const CStaticTree&) = delete;

    CTreeNode* Root() { return &m_root; }
    bool IsEmpty() const { return m_root.m_firstChild == nullptr; }
    std::size_t NodeCount() const { return m_nodeCount; }

    // A node with the text in front of the parent's children (null: the root), shown expanded
    // and in the default colour.
    CTreeNode* PrependNode(CTreeNode* parent, std::u16string text);
    // The same for a node whose text the text source gives for the key.
    CTreeNode* PrependKeyedNode(CTreeNode* parent, std::uint32_t key);
    // Deletes the node with its whole subtree; for the root, every node but the root itself.
    void DeleteNode(CTreeNode* node);
    void SetExpanded(CTreeNode* node, bool expanded);
    // Must outlive the keyed nodes.
    void SetTextSource(const ITreeTextSource* source) { m_source = source; }
    // The node's text: its own, or the source's written into the buffer.
    std::u16string_view TextOf(const CTreeNode& node, std::u16string& buffer) const;

    // A new line height or font measures every node again.
    void SetLineHeight(int lineHeight);
    int LineHeight() const { return m_lineHeight; }
    void ForgetLineCounts();

    // Lays out the shown nodes (children of expanded nodes only) for a client area of the width
    // and returns the content height: the sum of their heights.
    int Layout(int clientWidth, const ITreeTextMeasure& measure);
    // What a paint of a client area of this size draws, scrolled down by `scroll` pixels.
    TreeFrame Paint(int scroll, int clientWidth, int clientHeight, bool showLines,
                    const ITreeTextMeasure& measure);
    // The first shown node in display order whose area holds the client point, or null. A
    // node's area runs from its text's left edge to one margin short of the client's right edge,
    // over all its lines.
    CTreeNode* NodeAt(int x, int y, int scroll, int clientWidth, const ITreeTextMeasure& measure);

    // The bytes that the nodes and their own texts take.
    std::size_t MemoryBytes() const;

private:
    class ShownWalk;

    CTreeNode* Link(CTreeNode* parent, std::unique_ptr<std::u16string> text, std::uint32_t key);
    // Frees the node and its descendants, not its siblings.
    void FreeSubtree(CTreeNode* node);
    // Counts the node's lines unless they are known; keyed texts are made in the buffer.
    void Measure(CTreeNode& node, int depth, const ITreeTextMeasure& measure,
                 std::u16string& buffer);
    int TextWidth(int depth) const;
    int TextLeft(int depth) const { return kIndent * depth; }

    CTreeNode m_root;
    TreeNodePool m_pool;
    std::size_t m_nodeCount = 0;
    std::size_t m_textBytes = 0;
    const ITreeTextSource* m_source = nullptr;
    int m_lineHeight = 1;
    // The client width the nodes' line counts were measured for; -1: none.
    int m_measuredWidth = -1;
    int m_contentHeight = 0;
    bool m_contentKnown = false;
};
