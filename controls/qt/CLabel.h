#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QTimer>

#include <optional>

#include "controls/qt/CPPDrawManager.h"

// The notification a label in notify mode sends to its parent when it is clicked.
inline constexpr unsigned LCN_CLICK = 0x8200;

// A static text that paints itself: its own font and text colour, a plain, system or
// gradient/texture background (optionally a random colour scheme on every paint), a raised
// second drawing of the text, blinking, rotated text, and link behaviour.
//
// The alignment style follows the label's Qt alignment and word wrap:
//   AlignHCenter          centred, word-wrapped
//   AlignRight            right-aligned, word-wrapped
//   AlignLeft, no wrap    plain left text
//   AlignLeft, wrap       left, word-wrapped (the default)
//   AlignVCenter added    "centre image": centred on one vertically centred line, or just
//                         centred when the text holds a line break.
// Like a static control, the label lets clicks fall through to what lies beneath until a
// link mode is switched on.
//
// Every Change* setter returns the label so that calls can be chained.
class CLabel : public QLabel {
    Q_OBJECT

public:
    enum LinkMode { kLinkNone = 0, kLinkOpen = 1, kLinkMail = 2 };
    enum BlinkKind { kBlinkNone = 0, kBlinkText = 1, kBlinkBack = 2 };
    static constexpr int kBlinkPeriodMs = 500;

    explicit CLabel(QWidget* parent = nullptr);
    explicit CLabel(const QString& text, QWidget* parent = nullptr);

    // The identifier an LCN_CLICK carries.
    void SetControlId(int controlId) { m_controlId = controlId; }
    int ControlId() const { return m_controlId; }

    // Colours A, B, C and the fill type 0..15 (type 0: plain A).
    virtual CLabel& ChangeBackFill(const QColor& a, const QColor& b, const QColor& c, int fillType);
    virtual CLabel& ChangeBackColour(const QColor& colour);
    virtual CLabel& ChangeRandomBack(bool on);
    virtual CLabel& ChangeTextColour(const QColor& colour);
    virtual CLabel& ChangeText(const QString& text);
    virtual CLabel& ChangeFontBold(bool on);
    virtual CLabel& ChangeFontFace(const QString& face);
    virtual CLabel& ChangeFontUnderline(bool on);
    virtual CLabel& ChangeFontItalic(bool on);
    // The font's pixel height for this point size at the screen's resolution.
    virtual CLabel& ChangeFontPoints(int points);
    virtual CLabel& ChangeSunken(bool on);
    virtual CLabel& ChangeBorder(bool on);
    virtual CLabel& ChangeTransparent(bool on);
    virtual CLabel& BlinkText(bool on);
    virtual CLabel& BlinkBack(bool on);
    virtual CLabel& ChangeLinkOpen(bool on, bool notify);
    // std::nullopt removes the link cursor.
    virtual CLabel& ChangeLinkCursor(std::optional<QCursor> cursor);
    // downRight: the second drawing is offset by (+1, +1); otherwise by (-1, -1).
    virtual CLabel& ChangeRaisedText(bool on, bool downRight);
    // Counter-clockwise degrees; the text is drawn rotated only when rotated is set.
    virtual CLabel& ChangeAngle(int degrees, bool rotated);
    virtual CLabel& ChangeRaisedColour(const QColor& colour);
    // Replaces the whole font, its angle (tenths of a degree) included.
    virtual CLabel& ChangeFontAll(const QFont& font, int escapement = 0);
    virtual CLabel& ChangeLinkMail(bool on, bool notify);
    // Opened by an open link instead of the label's text.
    virtual CLabel& ChangeLinkTarget(const QString& target);

    // Repaints the label at once, then the part of the parent under it, so that what shows
    // through a transparent label is current.
    void RefreshLabel();

signals:
    // Sent synchronously on a click in notify mode, with code LCN_CLICK.
    void Notified(unsigned code, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PaintBackground(QPainter& painter, const QRect& rect);
    void PaintText(QPainter& painter, const QRect& rect);
    int TextFormat(const QString& text) const;
    QColor CurrentTextColour() const;
    void ApplyFont(const QFont& font);
    void StartBlink(BlinkKind kind, bool on);
    void SetLinkMode(LinkMode mode, bool notify);
    void UpdateFrame();
    void OpenLink();
    void OnBlinkTick();

    QColor m_textColour;
    QColor m_raisedColour{Qt::white};
    QColor m_systemBrush;
    std::optional<QColor> m_customBrush;
    int m_escapement = 0;
    bool m_blinkPhase = false;
    LinkMode m_linkMode = kLinkNone;
    bool m_transparent = false;
    bool m_raisedText = false;
    bool m_notify = false;
    bool m_rotated = false;
    BlinkKind m_blinkKind = kBlinkNone;
    bool m_raisedDownRight = false;
    int m_fillType = 0;
    QColor m_colourC{Qt::black};
    QColor m_colourB{Qt::black};
    QColor m_colourA{Qt::black};
    bool m_randomScheme = false;
    QString m_linkTarget;
    bool m_sunken = false;
    bool m_border = false;
    int m_controlId = 0;
    QTimer m_blinkTimer{this};
    CPPDrawManager m_drawManager;
};
