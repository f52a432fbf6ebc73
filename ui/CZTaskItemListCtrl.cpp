#include "ui/CZTaskItemListCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "scheduling/NextRun.h"

namespace {

constexpr int kColumnWidths[TaskListModel::kColumnCount] = {120, 155, 170, 155, 120};

}  // namespace

CZTaskItemListCtrl::CZTaskItemListCtrl(QWidget* parent) : QTableView(parent), m_model(this) {
    setModel(&m_model);
}

void CZTaskItemListCtrl::SetupColumns() {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Uniform row heights keep ten thousand rows cheap to lay out.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, TaskListModel::CellBackground());
    setPalette(colours);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    font.setWeight(QFont::Thin);
    font.setStyleStrategy(QFont::PreferAntialias);
    setFont(font);
    // The time columns are widened where the locale's date-and-time form is longer than the
    // column, so no time is cut off.
    const int timeWidth = QFontMetrics(font).horizontalAdvance(QString::fromStdString(
                              CDateTime::FromParts(2026, 12, 30, 23, 59, 59).ToText("%c"))) +
                          16;
    for (int column = 0; column < TaskListModel::kColumnCount; ++column) {
        const bool timeColumn = column >= 1 && column <= 3;
        setColumnWidth(column, timeColumn ? std::max(kColumnWidths[column], timeWidth)
                                          : kColumnWidths[column]);
    }
}

int CZTaskItemListCtrl::AddTaskRow(CZTask* task) {
    return m_model.AppendRow(task);
}

bool CZTaskItemListCtrl::UpdateTaskRow(CZTask* task, int code) {
    const int row = FindTaskRow(task);
    if (row < 0) return false;
    if (code != NR_OK && code != NR_NOT_TODAY) {
        m_model.RemoveRow(row);
    } else {
        m_model.ShowRunState(row);
    }
    return true;
}

void CZTaskItemListCtrl::SetPauseText(CZTask* task, bool automaticResume) {
    const int row = FindTaskRow(task);
    if (row >= 0) m_model.ShowPause(row, automaticResume);
}

int CZTaskItemListCtrl::FindTaskRow(const CZTask* task) const {
    return m_model.FindRow(task);
}

void CZTaskItemListCtrl::CheckedTasks(std::vector<CZTask*>& tasks) const {
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_model.IsChecked(row)) tasks.push_back(m_model.TaskAt(row));
    }
}

void CZTaskItemListCtrl::DeleteRow(int row) {
    m_model.RemoveRow(row);
}

void CZTaskItemListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Two quick clicks on a check box tick it and clear it again; they are no double-click on
    // the row. Only a left double-click counts.
    const bool counts = event->button() == Qt::LeftButton && !OnCheckBox(index, event);
    QTableView::mouseDoubleClickEvent(event);
    if (counts) emit RowDoubleClicked(index.row());
}

bool CZTaskItemListCtrl::OnCheckBox(const QModelIndex& index, QMouseEvent* event) {
    if (!index.isValid()) return false;
    // The delegate knows where it draws the box: it claims a double-click there (and does
    // nothing else with it), and only there.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return itemDelegateForIndex(index)->editorEvent(event, model(), option, index);
}

void CZTaskItemListCtrl::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (m_model.rowCount() != 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    QRect area = viewport()->rect();
    area.setHeight(40);
    painter.drawText(area, Qt::AlignCenter, QString::fromUtf8(kEmptyText));
}
