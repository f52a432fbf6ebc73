#pragma once
// For the calendar's demo and benchmark: every month the calendar turns to gets the same few
// days marked, as an owner would mark them from its month plan.
#include <QObject>

#include "calendar/qt/CCalendar.h"

inline void MarkSampleDaysEveryMonth(CCalendar* calendar) {
    QObject::connect(
        calendar, &CCalendar::ZCalendarDateChanged, calendar, [calendar](DateKey first) {
            calendar->MarkedDays().clear();
            for (const int day : {3, 12, 20, 28}) {
                calendar->MarkedDays().emplace(
                    MakeDateKey(DateKeyYear(first), DateKeyMonth(first), day), nullptr);
            }
        });
}
