#include "calendar/qt/CCalendar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "calendar/DayCellText.h"
#include "calendar/LocalDate.h"
#include "calendar/qt/CDateHeader.h"
#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/CellHeightFont.h"
#include "controls/qt/RatioImage.h"
#include "platform/qt/AppSettings.h"
#include "scheduling/CDateTime.h"

namespace {

const QString kFace = QStringLiteral("Arial");
const QString kFestivalsSetting = QStringLiteral("CalendarFestivals");
constexpr int kWeekdayFontHeight = 18;
// 2009-09-06 was a Sunday: the weekday names are read from that week.
constexpr int kSundayYear = 2009;
constexpr int kSundayMonth = 9;
constexpr int kSundayDay = 6;

QColor Colour(ColourRef colour) {
    return CPPDrawManager::ToQColor(colour);
}

// Sizes that the layout left at or below 0 (a client lower than the bands) fill nothing.
void Fill(QPainter& painter, int x, int y, int width, int height, const QColor& colour) {
    if (width > 0 && height > 0) painter.fillRect(x, y, width, height, colour);
}

// The seven weekday names from Sunday: the full ones when each fits the width, else all the
// locale's short ones ("Wed"), so narrow cells cut no name off and the row stays uniform.
std::array<QString, CCalendarGrid::kColumns> WeekdayNames(const QFontMetrics& metrics, int width) {
    std::array<QString, CCalendarGrid::kColumns> names;
    for (const char* format : {"%A", "%a"}) {
        bool fits = true;
        for (int column = 0; column < CCalendarGrid::kColumns; ++column) {
            const CDateTime day =
                CDateTime::FromParts(kSundayYear, kSundayMonth, kSundayDay + column);
            names[column] = QString::fromLocal8Bit(day.ToText(format));
            fits = fits && metrics.horizontalAdvance(names[column]) <= width;
        }
        if (fits) break;
    }
    return names;
}

QRect ToQRect(const CellBox& box) {
    return QRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

}  // namespace

CCalendar::CCalendar()
    : m_weekdayFont(FontOfCellHeight(kFace, kWeekdayFontHeight)),
      m_festivals(AppSettings().value(kFestivalsSetting, true).toBool()) {}

CCalendar::~CCalendar() = default;

bool CCalendar::CreateCalendar(const QRect& rect, QWidget* parent) {
    if (parent == nullptr || m_header != nullptr) return false;
    setParent(parent);  // hidden until the owner shows it
    setWindowTitle(QStringLiteral("Calendar"));
    setObjectName(QStringLiteral("Calendar"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setCursor(Qt::ArrowCursor);
    m_gridLines = true;
    setGeometry(rect);

    m_header = new CDateHeader(this);
    // Posted: the header finishes its click before the calendar switches months.
    connect(m_header, &CDateHeader::ZCalendarDateChanged, this, &CCalendar::BuildMonth,
            Qt::QueuedConnection);
    const QRect client = contentsRect();
    m_header->setGeometry(client.left(), client.top(), client.width(), CDateHeader::kHeight);
    m_header->show();
    m_header->InitHeader(client.width());
    return true;
}

void CCalendar::SetGridColour(ColourRef colour) {
    m_gridColour = colour;
    update();
}

void CCalendar::SetGridLines(bool on) {
    m_gridLines = on;
    update();
}

void CCalendar::SetFestivals(bool on) {
    m_festivals = on;
    update();
}

void CCalendar::SetStaticEdge(bool on) {
    if (on == m_staticEdge) return;
    m_staticEdge = on;
    // The client shrinks by the edge; the resize handler lays the header and the grid out anew.
    setLineWidth(on ? 2 : 1);
    QResizeEvent resized(size(), size());
    resizeEvent(&resized);
}

void CCalendar::SetDayClickCallback(DayCallback callback, void* user) {
    m_dayClick = std::move(callback);
    m_dayClickUser = user;
}

void CCalendar::SetDayDblClickCallback(DayCallback callback, void* user) {
    m_dayDblClick = std::move(callback);
    m_dayDblClickUser = user;
}

void CCalendar::BuildMonth(DateKey key) {
    const int year = DateKeyYear(key);
    const int month = DateKeyMonth(key);
    if (m_grid.IsShown(year, month)) return;
    emit ZCalendarDateChanged(key);
    m_grid.BuildMonth(year, month, LocalToday());
    update();
}

void CCalendar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QRect client = contentsRect();
    if (m_header != nullptr) {
        m_header->setGeometry(client.left(), client.top(), client.width(), CDateHeader::kHeight);
    }
    m_grid.Resize(client.width(), client.height());
    m_dayFont = FontOfCellHeight(kFace, m_grid.DayFontHeight());
    update();
}

void CCalendar::paintEvent(QPaintEvent*) {
    // One image for the whole window, so that at a fractional ratio every edge in it (border,
    // bands, grid lines, cells) is placed by the same painter. The border is what the client
    // leaves of a frame-coloured image, out to the image's last device pixel.
    QImage image = MakeWidgetImage(*this, size());
    if (image.isNull()) return;
    image.fill(palette().color(QPalette::WindowText));
    {
        QPainter painter(&image);
        if (m_staticEdge) {
            // The light goes from the widget's last pixel out to the image's end: at a
            // fractional ratio the image reaches past the widget, and its last device pixel
            // wholly inside must be light too, not the border's colour.
            const QRect all = RatioImageRect(image);
            const int w = width();
            const int h = height();
            const QColor light = palette().color(QPalette::Light);
            const QColor dark = palette().color(QPalette::Dark);
            painter.fillRect(QRect(w - 1, 0, all.width() - (w - 1), all.height()), light);
            painter.fillRect(QRect(0, h - 1, all.width(), all.height() - (h - 1)), light);
            painter.fillRect(QRect(0, 0, w - 1, 1), dark);
            painter.fillRect(QRect(0, 0, 1, h - 1), dark);
        }
        painter.translate(ClientOrigin());
        painter.setClipRect(QRect(QPoint(0, 0), contentsRect().size()));
        PaintCalendar(painter);
    }
    QPainter screen(this);
    screen.drawImage(QPoint(0, 0), image);
}

void CCalendar::PaintCalendar(QPainter& painter) {
    const int width = m_grid.ClientWidth();
    const int height = m_grid.ClientHeight();
    const int top = CCalendarGrid::kHeaderHeight;
    const int gridTop = m_grid.GridTop();
    // Under the header too, so nothing undefined shows before the header paints.
    Fill(painter, 0, 0, width, top, Colour(CCalendarGrid::kNormalBackground));
    Fill(painter, 0, top, width, gridTop - top, Colour(CCalendarGrid::kWeekdayBand));
    // Lines are filled one pixel wide rather than stroked, so at a fractional pixel ratio they
    // cover the same device pixels as the cells beside them.
    const QColor line = Colour(m_gridColour);
    if (m_gridLines) Fill(painter, 0, top, width, 1, line);
    Fill(painter, 0, gridTop, width, height - gridTop, Colour(CCalendarGrid::kNormalBackground));
    PaintWeekdays(painter);
    if (m_gridLines) {
        for (int row = 0; row < CCalendarGrid::kRows; ++row) {
            Fill(painter, 0, gridTop + row * m_grid.CellHeight(), width, 1, line);
        }
    }

    QFont lunarFont(kFace);
    lunarFont.setPointSizeF(CCalendarGrid::kReadableLunarTenths / 10.0);
    const CCalendarGrid::DayCellPlaces places =
        m_grid.PlaceDayCell(QFontMetrics(lunarFont, painter.device()).height());
    if (places.lunar) lunarFont.setPointSizeF(places.lunar->tenthsOfPoint / 10.0);
    const QFont numberFont = places.numberFontHeight == m_grid.DayFontHeight()
                                 ? m_dayFont
                                 : FontOfCellHeight(kFace, places.numberFontHeight);
    for (int row = 0; row < CCalendarGrid::kRows; ++row) {
        for (int column = 0; column < CCalendarGrid::kColumns; ++column) {
            PaintDayCell(painter, row, column, places, numberFont, lunarFont);
        }
    }
}

void CCalendar::PaintWeekdays(QPainter& painter) {
    const int cellWidth = m_grid.CellWidth();
    const int gridTop = m_grid.GridTop();
    const int top = CCalendarGrid::kHeaderHeight;
    painter.setFont(m_weekdayFont);
    painter.setPen(Colour(CCalendarGrid::kNormalText));
    const std::array<QString, CCalendarGrid::kColumns> names =
        WeekdayNames(QFontMetrics(m_weekdayFont, painter.device()), cellWidth - 1);
    for (int column = 0; column < CCalendarGrid::kColumns; ++column) {
        const int x = column * cellWidth - 1;
        if (m_gridLines) {
            Fill(painter, x, top, 1, m_grid.ClientHeight() - top, Colour(m_gridColour));
        }
        const QRect box(x, CCalendarGrid::kWeekdayTextTop, cellWidth,
                        gridTop - CCalendarGrid::kWeekdayTextTop);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, names[column]);
    }
}

void CCalendar::PaintDayCell(QPainter& painter, int row, int column,
                             const CCalendarGrid::DayCellPlaces& places, const QFont& numberFont,
                             const QFont& lunarFont) {
    const DayCell& cell = m_grid.Cell(row, column);
    if (cell.day == 0) return;
    const bool marked = m_markedDays.contains(m_grid.KeyOf(row, column));
    const CCalendarGrid::Colours colours = m_grid.MarkForPaint(row, column, marked);

    const QRect box = ToQRect(m_grid.CellRect(row, column));
    if (box.isEmpty()) return;
    painter.fillRect(box, Colour(colours.background));
    painter.setPen(Colour(colours.text));
    painter.setFont(numberFont);
    painter.drawText(QRect(box.left(), box.top(), box.width(), places.numberBottom),
                     Qt::AlignCenter | Qt::TextSingleLine, QString::number(cell.day));

    if (!places.lunar) return;
    const DayLabel label =
        DayCellText(m_grid.ShownYear(), m_grid.ShownMonth(), cell.day, m_festivals);
    if (label.text.empty()) return;
    if (label.kind == DayLabel::Festival) painter.setPen(Colour(CCalendarGrid::kFestivalText));
    if (label.kind == DayLabel::SolarTerm) painter.setPen(Colour(CCalendarGrid::kSolarTermText));
    painter.setFont(lunarFont);
    painter.drawText(
        box.adjusted(0, places.lunar->topOffset, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
        QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size())));
}

std::optional<DateKey> CCalendar::DayAt(const QMouseEvent& event) const {
    const QPoint pos = event.position().toPoint() - ClientOrigin();
    const std::optional<GridPos> hit = m_grid.HitCell(pos.x(), pos.y());
    if (!hit || m_grid.Cell(hit->row, hit->column).day == 0) return std::nullopt;
    return m_grid.KeyOf(hit->row, hit->column);
}

void CCalendar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
    const std::optional<DateKey> key = DayAt(*event);
    if (key && m_dayClick) m_dayClick(*key, m_dayClickUser);
}

void CCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mouseDoubleClickEvent(event);
    const std::optional<DateKey> key = DayAt(*event);
    if (key && m_dayDblClick) m_dayDblClick(*key, m_dayDblClickUser);
}
