#include "calendar/CStaticTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixedWidthMeasure.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kLine = 20;

// Texts of the children of a node, in display order.
std::vector<std::u16string> ChildTexts(const CTreeNode* parent) {
    std::vector<std::u16string> texts;
    for (const CTreeNode* node = parent->FirstChild(); node; node = node->NextSibling()) {
        texts.push_back(*node->OwnText());
    }
    return texts;
}

// Keyed texts "#<key>"; counts what it was asked for.
class CountingSource final : public ITreeTextSource {
public:
    void TextForKey(std::uint32_t key, std::u16string& text) const override {
        ++calls;
        text.assign(1, u'#');
        for (char c : std::to_string(key)) text += static_cast<char16_t>(c);
    }
    mutable int calls = 0;
};

class CStaticTreeTest : public ::testing::Test {
protected:
    CStaticTreeTest() { m_tree.SetLineHeight(kLine); }

    // The tops of the text lines a paint draws, with the first character of each.
    std::vector<std::pair<int, char16_t>> PaintedLines(int scroll, int width, int height) {
        std::vector<std::pair<int, char16_t>> lines;
        for (const TreeTextLine& line :
             m_tree.Paint(scroll, width, height, false, m_measure).lines) {
            lines.emplace_back(line.rect.top, line.text.empty() ? u'-' : line.text[0]);
        }
        return lines;
    }

    CStaticTree m_tree;
    FixedWidthMeasure m_measure;
};

TEST_F(CStaticTreeTest, EveryNodeGoesInFrontOfItsSiblings) {
    for (const char16_t* text : {u"A", u"B", u"C"}) m_tree.PrependNode(nullptr, text);
    CTreeNode* c = m_tree.Root()->FirstChild();
    m_tree.PrependNode(c, u"09:00");
    m_tree.PrependNode(c, u"18:00");
    EXPECT_THAT(ChildTexts(m_tree.Root()), ElementsAre(u"C", u"B", u"A"));
    EXPECT_THAT(ChildTexts(c), ElementsAre(u"18:00", u"09:00"));
    EXPECT_EQ(c->FirstChild()->Parent(), c);
    EXPECT_TRUE(c->FirstChild()->UsesDefaultColour());
    EXPECT_TRUE(c->IsExpanded());
}

TEST_F(CStaticTreeTest, DeletingAMiddleNodeTakesItsSubtreeAndKeepsItsSiblings) {
    CTreeNode* a = m_tree.PrependNode(nullptr, u"A");
    CTreeNode* b = m_tree.PrependNode(nullptr, u"B");
    m_tree.PrependNode(nullptr, u"C");
    m_tree.PrependNode(m_tree.PrependNode(b, u"B1"), u"B1a");
    m_tree.PrependNode(a, u"A1");
    ASSERT_EQ(m_tree.NodeCount(), 6u);

    m_tree.DeleteNode(b);
    EXPECT_THAT(ChildTexts(m_tree.Root()), ElementsAre(u"C", u"A"));
    EXPECT_EQ(m_tree.NodeCount(), 3u);
    // The first and the last child take the other two ways of unlinking.
    m_tree.DeleteNode(m_tree.Root()->FirstChild());
    m_tree.DeleteNode(a->FirstChild());
    EXPECT_THAT(ChildTexts(m_tree.Root()), ElementsAre(u"A"));
    EXPECT_EQ(a->FirstChild(), nullptr);
}

TEST_F(CStaticTreeTest, DeletingTheRootEmptiesTheTreeAndGivesItsMemoryBack) {
    const std::size_t empty = m_tree.MemoryBytes();
    // A day's worth of run nodes under one task: freeing must neither recurse along the
    // siblings nor keep their room.
    CTreeNode* task = m_tree.PrependNode(nullptr, u"task");
    for (std::uint32_t key = 0; key < 43200; ++key) m_tree.PrependKeyedNode(task, key);
    EXPECT_GT(m_tree.MemoryBytes(), 43200 * sizeof(CTreeNode));
    EXPECT_LT(m_tree.MemoryBytes(), 43200 * (sizeof(CTreeNode) + 8));

    m_tree.DeleteNode(m_tree.Root());
    EXPECT_TRUE(m_tree.IsEmpty());
    EXPECT_EQ(m_tree.NodeCount(), 0u);
    EXPECT_EQ(m_tree.MemoryBytes(), empty);
    // The root stays usable.
    m_tree.PrependNode(nullptr, u"again");
    EXPECT_THAT(ChildTexts(m_tree.Root()), ElementsAre(u"again"));
}

TEST_F(CStaticTreeTest, LayoutStacksTheShownNodesLineByLine) {
    // Width 200: a top-level text has 200 - 16 - 4 = 180 pixels (18 characters), a child 164.
    CTreeNode* a = m_tree.PrependNode(nullptr, u"aaaa bbbb cccc dddd eeee");  // 2 lines
    m_tree.PrependNode(a, u"a1");
    m_tree.PrependNode(a, u"");  // still one line
    m_tree.PrependNode(nullptr, u"b");
    EXPECT_EQ(m_tree.Layout(200, m_measure), 5 * kLine);
    EXPECT_THAT(PaintedLines(0, 200, 400),
                ElementsAre(std::pair{4, u'b'}, std::pair{24, u'a'}, std::pair{44, u'd'},
                            std::pair{64, u'-'}, std::pair{84, u'a'}));

    m_tree.SetExpanded(a, false);
    EXPECT_EQ(m_tree.Layout(200, m_measure), 3 * kLine);
    // Narrower: the long text takes three lines.
    m_tree.SetExpanded(a, true);
    EXPECT_EQ(m_tree.Layout(150, m_measure), 6 * kLine);
    EXPECT_EQ(m_tree.Layout(0, m_measure), 4 * kLine);  // no room: every text on one line
}

TEST_F(CStaticTreeTest, EachNodeIsMeasuredOnceUntilTheWidthChanges) {
    CountingSource source;
    m_tree.SetTextSource(&source);
    CTreeNode* task = m_tree.PrependNode(nullptr, u"task");
    for (std::uint32_t key = 0; key < 1000; ++key) m_tree.PrependKeyedNode(task, key);

    EXPECT_EQ(m_tree.Layout(300, m_measure), 1001 * kLine);
    EXPECT_EQ(m_measure.calls, 1001);
    EXPECT_EQ(source.calls, 1000);
    // A new node, a fold and a paint measure nothing that is known already.
    m_tree.PrependKeyedNode(task, 1000);
    m_tree.SetExpanded(task, false);
    m_tree.SetExpanded(task, true);
    m_tree.Layout(300, m_measure);
    EXPECT_EQ(m_measure.calls, 1002);
    m_tree.Layout(301, m_measure);
    EXPECT_EQ(m_measure.calls, 2004);
}

TEST_F(CStaticTreeTest, APaintHandsOverOnlyTheLinesInsideTheClientArea) {
    CountingSource source;
    m_tree.SetTextSource(&source);
    CTreeNode* task = m_tree.PrependNode(nullptr, u"task");
    for (std::uint32_t key = 0; key < 43200; ++key) m_tree.PrependKeyedNode(task, key);
    m_tree.Layout(300, m_measure);
    source.calls = 0;

    // Scrolled so that the client area (100 high) starts 10 pixels into the line of the
    // 1000th node (key 42200: the latest run comes first).
    const int scroll = 4 + kLine * 1000 + 10;
    const TreeFrame frame = m_tree.Paint(scroll, 300, 100, true, m_measure);
    ASSERT_EQ(frame.lines.size(), 6u);
    EXPECT_EQ(frame.lines.front().rect.top, -10);
    EXPECT_EQ(frame.lines.front().text, u"#42200");
    EXPECT_EQ(frame.lines.back().rect.top, 90);
    EXPECT_EQ(source.calls, 6);
    for (const TreeFill& fill : frame.fills) {
        EXPECT_GE(fill.rect.top, 0);
        EXPECT_LE(fill.rect.bottom, 100);
    }
}

TEST_F(CStaticTreeTest, LinesAndMarkersHangFromTheParentsMarker) {
    // A top-level text starts at 16 and its marker covers x = 8 to 12; a child's text starts at
    // 32, and the line joining it to its parent runs at x = 10.
    CTreeNode* parent = m_tree.PrependNode(nullptr, u"parent");
    m_tree.PrependNode(parent, u"second");
    m_tree.PrependNode(parent, u"first");
    const TreeFrame frame = m_tree.Paint(0, 300, 200, true, m_measure);
    ASSERT_EQ(frame.lines.size(), 3u);
    EXPECT_EQ(frame.lines[0].rect, (PixelRect{16, 4, 296, 24}));
    EXPECT_EQ(frame.lines[1].rect, (PixelRect{32, 24, 296, 44}));

    std::vector<PixelRect> line, hollow;
    for (const TreeFill& fill : frame.fills) (fill.hollow ? hollow : line).push_back(fill.rect);
    // Marker centres at y = top + 10: 14, 34 and 54.
    EXPECT_THAT(line, ::testing::UnorderedElementsAre(
                          PixelRect{8, 12, 13, 17},                              // parent's
                          PixelRect{10, 34, 26, 35}, PixelRect{24, 32, 29, 37},  // first's
                          PixelRect{10, 54, 26, 55}, PixelRect{24, 52, 29, 57},  // second's
                          PixelRect{10, 14, 11, 55}));                           // the join
    // Only leaves are hollow: the marker tells whether a node has children.
    EXPECT_THAT(hollow, ElementsAre(PixelRect{25, 33, 28, 36}, PixelRect{25, 53, 28, 56}));

    // Without lines only the text is drawn.
    EXPECT_THAT(m_tree.Paint(0, 300, 200, false, m_measure).fills, IsEmpty());
}

TEST_F(CStaticTreeTest, TheJoiningLineRunsOnBelowTheClientAreaWhileChildrenFollow) {
    CTreeNode* parent = m_tree.PrependNode(nullptr, u"parent");
    for (int i = 0; i < 10; ++i) m_tree.PrependNode(parent, u"child");
    // The client area ends inside the third child: the join must reach its bottom.
    const TreeFrame frame = m_tree.Paint(0, 300, 50, true, m_measure);
    bool joined = false;
    for (const TreeFill& fill : frame.fills) {
        if (fill.rect.left == 10 && fill.rect.right == 11 && fill.rect.Height() > 1) {
            EXPECT_EQ(fill.rect, (PixelRect{10, 14, 11, 50}));
            joined = true;
        }
    }
    EXPECT_TRUE(joined);
    // Scrolled past the parent, the join still covers the client area from its top.
    bool fromTop = false;
    for (const TreeFill& fill : m_tree.Paint(100, 300, 50, true, m_measure).fills) {
        fromTop = fromTop || fill.rect == PixelRect{10, 0, 11, 50};
    }
    EXPECT_TRUE(fromTop);
}

TEST_F(CStaticTreeTest, AClickHitsTheShownNodeUnderItsText) {
    CTreeNode* a = m_tree.PrependNode(nullptr, u"aaaa bbbb cccc dddd eeee");
    CTreeNode* child = m_tree.PrependNode(a, u"a1");
    CTreeNode* b = m_tree.PrependNode(nullptr, u"b");
    // Shown at width 200: b (rows 4 to 24), a on two lines (24 to 64), child (64 to 84).
    const struct {
        int x, y, scroll;
        CTreeNode* node;
    } cases[] = {
        {20, 4, 0, b},        {20, 30, 0, a},        {20, 63, 0, a}, {40, 64, 0, child},
        {33, 70, 0, child},   {31, 70, 0, nullptr},   // left of the child's text: its marker
        {10, 30, 0, nullptr}, {200, 30, 0, nullptr},  // marker column; right margin
        {20, 84, 0, nullptr},                         // below the last node
        {40, 4, 60, child},                           // scrolled
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_tree.NodeAt(c.x, c.y, c.scroll, 200, m_measure), c.node)
            << c.x << "," << c.y << " scrolled " << c.scroll;
    }

    // Folded, its children are neither shown nor hit; what lay below moves up.
    m_tree.SetExpanded(a, false);
    EXPECT_EQ(m_tree.NodeAt(40, 70, 0, 200, m_measure), nullptr);
    EXPECT_EQ(m_tree.Layout(200, m_measure), 3 * kLine);
}

}  // namespace
