#include "controls/qt/CXAnalogClock.h"

#include <QPainter>

#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/ClockFaceArt.h"
#include "controls/qt/PixelBufferImage.h"
#include "controls/qt/RatioImage.h"
#include "platform/Clock.h"

namespace {

struct Picture {
    int number;
    const char* path;
};

constexpr Picture kPictures[] = {
    {CXAnalogClock::kFacePicture, ":/clock/ClockFace.png"},
    {CXAnalogClock::kDateBoxPicture, ":/clock/ClockDateBox.png"},
};

QImage LoadPicture(int number) {
    for (const Picture& picture : kPictures) {
        if (picture.number == number) return QImage(QString::fromLatin1(picture.path));
    }
    return {};
}

// The picture with its pixels of the transparent colour made fully transparent, so that
// scaling it smoothly blends no trace of that colour into its edges.
QImage WithoutColour(const QImage& picture, ColourRef transparent) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = qRgb(RedOf(transparent), GreenOf(transparent), BlueOf(transparent));
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
        }
    }
    return result;
}

}  // namespace

CXAnalogClock::CXAnalogClock(QWidget* parent) : QWidget(parent), m_time(CurrentClock().Now()) {
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &CXAnalogClock::OnTick);
}

CXAnalogClock::~CXAnalogClock() {
    StopTick();
}

void CXAnalogClock::UseFaceImages(int facePicture, int dateBoxPicture) {
    m_face = QImage();
    m_dateBox = QImage();
    ForgetDial();
    m_facePicture = facePicture;
    m_dateBoxPicture = dateBoxPicture;
    // Once the clock paints, it covers every pixel it owns; before that its parent shows.
    setAttribute(Qt::WA_OpaquePaintEvent, PicturesChosen());
    LoadFaceImages();
    updateGeometry();
    update();
}

void CXAnalogClock::LoadFaceImages() {
    if (!PicturesChosen()) return;
    if (m_face.isNull()) {
        m_face = LoadPicture(m_facePicture);
        ForgetDial();
    }
    if (m_dateBox.isNull()) m_dateBox = LoadPicture(m_dateBoxPicture);
}

void CXAnalogClock::SetShowSeconds(bool on) {
    m_showSeconds = on;
    update();
}

void CXAnalogClock::SetBackgroundColour(ColourRef colour) {
    m_background = colour;
    ForgetDial();
    update();
}

void CXAnalogClock::SetTransparentColour(ColourRef colour) {
    m_transparent = colour;
    ForgetDial();
    update();
}

void CXAnalogClock::SetSecondHandColour(ColourRef colour) {
    m_colours.second = colour;
    update();
}

void CXAnalogClock::SetMinuteHandColour(ColourRef colour) {
    m_colours.minute = colour;
    update();
}

void CXAnalogClock::SetHourHandColour(ColourRef colour) {
    m_colours.hour = colour;
    update();
}

void CXAnalogClock::StartTick() {
    m_tickWanted = true;
    if (isVisible()) ArmTick();
    update();
}

void CXAnalogClock::StopTick() {
    m_tickWanted = false;
    m_tick.stop();
}

void CXAnalogClock::ArmTick() {
    m_tick.start(UntilNextSecond(CurrentClock().NowExact()));
}

void CXAnalogClock::OnTick() {
    // No erasing: the paint covers the whole clock.
    update();
    ArmTick();
}

void CXAnalogClock::showEvent(QShowEvent*) {
    if (m_tickWanted) {
        ArmTick();
        update();
    }
}

void CXAnalogClock::hideEvent(QHideEvent*) {
    // A hidden clock has nothing to show, so a reminder program kept in the background does
    // not wake every second for it; showing it again paints the current time at once.
    m_tick.stop();
}

QSize CXAnalogClock::sizeHint() const {
    return m_face.isNull() ? QWidget::sizeHint() : m_face.size();
}

void CXAnalogClock::ForgetDial() {
    m_dialImage = QImage();
    m_dialPixels = PixelBuffer();
}

const PixelBuffer& CXAnalogClock::Dial(qreal pixelRatio) {
    if (RatioImageFits(m_dialImage, size(), pixelRatio)) return m_dialPixels;
    m_dialImage = MakeRatioImage(size(), pixelRatio);
    if (m_dialImage.isNull()) {
        m_dialPixels = PixelBuffer();
        return m_dialPixels;
    }
    m_dialImage.fill(CPPDrawManager::ToQColor(m_background));
    if (!m_face.isNull()) {
        // At a ratio of 1 the picture is copied pixel for pixel. At any other ratio the face
        // (always ours: no other picture number loads) is drawn afresh at the screen's own
        // pixel size, so it stays sharp where scaling the picture would blur it; it is laid
        // down unscaled, device pixel for device pixel.
        QImage face = pixelRatio == 1 ? m_face : DrawClockFace(pixelRatio);
        face = WithoutColour(face, m_transparent);
        face.setDevicePixelRatio(pixelRatio);
        QPainter(&m_dialImage).drawImage(QPointF(0, 0), face);
    }
    m_dialPixels = ToPixelBuffer(m_dialImage);
    return m_dialPixels;
}

QImage CXAnalogClock::RenderClock(qreal pixelRatio) {
    if (!PicturesChosen()) return {};
    LoadFaceImages();
    m_time = CurrentClock().Now();
    PixelBuffer pixels = Dial(pixelRatio);
    if (pixels.Width() == 0) return {};
    std::tm local{};
    // Without a face there is no dial to place the hands on.
    if (!m_face.isNull() && localtime_r(&m_time, &local) != nullptr) {
        ClockHands(m_face.width(), m_face.height(), pixelRatio)
            .Draw(pixels, local.tm_hour, local.tm_min, local.tm_sec, m_colours, m_showSeconds);
    }
    QImage image = ToImage(pixels);
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

void CXAnalogClock::paintEvent(QPaintEvent*) {
    if (!PicturesChosen()) return;
    const QImage image = RenderClock(devicePixelRatioF());
    if (image.isNull()) return;
    QPainter(this).drawImage(0, 0, image);
}
