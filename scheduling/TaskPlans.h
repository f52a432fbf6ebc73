#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calendar/ChineseDayConverter.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CExpression.h"
#include "scheduling/CZTask.h"

// Every run of the task on the day of `day` that is still to come (reads the clock): a past
// day gives an empty list, today is planned from now. False when the task is not Scheduled.
// RunCount is left as it was.
bool PlanDay(const CDateTime& day, CZTask& task, std::vector<CDateTime>& runs);

// The first run of each day of the month that is still to come (reads the clock); a month
// that has ended gives false. RunCount is left as it was.
bool PlanMonth(int month, int year, CZTask& task, std::vector<CDateTime>& runs);

// Plans one month for many tasks, as the calendar marks it for every card task: each day's
// letters (and whether daylight saving shortens the day) are worked out once for all of them,
// when a task first needs them, and one evaluator serves every task. Reads the clock once, when
// made.
class MonthPlanner {
public:
    MonthPlanner(int month, int year);

    // The same as PlanMonth(month, year, task, runs) with the clock read when this was made.
    bool Plan(CZTask& task, std::vector<CDateTime>& runs);
    // The day of the month (1 ...) of a run that a plan gave; 0 for a time on no day of the
    // month (no plan gives one).
    int DayOf(const CDateTime& run) const;

private:
    struct Day {
        CDateTime midnight;
        CExpression::DayLetters letters;  // the lunar ones once lunarKnown
        bool lunarKnown = false;
        std::int8_t shownAsItIs = -1;  // ShownByClock changes none of its times; -1 not known
    };
    void CollectFirstRunsOfDays(CZTask& task, std::vector<CDateTime>& runs);
    // The run on the day at the hour found, reached from the cursor (the day's beginning) as the
    // general walk reaches it; nullopt when the minute names no moment.
    std::optional<CDateTime> RunAt(std::size_t day, const CDateTime& cursor, int hour, int minute);

    int m_month;
    int m_year;
    bool m_open = false;  // the month can be named and has not ended
    CDateTime m_cursor;   // where every plan starts: the month's first midnight, or now
    CDateTime m_end;
    std::vector<Day> m_days;
    ChineseDayConverter m_chineseDays;
    CExpression m_evaluator;
};
