#include "runtime/CZTaskManager.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "platform/DesktopLauncher.h"
#include "runtime/CommandText.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskPlans.h"

namespace {

std::chrono::milliseconds SecondsAsPeriod(std::int64_t seconds) {
    return std::chrono::milliseconds(seconds * 1000);
}

// The clock's reading, as a moment and as local time.
struct LocalNow {
    std::time_t moment;
    CDateTime local;
};

// Read from the queue once it exists: it reads the wall clock exactly, and a timer it fires at
// a whole second must find that second already begun. (time() runs up to a clock tick behind.)
LocalNow ReadNow(const TimerQueue* queue) {
    const std::time_t moment =
        queue ? std::chrono::system_clock::to_time_t(queue->Now()) : CurrentClock().Now();
    return {moment, CDateTime::FromTimeT(moment)};
}

long UtcOffset(std::time_t moment) {
    std::tm local{};
    return localtime_r(&moment, &local) ? local.tm_gmtoff : 0;
}

// The moment the local wall clock shows `later`, which lies `seconds` of local time after now,
// so that a daylight-saving change in between makes a run neither early nor late on the clock.
// Without a change of the zone's offset that is simply `seconds` on; across one, mktime (which
// is slow: it looks at the zone file each time) settles it.
TimerQueue::WallTime WallMoment(const LocalNow& now, std::int32_t seconds, const CDateTime& later) {
    const std::time_t plain = now.moment + seconds;
    if (UtcOffset(plain) != UtcOffset(now.moment)) {
        if (const auto moment = later.ToTimeT())
            return std::chrono::system_clock::from_time_t(*moment);
    }
    return std::chrono::system_clock::from_time_t(plain);
}

// The next local midnight, and the seconds to it (1 ... 86400), from the queue's reading of the
// clock: firing at midnight, the day timer must see the new day.
std::pair<TimerQueue::WallTime, int> NextMidnight(const TimerQueue& queue) {
    const LocalNow now = ReadNow(&queue);
    const CDateTime next = StartOfNextDay(now.local);
    const CDateTime midnight = next.IsValid() ? next : now.local + CDateTimeSpan::FromDays(1);
    const auto seconds = static_cast<int>((midnight - now.local).TotalSeconds());
    return {WallMoment(now, seconds, midnight), seconds};
}

DateKey DateKeyOf(const CDateTime& time) {
    const auto parts = time.GetParts();
    if (!parts) return 0;
    return MakeDateKey(parts->year, parts->month, parts->day);
}

}  // namespace

CZTaskManager::CZTaskManager(std::string storePath, std::unique_ptr<CommandLauncher> launcher)
    : m_store(std::move(storePath)),
      m_launcher(launcher ? std::move(launcher) : std::make_unique<DesktopLauncher>()) {}

CZTaskManager::~CZTaskManager() {
    // Callbacks blocked in a notification are let go, and later ones return at once.
    if (m_delivery) m_delivery->BeginShutdown();
    std::unordered_map<const CZTask*, EntryRef> entries;
    {
        std::lock_guard lists(m_listMutex);
        entries.swap(m_entries);
        m_tasks.clear();
        m_waiting.clear();
    }
    {
        std::lock_guard state(m_stateMutex);
        for (auto& [task, entry] : entries) {
            entry->removed = true;
            DisarmLocked(*entry->task);
        }
    }
    // Waits for the callbacks still running; only then may their tasks go, and only then may
    // the queue itself, which a running callback may still use.
    if (m_queue) m_queue->Stop();
    m_queue.reset();
    entries.clear();
}

bool CZTaskManager::Init(ITaskNotifyWindow* window, SyncDelivery* delivery) {
    if (m_loaded == 1) return true;
    m_window = window;
    m_delivery = delivery;
    if (!m_queue) {
        try {
            m_queue = std::make_unique<TimerQueue>(CurrentClock());
        } catch (const std::system_error&) {
            return false;  // no threads to be had
        }
    }
    if (m_dayTimer == kNoTimer) ArmDayTimer();
    if (m_dayTimer == kNoTimer) return false;
    m_loaded = Load() ? 1 : 0;
    return m_loaded == 1;
}

bool CZTaskManager::Load() {
    return m_store.Load(*this);
}

void CZTaskManager::TakeLoadedTask(std::unique_ptr<CZTask> task) {
    ValidateTask(*task);
    AddTask(std::move(task), false);
}

void CZTaskManager::ArmDayTimer() {
    const auto [midnight, seconds] = NextMidnight(*m_queue);
    m_dayTimer = m_queue->Create([this] { OnDayTimer(this, true); }, midnight,
                                 SecondsAsPeriod(seconds), TimerQueue::RunOn::TimerThread);
}

void CZTaskManager::OnDayTimer(CZTaskManager* manager, bool fired) {
    if (!manager) return;
    // Aimed anew at the next midnight, whatever the clock did since the last one.
    const auto [midnight, seconds] = NextMidnight(*manager->m_queue);
    manager->m_queue->Change(manager->m_dayTimer, midnight, SecondsAsPeriod(seconds));
    if (fired) manager->RearmWaiting();
}

void CZTaskManager::RearmWaiting() {
    // Taken out whole: a task with no run on the new day either goes back in for the next
    // midnight, so the walk must not meet it again.
    std::vector<EntryRef> waiting;
    CDateTime midnight;
    {
        // The state lock orders this with every arm: a task that found no run left before
        // midnight is in the list by now, and one armed after this reads the new day's time.
        std::lock_guard state(m_stateMutex);
        std::lock_guard lists(m_listMutex);
        for (CZTask* task : m_waiting) {
            const EntryRef& entry = m_entries.at(task);
            entry->waiting = false;
            waiting.push_back(entry);
        }
        m_waiting.clear();
        // These tasks had no run left on the day before; the new day is searched from its first
        // second, even when the day timer fires late, so that a run at 00:00 is made.
        midnight = StartOfDay(ReadNow(m_queue.get()).local);
    }
    for (const EntryRef& entry : waiting) ArmEntry(entry, midnight);
}

bool CZTaskManager::AddTask(std::unique_ptr<CZTask> task, bool save) {
    if (!task) return false;
    if (Contains(task.get())) {
        (void)task.release();  // already ours
        return true;
    }
    CZTask* raw = task.get();
    auto entry = std::make_shared<Entry>();
    entry->task = std::move(task);
    {
        std::lock_guard lists(m_listMutex);
        m_tasks.push_back(raw);
        m_entries.emplace(raw, entry);
    }
    Notify(TaskMessage::AddTask, 0, raw);
    Arm(raw);
    if (!save) return true;
    // The window may have removed it while handling the arm report (it expired at once): it is
    // not stored, and the caller learns that the task was not taken in.
    if (!Contains(raw)) return false;
    return m_store.InsertTask(*raw);
}

void CZTaskManager::RemoveTask(CZTask* task) {
    const EntryRef entry = Find(task);
    if (!entry) return;
    m_store.DeleteTask(*task);
    Drop({entry});
}

bool CZTaskManager::RemoveTasks(const std::vector<CZTask*>& tasks) {
    std::vector<EntryRef> entries;
    std::vector<std::int64_t> rows;
    for (CZTask* task : tasks) {
        if (EntryRef entry = Find(task)) {
            rows.push_back(task->StoreId);
            entries.push_back(std::move(entry));
        }
    }
    if (entries.empty()) return true;
    if (!m_store.DeleteRows(rows)) return false;
    Drop(entries);
    return true;
}

void CZTaskManager::Drop(const std::vector<EntryRef>& entries) {
    std::unordered_set<const CZTask*> dropped;
    for (const EntryRef& entry : entries) dropped.insert(entry->task.get());
    const auto isDropped = [&](const CZTask* task) { return dropped.count(task) != 0; };
    {
        // One pass over each list, however many tasks go.
        std::lock_guard lists(m_listMutex);
        std::erase_if(m_tasks, isDropped);
        std::erase_if(m_waiting, isDropped);
        for (const CZTask* task : dropped) m_entries.erase(task);
    }
    std::lock_guard state(m_stateMutex);
    for (const EntryRef& entry : entries) {
        entry->removed = true;
        DisarmLocked(*entry->task);
    }
    // Each is freed with its last reference: here, or when a callback holding it returns.
}

bool CZTaskManager::Contains(const CZTask* task) const {
    return Find(task) != nullptr;
}

std::size_t CZTaskManager::TaskCount() const {
    std::lock_guard lists(m_listMutex);
    return m_tasks.size();
}

bool CZTaskManager::CollectTasks(std::vector<CZTask*>& tasks) const {
    if (m_loaded == 0) return false;
    // Every waiting task is also in m_tasks, so the list alone gives each task once.
    std::lock_guard lists(m_listMutex);
    tasks.insert(tasks.end(), m_tasks.begin(), m_tasks.end());
    return true;
}

bool CZTaskManager::MonthPlan(MonthPlanMap& plan, int year, int month) const {
    const CDateTime end = CDateTime::FromParts(year, month, DaysInMonth(month, year), 23, 59, 59);
    if (!end.IsValid() || end <= CDateTime::Now()) return false;
    std::vector<CZTask*> tasks;
    CollectTasks(tasks);
    MonthPlanner planner(month, year);
    // Each day's tasks in the order planned, as inserting them one by one leaves them; the map
    // is then filled day after day, each mark going in at its end with no search.
    std::vector<std::vector<CZTask*>> days(static_cast<std::size_t>(DaysInMonth(month, year)));
    CZTask copy;
    std::vector<CDateTime> runs;
    for (CZTask* task : tasks) {
        if (!task->Has(TF_CARD)) continue;
        // Planned on a copy: a timer callback may be re-arming the task meanwhile.
        SnapshotInto(task, copy);
        planner.Plan(copy, runs);
        for (const CDateTime& run : runs) {
            const int day = planner.DayOf(run);
            if (day > 0) {
                days[static_cast<std::size_t>(day - 1)].push_back(task);
            } else {
                plan.emplace(DateKeyOf(run), task);
            }
        }
    }
    for (std::size_t day = 0; day < days.size(); ++day) {
        const DateKey key = MakeDateKey(year, month, static_cast<int>(day) + 1);
        for (CZTask* task : days[day]) plan.emplace_hint(plan.end(), key, task);
    }
    return true;
}

CZTask CZTaskManager::Snapshot(const CZTask* task) const {
    std::lock_guard state(m_stateMutex);
    return *task;
}

void CZTaskManager::SnapshotInto(const CZTask* task, CZTask& copy) const {
    std::lock_guard state(m_stateMutex);
    copy = *task;  // into the texts' capacity the copy has from the task before
}

void CZTaskManager::ClockChanged() {
    if (m_queue) m_queue->ClockChanged();
}

CZTaskManager::EntryRef CZTaskManager::Find(const CZTask* task) const {
    std::lock_guard lists(m_listMutex);
    const auto found = m_entries.find(task);
    return found == m_entries.end() ? nullptr : found->second;
}

void CZTaskManager::AddToWaitingLocked(const EntryRef& entry) {
    std::lock_guard lists(m_listMutex);
    if (entry->waiting || !m_entries.contains(entry->task.get())) return;
    entry->waiting = true;
    m_waiting.push_back(entry->task.get());
}

bool CZTaskManager::Arm(CZTask* task) {
    const EntryRef entry = Find(task);
    if (!entry) return false;
    return ArmEntry(entry, std::nullopt);
}

bool CZTaskManager::ArmEntry(const EntryRef& entry, const std::optional<CDateTime>& from,
                             bool endsRun) {
    CZTask* task = entry->task.get();
    int code = NR_OK;
    {
        std::lock_guard state(m_stateMutex);
        if (endsRun) {
            entry->running = false;
            if (std::exchange(entry->pausedDuringRun, false)) return true;
        }
        if (entry->removed) return false;
        if (task->Manager != this) task->Manager = this;
        if (task->Armed == 1) return true;
        const LocalNow now = ReadNow(m_queue.get());
        CDateTime reference = from ? *from : now.local;
        if (entry->lastRun.IsValid() && !(reference > entry->lastRun))
            reference = entry->lastRun + CDateTimeSpan(CDateTimeSpan::kOneSecond);
        std::int32_t seconds = 0;
        code = ComputeNextRun(*task, seconds, reference);
        if (code == NR_OK) {
            task->DTNext = reference + CDateTimeSpan::FromSeconds(seconds);
            // A search from before now (the midnight re-arm) may find a run that is due already.
            const auto wait = static_cast<std::int32_t>(
                std::clamp<std::int64_t>((task->DTNext - now.local).TotalSeconds(), 0,
                                         std::numeric_limits<std::int32_t>::max()));
            const auto due = WallMoment(now, wait, task->DTNext);
            const auto period = SecondsAsPeriod(wait);
            if (!m_queue) {
                task->Timer = kNoTimer;
            } else if (task->Timer == kNoTimer) {
                task->Timer = m_queue->Create(
                    [this, entry] { OnTaskTimer(entry->task.get(), true); }, due, period);
            } else if (!m_queue->Change(task->Timer, due, period)) {
                task->Timer = kNoTimer;
            }
            // A timer the queue refused is reported like an expired task.
            if (task->Timer == kNoTimer) code = NR_EXPIRED;
            task->Armed = code == NR_OK ? 1 : 0;
        } else {
            DisarmLocked(*task);
            // Joined while the day it was computed for is still the day: see RearmWaiting.
            if (code == NR_NOT_TODAY) AddToWaitingLocked(entry);
        }
    }
    Notify(TaskMessage::ExecuteTask, code, task);
    return code == NR_OK || code == NR_NOT_TODAY;
}

bool CZTaskManager::Disarm(CZTask* task) {
    std::lock_guard state(m_stateMutex);
    return DisarmLocked(*task);
}

bool CZTaskManager::DisarmLocked(CZTask& task) {
    if (task.Timer == kNoTimer) return true;
    const bool deleted = m_queue && m_queue->Delete(task.Timer);
    task.Timer = kNoTimer;
    task.Armed = 0;
    return deleted;
}

void CZTaskManager::PauseTask(int seconds, CZTask* task) {
    const EntryRef entry = Find(task);
    if (!entry) return;
    int notice = 0;
    {
        std::lock_guard state(m_stateMutex);
        // A run in progress counts as armed: the pause stands once the run is over.
        const bool inRun = entry->running && !entry->pausedDuringRun;
        if (task->Armed == 0 && !inRun) return;
        if (entry->running) entry->pausedDuringRun = true;
        if (seconds > 0) {
            m_queue->Change(task->Timer, m_queue->Now() + std::chrono::seconds(seconds),
                            SecondsAsPeriod(seconds));
            notice = 1;
        } else {
            DisarmLocked(*task);
        }
        task->Armed = 0;
    }
    Notify(TaskMessage::PauseTask, notice, task);
}

void CZTaskManager::OnTaskTimer(CZTask* task, bool fired) {
    if (!fired) return;
    // Holding the entry keeps the task alive even if the window removes it meanwhile.
    const EntryRef entry = Find(task);
    if (!entry) return;
    std::optional<CDateTime> run;
    {
        std::lock_guard state(m_stateMutex);
        // At the end of an automatic pause the task is only armed again, not run. Nor is it
        // run by a firing that was already on its way when the user armed it anew.
        if (!entry->removed && task->Armed == 1 && ReadNow(m_queue.get()).local >= task->DTNext) {
            run = entry->lastRun = task->DTNext;
            task->Armed = 0;
            entry->running = true;
        }
    }
    if (run) RunActions(task, nullptr, *run);
    ArmEntry(entry, std::nullopt, run.has_value());
}

bool CZTaskManager::Execute(CZTask* task, ITaskNotifyWindow* window) {
    CDateTime run;
    {
        std::lock_guard state(m_stateMutex);
        task->Armed = 0;
        run = task->DTNext;
    }
    RunActions(task, window, run);
    return true;
}

void CZTaskManager::RunActions(CZTask* task, ITaskNotifyWindow* window, const CDateTime& run) {
    ITaskNotifyWindow* target = window ? window : m_window;
    if (task->Has(TF_COMMAND)) {
        const CommandText command = SplitCommand(task->CMD);
        const auto result = m_launcher->Launch(command.file, command.parameters);
        if (!result.started)
            Deliver(target, [&] { target->OnCommandFailed(task->CMD, result.reason); });
    }
    bool card = false;
    {
        // Which run this is follows from its due moment: a first run made late is still first.
        std::lock_guard state(m_stateMutex);
        card = task->Has(TF_CARD) && (!task->Has(TF_ONE_CARD) || IsFirstRun(*task, run));
    }
    if (!card) return;
    // A window of the caller's own (the new-task dialog's try-out) gets a task we do not own.
    if (window)
        Deliver(window, [&] { window->OnTaskMessage(TaskMessage::CreateCard, 0, task); });
    else
        Notify(TaskMessage::CreateCard, 0, task);
}

void CZTaskManager::Notify(TaskMessage message, std::intptr_t wParam, CZTask* task) {
    if (!m_window) return;
    Deliver(m_window, [&] {
        // Removed while the notification waited: the window has already forgotten the task.
        if (Contains(task)) m_window->OnTaskMessage(message, wParam, task);
    });
}

void CZTaskManager::Deliver(ITaskNotifyWindow* window, const std::function<void()>& handler) {
    if (!window) return;
    if (m_delivery)
        m_delivery->Deliver(handler);
    else
        handler();
}
