/*
 * Holds the task table as rows of a task pointer, a check mark and a copy of the run state. The
 * next-run column shows that copy or a pause text, while the other columns read the task when the
 * view asks, so a row must go before its task is destroyed. Changes are announced to the view one
 * by one, except between BeginFill and EndFill, where a single model reset covers them.
 */
#include "ui/TaskListModel.h"

#include <QColor>

#include "scheduling/CZTask.h"
#include "scheduling/TaskTexts.h"

namespace {

const char* const kHeadings[TaskListModel::kColumnCount] = {"执行任务", "下次执行", "定时时间",
                                                            "过期时间", "执行条件"};

}  // namespace

int TaskListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QColor TaskListModel::TextColourOfRow(int row) {
    static const QColor kColours[7] = {{160, 84, 60}, {47, 92, 49},   {191, 87, 122},
                                       {85, 78, 171}, {182, 173, 78}, {72, 103, 134},
                                       {107, 151, 36}};
    // Colours go by position, not by task: row 7 looks like row 0, and removing a row recolours
    // those below it.
    return kColours[row % 7];
}

QColor TaskListModel::CellBackground() {
    return {228, 243, 254};
}

QString TaskListModel::CellText(const Row& row, int column) {
    const CZTask& task = *row.task;
    switch (column) {
        case 0:
            return QString::fromStdString(GetActionText(task, false));
        case kNextRunColumn:
            // A pause text hides the copied run state until ShowRunState replaces the row's copy.
            switch (row.shown) {
                case NextRunShown::PausedAutomatic:
                    return QStringLiteral("暂停+自动执行");
                case NextRunShown::PausedManual:
                    return QStringLiteral("暂停+手动执行");
                case NextRunShown::RunState:
                    break;
            }
            return QString::fromStdString(NextRunText(row.armed, row.scheduled, row.next));
        case 2:
            return QString::fromStdString(task.DTSet.ToText("%c"));
        case 3:
            return task.Has(TF_HAS_END) ? QString::fromStdString(task.DTOverdue.ToText("%c"))
                                        : QStringLiteral("N/A");
        default:
            return QString::fromStdString(GetTimingText(false, task));
    }
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return CellText(row, index.column());
        case Qt::ToolTipRole:
            return QString::fromStdString(GetActionText(*row.task, true));
        case Qt::ForegroundRole:
            return TextColourOfRow(index.row());
        case Qt::BackgroundRole:
            return CellBackground();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::CheckStateRole:
            // An empty value in the other columns keeps the view from drawing a check box there.
            if (index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
    }
}

bool TaskListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The check mark is the only thing a view can edit; SetChecked announces the change.
    if (role != Qt::CheckStateRole || index.column() != 0 || !index.isValid()) return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kHeadings[section]);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) result |= Qt::ItemIsUserCheckable;
    return result;
}

TaskListModel::Row TaskListModel::RowOf(CZTask* task) {
    // Copies the run state as it is now, so later changes to these fields stay unseen until
    // ShowRunState.
    return Row{task, task->DTNext, NextRunShown::RunState, task->Armed != 0, task->Scheduled != 0};
}

int TaskListModel::AppendRow(CZTask* task) {
    const int row = rowCount();
    // Qt wants the announcement before the rows change; the new row's number is the old row count.
    if (!m_filling) beginInsertRows({}, row, row);
    m_rows.push_back(RowOf(task));
    if (!m_filling) endInsertRows();
    return row;
}

int TaskListModel::FindRow(const CZTask* task) const {
    // From the end: the notices about a task follow its row's creation closely, so a list
    // filled with thousands of tasks finds each one at once.
    for (std::size_t row = m_rows.size(); row-- > 0;) {
        if (m_rows[row].task == task) return static_cast<int>(row);
    }
    return -1;
}

void TaskListModel::RemoveRow(int row) {
    // The row must exist: a -1 from FindRow has to be sorted out by the caller.
    if (!m_filling) beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    if (!m_filling) endRemoveRows();
}

void TaskListModel::RemoveCheckedRows() {
    // From the end, so the rows still to be visited keep their numbers.
    for (int last = rowCount() - 1; last >= 0; --last) {
        if (!IsChecked(last)) continue;
        // Neighbouring checked rows go as one block with one announcement. With rows 1, 2 and 4
        // checked, row 4 goes first, then rows 1 to 2 together.
        int first = last;
        while (first > 0 && IsChecked(first - 1)) --first;
        if (!m_filling) beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        if (!m_filling) endRemoveRows();
        // The loop goes on just below the removed block.
        last = first;
    }
}

void TaskListModel::ShowRunState(int row) {
    Row& shown = m_rows[static_cast<std::size_t>(row)];
    // RowOf knows nothing of the check mark, so the user's tick is carried over by hand.
    const bool checked = shown.checked;
    shown = RowOf(shown.task);
    shown.checked = checked;
    NextRunChanged(row);
}

void TaskListModel::ShowPause(int row, bool automaticResume) {
    // Only the shown form changes; the copied run state stays in the row.
    m_rows[static_cast<std::size_t>(row)].shown =
        automaticResume ? NextRunShown::PausedAutomatic : NextRunShown::PausedManual;
    NextRunChanged(row);
}

void TaskListModel::NextRunChanged(int row) {
    // No notice is needed during a fill, as the closing reset makes the view read everything
    // again.
    if (m_filling) return;
    const QModelIndex cell = index(row, kNextRunColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void TaskListModel::SetChecked(int row, bool checked) {
    m_rows[static_cast<std::size_t>(row)].checked = checked;
    if (m_filling) return;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void TaskListModel::BeginFill() {
    // Must come before the first change of the fill, and each call needs its EndFill; the single
    // flag does not allow nesting.
    beginResetModel();
    m_filling = true;
}

void TaskListModel::EndFill() {
    // Cleared before the reset ends, so a change made in response to the reset is announced
    // normally.
    m_filling = false;
    endResetModel();
}
