#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <ctime>

#include "controls/ClockHands.h"
#include "controls/ColourRef.h"
#include "controls/PixelBuffer.h"

// The analog clock: the current local time on a picture of a clock face, with tapered,
// anti-aliased hour and minute hands and a two-pixel second hand (ClockHands draws them).
//
// The face picture is copied at its own size to the top-left corner, leaving out its
// transparent colour; whatever it does not cover shows the background colour. On a screen at
// another pixel ratio the face and the hands are drawn in the screen's own pixels (the face
// afresh from ClockFaceArt, the hands by ClockHands at that scale), never scaled. Until both
// picture numbers are set (UseFaceImages) the clock draws nothing at all and its parent shows
// through.
//
// Ticking: once started, the clock repaints at each whole second of the wall clock. Each tick
// is a single-shot timer armed for the next second boundary, computed from the clock at that
// moment, so the hands never skip or repeat a second the way a free-running 1000 ms timer
// does as it drifts against the boundary; after a suspend or a change of the clock the next
// tick (within a second) reads the new time. While the clock is hidden it does not wake at all.
//
// Everything runs on the window thread.
class CXAnalogClock : public QWidget {
    Q_OBJECT

public:
    // The picture numbers of our own face and date box.
    static constexpr int kFacePicture = 136;
    static constexpr int kDateBoxPicture = 137;

    explicit CXAnalogClock(QWidget* parent = nullptr);
    ~CXAnalogClock() override;

    // Drops both pictures and takes the picture numbers to load them from (0: unset).
    void UseFaceImages(int facePicture, int dateBoxPicture);
    // Loads each picture that is not loaded yet, once both numbers are set. A picture that
    // cannot be loaded stays not loaded.
    void LoadFaceImages();
    bool FaceLoaded() const { return !m_face.isNull(); }
    bool DateBoxLoaded() const { return !m_dateBox.isNull(); }
    // The face's size in its own pixels; empty while it is not loaded.
    QSize FaceSize() const { return m_face.size(); }

    virtual void SetShowSeconds(bool on);
    // Colours are 0x00BBGGRR words.
    virtual void SetBackgroundColour(ColourRef colour);
    virtual void SetTransparentColour(ColourRef colour);
    virtual void SetSecondHandColour(ColourRef colour);
    virtual void SetMinuteHandColour(ColourRef colour);
    virtual void SetHourHandColour(ColourRef colour);

    // Starts and stops the tick; the tick stops by itself when the clock is destroyed.
    void StartTick();
    void StopTick();
    bool IsTicking() const { return m_tickWanted; }
    // Whether a tick is armed right now (only while ticking and shown).
    bool TickArmed() const { return m_tick.isActive(); }

    // What a paint shows at the time of the clock in force, for a screen of that pixel ratio;
    // a null image while the picture numbers are unset.
    QImage RenderClock(qreal pixelRatio);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool PicturesChosen() const { return m_facePicture != 0 && m_dateBoxPicture != 0; }
    void ArmTick();
    void OnTick();
    // Background and face for the current size and ratio, made again only when either changed
    // or a setting it depends on did.
    const PixelBuffer& Dial(qreal pixelRatio);
    void ForgetDial();

    int m_facePicture = 0;
    int m_dateBoxPicture = 0;
    QImage m_face;
    // Loaded alongside the face for callers that want it; the clock does not draw it.
    QImage m_dateBox;

    bool m_showSeconds = true;
    std::time_t m_time;
    ColourRef m_background = 0xFF00FF;
    ColourRef m_transparent = 0xFF00FF;
    ClockHands::Colours m_colours;

    QImage m_dialImage;
    PixelBuffer m_dialPixels;

    QTimer m_tick;
    bool m_tickWanted = false;
};
