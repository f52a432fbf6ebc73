/*
 * Fills the tree with a day's tasks and their run times. AddTaskNode appends each run to m_runs
 * and gives its node the index as key; TextForKey later turns that key back into text, and
 * TreeEmptied drops the times together with the nodes.
 */
#include "calendar/qt/CCalcTree.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QScrollBar>

#include "scheduling/TaskPlans.h"
#include "scheduling/TaskTexts.h"

const QString CCalcTree::kNoTaskText = QStringLiteral("今天没有要执行的任务!");

namespace {

const char* const kBackground = ":/daydetail/TreeBackground.png";
const char* const kRunTimeFormat = "%c";
constexpr int kFontPoints = 12;

}  // namespace

CCalcTree::CCalcTree(QWidget* parent) : CStaticTreeCtrl(parent) {
    SetTextSource(this);
    // A right-click does nothing, on the scroll bar too: its menu would take the focus.
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

void CCalcTree::SetupTree() {
    SetTextFont(kFontPoints, true, false, QStringLiteral("宋体"));
    SetDefaultTextColor(kTaskTextColour);
    SetBackgroundImage(QImage(QString::fromLatin1(kBackground)));
    SetLineColour(kTreeLineColour);
    m_setUp = true;
}

bool CCalcTree::AddTaskNode(CZTask& task, const CDateTime& day) {
    if (!m_setUp) SetupTree();
    std::vector<CDateTime> runs;
    // Planning comes before any node is made, so a task without runs leaves no node behind.
    if (!PlanDay(day, task, runs) || runs.empty()) return false;
    CTreeNode* node = PrependNode(nullptr, QString::fromStdString(GetActionText(task, true)));
    m_runs.reserve(m_runs.size() + runs.size());
    for (const CDateTime& run : runs) {
        // The key is the list's size before the push_back below, hence the index this run is about
        // to get: with 3 runs stored, the key is 3.
        PrependKeyedNode(node, static_cast<std::uint32_t>(m_runs.size()))->SetColour(kRunColour);
        m_runs.push_back(run.Value());
    }
    return true;
}

void CCalcTree::AddNoTaskNode() {
    PrependNode(nullptr, kNoTaskText);
}

void CCalcTree::TextForKey(std::uint32_t key, std::u16string& text) const {
    text.clear();
    // A key past the end of the list yields an empty text.
    if (key >= m_runs.size()) return;
    const QString shown = QString::fromStdString(CDateTime(m_runs[key]).ToText(kRunTimeFormat));
    text.assign(reinterpret_cast<const char16_t*>(shown.utf16()),
                static_cast<std::size_t>(shown.size()));
}

std::size_t CCalcTree::MemoryBytes() const {
    return CStaticTreeCtrl::MemoryBytes() + m_runs.capacity() * sizeof(double);
}

// Accepting the event keeps Qt from passing it on to the parent widget.
void CCalcTree::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void CCalcTree::TreeEmptied() {
    // The runs of a large day go with its nodes.
    std::vector<double>().swap(m_runs);
}
