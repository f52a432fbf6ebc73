#include "scheduling/NextRun.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Seconds and run counts are 32-bit. A next run more than 68 years away (only damaged times
// give one) saturates instead of wrapping round to a negative wait.
std::int32_t SaturateTo32(std::int64_t seconds) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// Whole seconds between two times, kept within a million centuries either way (only damaged
// times lie further apart) so that sums of them cannot overflow.
std::int64_t SecondsFrom(const CDateTime& earlier, const CDateTime& later) {
    constexpr std::int64_t kFar = 1'000'000'000'000'000;
    return std::clamp<std::int64_t>((later - earlier).TotalSeconds(), -kFar, kFar);
}

}  // namespace

int ComputeNextRun(CZTask& task, std::int32_t& seconds, const CDateTime& reference) {
    CExpression evaluator;
    return ComputeNextRun(task, seconds, reference, evaluator);
}

int ComputeNextRun(CZTask& task, std::int32_t& seconds, const CDateTime& reference,
                   CExpression& evaluator) {
    if (task.Has(TF_HAS_END) && reference > task.DTOverdue) return NR_EXPIRED;

    if (task.Has(TF_RELATIVE)) {
        // A span of zero or less has no next run; dividing by it would be undefined.
        if (task.Span <= 0) return NR_BAD_TIMING;
        if (task.Has(TF_HAS_BEGIN) && reference <= task.DTBegin) {
            const std::int32_t toBegin = SaturateTo32(SecondsFrom(reference, task.DTBegin));
            seconds = task.Has(TF_RUN_AT_BEGIN) ? toBegin
                                                : SaturateTo32(std::int64_t{toBegin} + task.Span);
        } else {
            // The runs fall at base + k x Span, k = 1 ... Times; the next is the first of them
            // at or after the reference.
            const CDateTime& base = task.Has(TF_HAS_BEGIN) ? task.DTBegin : task.DTSet;
            const std::int64_t elapsed = SecondsFrom(base, reference);
            const std::int64_t spansDone = elapsed > 0 ? elapsed / task.Span : 0;
            const bool onARun = elapsed > 0 && elapsed % task.Span == 0;
            const std::int64_t next = onARun ? spansDone : spansDone + 1;
            task.RunCount = SaturateTo32(spansDone);
            if (next > task.Times) return NR_EXPIRED;
            seconds = SaturateTo32(task.Span * next - elapsed);
        }
    } else if (task.Has(TF_ABSOLUTE)) {
        CDateTime searchBase = reference;
        bool atBegin = false;
        if (task.Has(TF_HAS_BEGIN) && reference <= task.DTBegin) {
            atBegin = task.Has(TF_RUN_AT_BEGIN);
            searchBase = task.DTBegin;
        }
        if (atBegin) {
            seconds = SaturateTo32(SecondsFrom(reference, task.DTBegin));
        } else {
            CDateTime next;
            if (!FindRunOnDay(searchBase, task, next, evaluator)) return NR_NOT_TODAY;
            seconds = SaturateTo32(SecondsFrom(reference, next));
        }
    } else {
        return NR_NO_KIND;
    }

    if (task.Has(TF_HAS_END) && reference + CDateTimeSpan::FromSeconds(seconds) > task.DTOverdue)
        return NR_EXPIRED;
    return NR_OK;
}

bool FindRunOnDay(const CDateTime& base, const CZTask& task, CDateTime& run) {
    CExpression evaluator;
    return FindRunOnDay(base, task, run, evaluator);
}

bool FindRunOnDay(const CDateTime& base, const CZTask& task, CDateTime& run,
                  CExpression& evaluator) {
    const std::optional<CDateTime::Parts> parts = base.GetParts();
    // A base without parts names no real moment: no run.
    if (!parts) return false;
    int hour = parts->hour;
    // The run of base's own hour counts while it is not before base: a search from exactly
    // 00:00:00 must find a run at 00:00.
    if (parts->minute > task.Minutes || (parts->minute == task.Minutes && parts->second > 0)) {
        ++hour;
    }
    evaluator.SetText(task.ExpDT);
    evaluator.SetDateVariables(parts);
    int found = 0;
    // A minute beyond 59 names no real moment either.
    if (!evaluator.FirstHourThatHolds(hour, found) ||
        !run.SetParts(parts->year, parts->month, parts->day, found, task.Minutes, 0)) {
        return false;
    }
    // A run in the hour that daylight saving skips happens as the clock comes out of the gap,
    // and is named by the time it really happens.
    run = ShownByClock(run);
    return true;
}

int ValidateTask(CZTask& task, const CDateTime& now) {
    if ((task.Has(TF_ABSOLUTE) && task.ExpDT.empty()) ||
        (task.Has(TF_RELATIVE) && (task.Span <= 0 || task.Times <= 0))) {
        return NR_BAD_TIMING;
    }
    if (task.Has(TF_COMMAND) && task.CMD.empty()) return NR_NO_COMMAND;
    std::int32_t seconds = 0;
    const int code = ComputeNextRun(task, seconds, now);
    if (code == NR_OK || code == NR_NOT_TODAY) task.Scheduled = 1;
    return code;
}

int ValidateTask(CZTask& task) {
    return ValidateTask(task, CDateTime::Now());
}

bool IsFirstRun(CZTask& task, const CDateTime& run) {
    std::int32_t seconds = 0;
    ComputeNextRun(task, seconds, task.DTSet);
    const CDateTime firstRun = task.DTSet + CDateTimeSpan::FromSeconds(seconds);
    return !(run > firstRun);
}
