#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "calendar/CStaticTree.h"
#include "calendar/TreeScroll.h"
#include "controls/ColourRef.h"

class QPainter;
class TreeFontMeasure;

// A read-only tree painted entirely by the program: nodes with word-wrapped texts, each in its
// own colour or the default text colour, connecting lines with a square marker in front of
// every node, a background picture stretched over the client area, click-to-fold, and a
// vertical scroll bar with wheel support. The owner builds the tree with PrependNode and
// DeleteNode; the user can only fold, unfold and scroll.
//
// The logic is CStaticTree's; this widget measures text in its font, paints what a paint of the
// tree hands it through an off-screen image at the screen's pixel ratio, and turns mouse and
// scroll-bar input into calls. The client area is the viewport beside the scroll bar, with a
// one-pixel black frame on its edge. Neither the control nor its scroll bar takes the keyboard
// focus.
class CStaticTreeCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr ColourRef kDefaultTextColour = MakeColourRef(58, 58, 58);
    static constexpr ColourRef kDefaultLineColour = MakeColourRef(128, 128, 128);
    // The line height is the height of "X" in the font and this much.
    static constexpr int kLineSpacing = 4;

    explicit CStaticTreeCtrl(QWidget* parent = nullptr);
    ~CStaticTreeCtrl() override;

    // The font of the node texts: a point size at the screen's resolution, and a face ("宋体"
    // comes through the font substitutions). Every node is measured again.
    virtual void SetTextFont(int points, bool bold, bool italic, const QString& face);
    // Takes effect at the next paint.
    virtual void SetDefaultTextColor(ColourRef colour);

    CTreeNode* Root() { return m_tree.Root(); }
    // A node in front of the parent's children (null: the root); takes effect at the next paint.
    CTreeNode* PrependNode(CTreeNode* parent, const QString& text);
    // Deletes the node's subtree (for the root: every other node), repainting if asked.
    void DeleteNode(CTreeNode* node, bool repaint);
    // The node's text (a keyed node's as its source makes it).
    QString NodeText(const CTreeNode& node) const;

    void SetLineColour(ColourRef colour);
    void SetShowLines(bool show);
    // Stretched over the client area; without one the client area is white.
    void SetBackgroundImage(const QImage& image);

    const QFont& TextFont() const { return m_font; }
    int LineHeight() const { return m_tree.LineHeight(); }
    // The height of the shown nodes as of the last layout.
    int ContentHeight() const { return m_contentHeight; }
    // Lays the tree out for the current size and repaints it at once.
    void RepaintNow();
    std::size_t NodeCount() const { return m_tree.NodeCount(); }
    // The bytes the tree's nodes and texts take.
    virtual std::size_t MemoryBytes() const { return m_tree.MemoryBytes(); }

protected:
    // A node whose text the source gives for the key.
    CTreeNode* PrependKeyedNode(CTreeNode* parent, std::uint32_t key);
    // Must outlive the keyed nodes.
    void SetTextSource(const ITreeTextSource* source) { m_tree.SetTextSource(source); }
    // Called when no node but the root is left.
    virtual void TreeEmptied() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFont(const QFont& font);
    void PlaceViewport();
    // Lays the tree out and fits the scroll bar to the content. Showing or hiding the bar
    // changes the client width and with it the line breaks, so it lays out again until the
    // width stays.
    void UpdateLayout();
    void ResetScrollBar();
    void Scroll(TreeScrollCode code);
    void OnScrollAction(int action);
    void PaintClient(QPainter& painter, QSize client);

    CStaticTree m_tree;
    QFont m_font;
    std::unique_ptr<TreeFontMeasure> m_measure;
    ColourRef m_defaultTextColour = kDefaultTextColour;
    ColourRef m_lineColour = kDefaultLineColour;
    bool m_showLines = true;
    QImage m_background;
    QImage m_buffer;
    int m_contentHeight = 0;
    // Set while ResetScrollBar runs, so that the resize it causes does not start another.
    bool m_inReset = false;
};
