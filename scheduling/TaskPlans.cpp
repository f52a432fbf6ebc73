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
void CollectRuns(CZTask& task, CDateTime cursor, const CDateTime& end, AfterRun after,
                 std::vector<CDateTime>& runs) {
    const RunCountKeeper keeper(task);
    CExpression evaluator;
    while (cursor < end) {
        std::int32_t seconds = 0;
        const int code = ComputeNextRun(task, seconds, cursor, evaluator);
        if (code == NR_NOT_TODAY) {
            cursor = StartOfNextDay(cursor);
            continue;
        }
        if (code != NR_OK) return;
        const CDateTime run = cursor + CDateTimeSpan::FromSeconds(seconds);
        if (run > end) return;
        runs.push_back(run);
        cursor = after == AfterRun::NextSecond ? run + CDateTimeSpan(CDateTimeSpan::kOneSecond)
                                               : StartOfNextDay(run);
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
    if (offset < 0 || offset % task.Span != 0) {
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

    CollectRuns(task, cursor, end, AfterRun::NextDay, runs);
    return true;
}
