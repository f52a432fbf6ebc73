#include "ui/TaskListModel.h"

#include <QColor>

#include "scheduling/TaskTexts.h"

namespace {

const char* const kHeadings[TaskListModel::kColumnCount] = {"执行任务", "下次执行", "定时时间",
                                                            "过期时间", "执行条件"};

}  // namespace

int TaskListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QColor TaskListModel::TextColourOfRow(int row) {
    static const QColor kColours[7] = {{160, 84, 60}, {47, 92, 49},   {191, 87, 122},
                                       {85, 78, 171}, {182, 173, 78}, {72, 103, 134},
                                       {107, 151, 36}};
    return kColours[row % 7];
}

QColor TaskListModel::CellBackground() {
    return {228, 243, 254};
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = *m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return row.texts[static_cast<std::size_t>(index.column())];
        case Qt::ToolTipRole:
            return QString::fromStdString(GetActionText(*row.task, true));
        case Qt::ForegroundRole:
            return TextColourOfRow(index.row());
        case Qt::BackgroundRole:
            return CellBackground();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::CheckStateRole:
            if (index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
    }
}

bool TaskListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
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

int TaskListModel::AppendRow(CZTask* task, const std::array<QString, kColumnCount>& texts) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_rows.push_back(std::make_unique<Row>(Row{task, texts, false}));
    endInsertRows();
    return row;
}

int TaskListModel::FindRow(const CZTask* task) const {
    // From the end: the notices about a task follow its row's creation closely, so a list
    // filled with thousands of tasks finds each one at once.
    for (std::size_t row = m_rows.size(); row-- > 0;) {
        if (m_rows[row]->task == task) return static_cast<int>(row);
    }
    return -1;
}

void TaskListModel::RemoveRow(int row) {
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void TaskListModel::RemoveCheckedRows() {
    // From the end, so the rows still to be visited keep their numbers.
    for (int last = rowCount() - 1; last >= 0; --last) {
        if (!IsChecked(last)) continue;
        int first = last;
        while (first > 0 && IsChecked(first - 1)) --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

void TaskListModel::SetCellText(int row, int column, const QString& text) {
    m_rows[static_cast<std::size_t>(row)]->texts[static_cast<std::size_t>(column)] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void TaskListModel::SetChecked(int row, bool checked) {
    m_rows[static_cast<std::size_t>(row)]->checked = checked;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}
