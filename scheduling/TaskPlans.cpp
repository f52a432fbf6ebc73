#include "scheduling/TaskPlans.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

#include "scheduling/CExpression.h"
#include "scheduling/NextRun.h"

namespace {

// The calendar date of a time, comparable as a whole; nullopt when the time has no parts.
std::optional<std::tuple<int, int, int>> DateOf(const CDateTime& t) {
    const std::optional<CDateTime::Parts> parts = t.GetParts();
    if (!parts) return std::nullopt;
    return std::tuple{parts->year, parts->month, parts->day};
}

// Planning computes next runs from cursors of its own; the armed state must not notice.
class RunCountKeeper {
public:
    explicit RunCountKeeper(CZTask& task) : m_task(task), m_saved(task.RunCount) {}
    ~RunCountKeeper() { m_task.RunCount = m_saved; }
    RunCountKeeper(const RunCountKeeper&) = delete;
    RunCountKeeper& operator=(const RunCountKeeper&) = delete;

private:
    CZTask& m_task;
    std::int32_t m_saved;
};

enum class AfterRun { NextSecond, NextDay };

// Walks from the cursor to the end from run to run; a day without a run left goes on from the
// next midnight. After a run the walk resumes one second later (every run of a day) or at the
// next midnight (the first run of each day).
// One step of the walk from the cursor: the run found, if any, and where the walk goes on.
// False when the walk has ended.
bool WalkStep(CZTask& task, CDateTime& cursor, const CDateTime& end, AfterRun after,
              CExpression& evaluator, std::vector<CDateTime>& runs) {
    std::int32_t seconds = 0;
    const int code = ComputeNextRun(task, seconds, cursor, evaluator);
    if (code == NR_NOT_TODAY) {
        cursor = StartOfNextDay(cursor);
        return true;
    }
    if (code != NR_OK) return false;
    const CDateTime run = cursor + CDateTimeSpan::FromSeconds(seconds);
    if (run > end) return false;
    runs.push_back(run);
    cursor = after == AfterRun::NextSecond ? run + CDateTimeSpan(CDateTimeSpan::kOneSecond)
                                           : StartOfNextDay(run);
    return true;
}

void CollectRuns(CZTask& task, CDateTime cursor, const CDateTime& end, AfterRun after,
                 std::vector<CDateTime>& runs) {
    const RunCountKeeper keeper(task);
    CExpression evaluator;
    while (cursor < end && WalkStep(task, cursor, end, after, evaluator, runs)) {
    }
}

CDateTime::Parts NextDate(CDateTime::Parts date) {
    date.dayOfWeek = (date.dayOfWeek + 1) % 7;
    if (++date.day > 28 && date.day > DaysInMonth(date.month, date.year)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

// The first run of each day of an absolute task. Once the walk stands at a midnight with no
// beginning ahead, each day is searched from its midnight with its date counted on from the day
// before: the same runs as the general walk, without splitting every day's time into parts.
void CollectFirstRunsOfDays(CZTask& task, CDateTime cursor, const CDateTime& end,
                            std::vector<CDateTime>& runs) {
    const RunCountKeeper keeper(task);
    CExpression evaluator;
    std::optional<CDateTime::Parts> date;
    while (cursor < end) {
        date = cursor.GetParts();
        const bool atMidnight = date && date->hour == 0 && date->minute == 0 && date->second == 0;
        const bool beginAhead = task.Has(TF_HAS_BEGIN) && cursor <= task.DTBegin;
        if (atMidnight && !beginAhead) break;
        if (!WalkStep(task, cursor, end, AfterRun::NextDay, evaluator, runs)) return;
    }
    for (; cursor < end; cursor = StartOfNextDay(cursor), date = NextDate(*date)) {
        if (task.Has(TF_HAS_END) && cursor > task.DTOverdue) return;
        evaluator.SetText(task.ExpDT);
        evaluator.SetDateVariables(date);
        int hour = 0;
        CDateTime found;
        // A minute beyond 59 names no real moment: no run that day.
        if (!evaluator.FirstHourThatHolds(0, hour) ||
            !found.SetParts(date->year, date->month, date->day, hour, task.Minutes, 0)) {
            continue;
        }
        // Named by the time the clock shows then, and reached from the cursor by whole seconds,
        // as the general walk finds and reaches it.
        const CDateTime run =
            cursor + CDateTimeSpan::FromSeconds((ShownByClock(found) - cursor).TotalSeconds());
        if ((task.Has(TF_HAS_END) && run > task.DTOverdue) || run > end) return;
        runs.push_back(run);
    }
}

// A relative task's runs fall at base + k x Span (k up to Times), so after the first run that
// the search finds, the rest of the day follows by adding Span; no search per run.
void CollectRelativeRuns(CZTask& task, const CDateTime& cursor, const CDateTime& end,
                         std::vector<CDateTime>& runs) {
    const RunCountKeeper keeper(task);
    std::int32_t seconds = 0;
    if (ComputeNextRun(task, seconds, cursor) != NR_OK) return;
    const CDateTime first = cursor + CDateTimeSpan::FromSeconds(seconds);
    if (first > end) return;
    // The first run's place in the progression: k = 0 is a run at the beginning itself.
    const CDateTime& base = task.Has(TF_HAS_BEGIN) ? task.DTBegin : task.DTSet;
    const std::int64_t offset = (first - base).TotalSeconds();
    if (!base.IsValid() || offset < 0 || offset % task.Span != 0) {
        // Not on the progression (only damaged times give that): search run by run.
        CollectRuns(task, cursor, end, AfterRun::NextSecond, runs);
        return;
    }
    runs.push_back(first);
    const std::int64_t left = std::int64_t{task.Times} - offset / task.Span;
    for (std::int64_t k = 1; k <= left; ++k) {
        const CDateTime run = first + CDateTimeSpan::FromSeconds(k * task.Span);
        if (run > end) break;
        runs.push_back(run);
    }
}

}  // namespace

bool PlanDay(const CDateTime& day, CZTask& task, std::vector<CDateTime>& runs) {
    runs.clear();
    if (task.Scheduled == 0) return false;
    const CDateTime now = CDateTime::Now();
    const auto date = DateOf(day);
    const auto today = DateOf(now);
    if (!date || !today || *date < *today) return true;
    const CDateTime cursor = *date == *today ? now : day;
    if (task.Has(TF_HAS_END) && cursor > task.DTOverdue) return true;

    const CDateTime::Parts parts = *cursor.GetParts();
    CDateTime end = CDateTime::FromParts(parts.year, parts.month, parts.day, 23, 59, 59);
    if (task.Has(TF_HAS_END) && end > task.DTOverdue) end = task.DTOverdue;

    if (task.Has(TF_RELATIVE)) {
        CollectRelativeRuns(task, cursor, end, runs);
    } else {
        CollectRuns(task, cursor, end, AfterRun::NextSecond, runs);
    }
    return true;
}

bool PlanMonth(int month, int year, CZTask& task, std::vector<CDateTime>& runs) {
    runs.clear();
    const int days = DaysInMonth(month, year);
    const CDateTime start = CDateTime::FromParts(year, month, 1);
    const CDateTime end = CDateTime::FromParts(year, month, days, 23, 59, 59);
    if (!start.IsValid() || !end.IsValid()) return false;

    CDateTime cursor = start;
    const CDateTime now = CDateTime::Now();
    const auto today = DateOf(now);
    if (today && *DateOf(start) < *today) {
        cursor = now;
        if (cursor > end || cursor == end) return false;
    }

    if (task.Has(TF_ABSOLUTE) && !task.Has(TF_RELATIVE)) {
        CollectFirstRunsOfDays(task, cursor, end, runs);
    } else {
        CollectRuns(task, cursor, end, AfterRun::NextDay, runs);
    }
    return true;
}
