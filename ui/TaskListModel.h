#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <vector>

#include "scheduling/CDateTime.h"

struct CZTask;

// The rows of the task list: one task each (not owned), what its next-run cell was last told,
// and the check box. The cell texts are made when a view asks for them, so ten thousand rows
// hold no text at all. The other cells come from fields that never change while the task is
// listed; the next-run cell keeps the run state as the last notice about the task found it (a
// pause text stays until the next arm), since the task's own run state moves on with its timer.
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

    // The row's next-run cell shows the task's run state as it is now: call it where reading
    // that state is safe (inside a notice about the task).
    int AppendRow(CZTask* task);
    void ShowRunState(int row);
    void ShowPause(int row, bool automaticResume);
    void RemoveRow(int row);
    // Removes every checked row, each unbroken run of them in one step.
    void RemoveCheckedRows();
    // The task's row, -1 when it has none.
    int FindRow(const CZTask* task) const;
    CZTask* TaskAt(int row) const { return m_rows[static_cast<std::size_t>(row)].task; }
    bool IsChecked(int row) const { return m_rows[static_cast<std::size_t>(row)].checked; }
    void SetChecked(int row, bool checked);

    // Between the two, rows come, change and go without a word to the views, which learn the
    // outcome at the end in one step (a reset): telling a view of each of ten thousand loaded
    // rows costs more than the rows. Nothing may look at the model through a view meanwhile.
    void BeginFill();
    void EndFill();

    static QColor TextColourOfRow(int row);
    static QColor CellBackground();

private:
    enum class NextRunShown : std::uint8_t { RunState, PausedAutomatic, PausedManual };
    struct Row {
        CZTask* task;
        CDateTime next;  // the task's DTNext, with armed and scheduled, as last told
        NextRunShown shown = NextRunShown::RunState;
        bool armed = false;
        bool scheduled = false;
        bool checked = false;
    };
    static Row RowOf(CZTask* task);
    static QString CellText(const Row& row, int column);
    void NextRunChanged(int row);

    std::vector<Row> m_rows;
    bool m_filling = false;
};
