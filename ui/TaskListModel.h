#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <memory>
#include <vector>

struct CZTask;

// The rows of the task list: one task each (not owned), the five cell texts as they were last
// written, and the check box. Texts are stored, not recomputed, because the list shows what it
// was told at the moment each notice arrived (a pause text stays until the next arm).
class TaskListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 5;
    static constexpr int kNextRunColumn = 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int AppendRow(CZTask* task, const std::array<QString, kColumnCount>& texts);
    void RemoveRow(int row);
    // Removes every checked row, each unbroken run of them in one step.
    void RemoveCheckedRows();
    void SetCellText(int row, int column, const QString& text);
    // The task's row, -1 when it has none.
    int FindRow(const CZTask* task) const;
    CZTask* TaskAt(int row) const { return m_rows[static_cast<std::size_t>(row)]->task; }
    bool IsChecked(int row) const { return m_rows[static_cast<std::size_t>(row)]->checked; }
    void SetChecked(int row, bool checked);

    static QColor TextColourOfRow(int row);
    static QColor CellBackground();

private:
    struct Row {
        CZTask* task;
        std::array<QString, kColumnCount> texts;
        bool checked = false;
    };
    // Each row on its own: removing rows from a long list moves pointers, not texts.
    std::vector<std::unique_ptr<Row>> m_rows;
};
