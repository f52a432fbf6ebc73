#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include <vector>

#include "ui/TaskListModel.h"

struct CZTask;

// The main window's task list: one row per task with a check box, in announcement order.
class CZTaskItemListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CZTaskItemListCtrl(QWidget* parent = nullptr);

    void SetupColumns();
    int AddTaskRow(CZTask* task);
    // Rewrites the next-run cell for a task that is still scheduled, deletes the row otherwise;
    // false when the task has no row.
    bool UpdateTaskRow(CZTask* task, int code);
    void SetPauseText(CZTask* task, bool automaticResume);
    int FindTaskRow(const CZTask* task) const;
    void CheckedTasks(std::vector<CZTask*>& tasks) const;
    void DeleteRow(int row);
    void DeleteCheckedRows() { m_model.RemoveCheckedRows(); }
    // Rows added, updated and deleted in between reach the view in one step at the end.
    void BeginFill() { m_model.BeginFill(); }
    void EndFill() { m_model.EndFill(); }
    int RowCount() const { return m_model.rowCount(); }
    CZTask* TaskAt(int row) const { return m_model.TaskAt(row); }
    bool IsRowChecked(int row) const { return m_model.IsChecked(row); }
    // Follows the row while others come and go; invalid once the row itself is deleted.
    QPersistentModelIndex RowHandle(int row) const { return m_model.index(row, 0); }
    void SetRowChecked(int row, bool checked) { m_model.SetChecked(row, checked); }

    static constexpr const char* kEmptyText = "There are no items to show in this view.";

signals:
    // Row index of a double-click, -1 when it hit no row.
    void RowDoubleClicked(int row);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether a double-click lands on the check box of the cell.
    bool OnCheckBox(const QModelIndex& index, QMouseEvent* event);

    TaskListModel m_model;
};
