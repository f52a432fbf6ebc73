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
    MonthPlanner planner(month, year);
    return planner.Plan(task, runs);
}

MonthPlanner::MonthPlanner(int month, int year) : m_month(month), m_year(year) {
    const int days = DaysInMonth(month, year);
    const CDateTime start = CDateTime::FromParts(year, month, 1);
    m_end = CDateTime::FromParts(year, month, days, 23, 59, 59);
    if (!start.IsValid() || !m_end.IsValid()) return;

    m_cursor = start;
    const CDateTime now = CDateTime::Now();
    const auto today = DateOf(now);
    if (today && *DateOf(start) < *today) {
        m_cursor = now;
        if (m_cursor > m_end || m_cursor == m_end) return;
    }
    m_open = true;

    // The Gregorian letters are counted on from the first day, each midnight is stepped to from
    // the one before as the general walk steps to it; the rest waits until needed.
    const CDateTime::Parts first = *start.GetParts();
    m_days.resize(static_cast<std::size_t>(days));
    for (int day = 0; day < days; ++day) {
        Day& entry = m_days[static_cast<std::size_t>(day)];
        entry.midnight =
            day == 0 ? start : StartOfNextDay(m_days[static_cast<std::size_t>(day - 1)].midnight);
        CExpression::DayLetters& letters = entry.letters;
        letters.year = year;
        letters.month = month;
        letters.day = day + 1;
        letters.dayOfWeek = (first.dayOfWeek + day) % 7;
    }
}

bool MonthPlanner::Plan(CZTask& task, std::vector<CDateTime>& runs) {
    runs.clear();
    if (!m_open) return false;
    if (task.Has(TF_ABSOLUTE) && !task.Has(TF_RELATIVE)) {
        CollectFirstRunsOfDays(task, runs);
    } else {
        CollectRuns(task, m_cursor, m_end, AfterRun::NextDay, runs);
    }
    return true;
}

int MonthPlanner::DayOf(const CDateTime& run) const {
    // From 1899-12-30 on a day is the integer part of the day count.
    if (!m_days.empty() && run.IsValid() && m_days.front().midnight.Value() >= 0) {
        const double day = std::floor(run.Value()) - m_days.front().midnight.Value();
        if (day >= 0 && day < static_cast<double>(m_days.size())) return static_cast<int>(day) + 1;
        return 0;
    }
    const std::optional<CDateTime::Parts> parts = run.GetParts();
    return parts && parts->year == m_year && parts->month == m_month ? parts->day : 0;
}

// The first run of each day of an absolute task. Once the walk stands at a midnight with no
// beginning ahead, each day is searched from its midnight with the letters of the month's table:
// the same runs as the general walk, without splitting every day's time into parts.
void MonthPlanner::CollectFirstRunsOfDays(CZTask& task, std::vector<CDateTime>& runs) {
    const RunCountKeeper keeper(task);
    CDateTime cursor = m_cursor;
    std::optional<CDateTime::Parts> date;
    while (cursor < m_end) {
        date = cursor.GetParts();
        const bool atMidnight = date && date->hour == 0 && date->minute == 0 && date->second == 0;
        const bool beginAhead = task.Has(TF_HAS_BEGIN) && cursor <= task.DTBegin;
        if (atMidnight && !beginAhead) break;
        if (!WalkStep(task, cursor, m_end, AfterRun::NextDay, m_evaluator, runs)) return;
    }
    // The walk only moves forwards from within the month, so a midnight before the end is one
    // of the month's days.
    if (!(cursor < m_end) || date->year != m_year || date->month != m_month) return;
    bool textSet = false;
    const auto first = static_cast<std::size_t>(date->day - 1);
    for (std::size_t day = first; day < m_days.size(); ++day) {
        // The next midnight, as the general walk steps to it from the cursor.
        if (day != first) cursor = m_days[day].midnight;
        if (task.Has(TF_HAS_END) && cursor > task.DTOverdue) return;
        // Set once: the text is compared and copied again only while evaluating it may change
        // how it walks.
        if (!textSet || !m_evaluator.RepeatsItsWalk()) m_evaluator.SetText(task.ExpDT);
        textSet = true;
        // The lunar letters are needed unless the walk is known not to read them.
        Day& entry = m_days[day];
        if (!entry.lunarKnown &&
            (!m_evaluator.RepeatsItsWalk() || m_evaluator.ReadsLunarLetters())) {
            entry.letters.lunar =
                CExpression::LettersOfDay(
                    CDateTime::Parts{m_year, m_month, static_cast<int>(day) + 1}, m_chineseDays)
                    .lunar;
            entry.lunarKnown = true;
        }
        m_evaluator.SetDayLetters(entry.letters);
        int hour = 0;
        if (!m_evaluator.FirstHourThatHolds(0, hour)) continue;
        const std::optional<CDateTime> run = RunAt(day, cursor, hour, task.Minutes);
        if (!run) continue;
        if ((task.Has(TF_HAS_END) && *run > task.DTOverdue) || *run > m_end) return;
        runs.push_back(*run);
    }
}

std::optional<CDateTime> MonthPlanner::RunAt(std::size_t day, const CDateTime& cursor, int hour,
                                             int minute) {
    Day& entry = m_days[day];
    if (entry.shownAsItIs < 0) entry.shownAsItIs = ClockShowsEveryTimeOfDay(entry.midnight);
    const int seconds = hour * 3600 + minute * 60;
    // From the midnight of a day the clock shows as it is: the value that naming the time by its
    // parts and stepping to it by whole seconds both give, found without either.
    if (entry.shownAsItIs != 0 && minute <= 59 && cursor == entry.midnight)
        return CDateTime(entry.midnight.Value() + seconds / 86400.0);
    CDateTime found;
    // A minute beyond 59 names no real moment.
    if (!found.SetParts(m_year, m_month, static_cast<int>(day) + 1, hour, minute, 0))
        return std::nullopt;
    // Named by the time the clock shows then, and reached from the cursor by whole seconds, as
    // the general walk names and reaches it.
    const CDateTime shown = entry.shownAsItIs != 0 ? found : ShownByClock(found);
    return cursor + CDateTimeSpan::FromSeconds((shown - cursor).TotalSeconds());
}
