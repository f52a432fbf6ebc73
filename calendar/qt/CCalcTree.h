#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "calendar/ITreeTextSource.h"
#include "calendar/qt/CStaticTreeCtrl.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

// The tree of the day execution detail: one node for each task that runs on the day, with a
// child for each of its run times on that day, or the single no-task node. Every node goes in
// front of its siblings, so the tasks stand in the reverse of the order given and a task's run
// times latest first.
//
// A run-time node carries the index of its time in the tree's list of the day's runs, and its
// text is made from the time only when it is measured or drawn: a task that runs every two
// seconds puts 43,200 nodes into a day, and each costs a node and a time, not a string.
class CCalcTree : public CStaticTreeCtrl, private ITreeTextSource {
    Q_OBJECT

public:
    static constexpr ColourRef kTaskTextColour = MakeColourRef(0, 64, 128);
    static constexpr ColourRef kRunColour = MakeColourRef(30, 211, 120);
    static constexpr ColourRef kTreeLineColour = MakeColourRef(255, 0, 0);
    static const QString kNoTaskText;

    explicit CCalcTree(QWidget* parent = nullptr);

    // Font, colours and background picture of the day detail; once is enough.
    void SetupTree();
    bool IsSetUp() const { return m_setUp; }
    // Adds the task's node with its runs on the day (00:00:00); false, and nothing added, when
    // it has none. The task must be the caller's own copy: planning writes its run count (and
    // puts it back), which a timer callback may be doing to the manager's task meanwhile.
    bool AddTaskNode(CZTask& task, const CDateTime& day);
    void AddNoTaskNode();

    std::size_t MemoryBytes() const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void TreeEmptied() override;

private:
    void TextForKey(std::uint32_t key, std::u16string& text) const override;

    // The day's run times as day numbers; a run node's key is its index here.
    std::vector<double> m_runs;
    bool m_setUp = false;
};
