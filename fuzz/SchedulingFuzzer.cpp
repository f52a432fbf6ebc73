// Feeds arbitrary input to the entry points that take text or numbers from outside: the
// condition language (with the lunar letters of any date), the hour field's normalisation, set
// literals, time parts and spans, the hour search against evaluating hour after hour, the next-run
// rules over damaged task rows, and a calendar day's label. Any crash, hang or sanitizer report is
// a fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/ChineseDay.h"
#include "scheduling/CExpression.h"
#include "scheduling/ExpressionText.h"
#include "scheduling/NextRun.h"
#include "scheduling/NormalizeHourExpr.h"

namespace {

void FuzzEvaluate(FuzzedDataProvider& input) {
    CExpression expression;
    const int variables = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < variables; ++i)
        expression.SetVariable(input.ConsumeIntegral<char>(),
                               input.ConsumeIntegral<std::int32_t>());
    expression.SetText(input.ConsumeRemainingBytesAsString());
    std::int32_t value = 0;
    // Twice: the second evaluation works on the text the first one rewrote.
    expression.Evaluate(value);
    expression.SetVariable('H', value);
    expression.Evaluate(value);
}

// The lunar letters of a date anywhere from before to after the tables and the solar terms'
// years, or of a damaged time; a caller's own value for one letter; then a second date.
void FuzzLunarEvaluate(FuzzedDataProvider& input) {
    CExpression expression;
    const auto dateFrom = [&input] {
        if (input.ConsumeBool()) return CDateTime(input.ConsumeFloatingPoint<double>());
        // 1790-01-01 to 2210-12-31, any second of the day.
        return CDateTime(input.ConsumeIntegralInRange<int>(-40174, 113591) +
                         input.ConsumeIntegralInRange<int>(0, 86399) / 86400.0);
    };
    expression.SetDateVariables(dateFrom());
    if (input.ConsumeBool()) {
        expression.SetVariable(kLunarVariables[input.ConsumeIntegralInRange<std::size_t>(0, 5)],
                               input.ConsumeIntegral<std::int32_t>());
    }
    const CDateTime second = dateFrom();
    expression.SetText(input.ConsumeRemainingBytesAsString());
    std::int32_t value = 0;
    expression.Evaluate(value);
    expression.SetDateVariables(second);
    expression.Evaluate(value);
}

// The search over all hours of a day at once finds what evaluating hour after hour finds, on a
// day and on a later one (whose outcome may be remembered from the first).
void FuzzHourSearch(FuzzedDataProvider& input) {
    const int first = input.ConsumeIntegralInRange<int>(-40174, 113591);
    const int later = first + input.ConsumeIntegralInRange<int>(0, 40);
    const int from = input.ConsumeIntegralInRange(0, 24);
    const std::string text = input.ConsumeRemainingBytesAsString();
    CExpression fast;
    CExpression stepwise;
    for (const int day : {first, later}) {
        for (CExpression* expression : {&fast, &stepwise}) {
            expression->SetText(text);
            expression->SetDateVariables(CDateTime(day));
        }
        int fastHour = -1;
        const bool fastFound = fast.FirstHourThatHolds(from, fastHour);
        int hour = -1;
        const bool holds = stepwise.FirstHourThatHoldsHourByHour(from, hour);
        if (fastFound != holds || (holds && fastHour != hour)) __builtin_trap();
    }
}

void FuzzDayLabel(FuzzedDataProvider& input) {
    const SolarDate date{input.ConsumeIntegral<std::uint16_t>(),
                         input.ConsumeIntegral<std::uint16_t>(),
                         input.ConsumeIntegral<std::uint16_t>()};
    DayLabelOf(date, input.ConsumeBool());
    ChineseDayOf(date);
}

void FuzzNormalizeHour(FuzzedDataProvider& input) {
    std::string text = input.ConsumeRemainingBytesAsString();
    if (!NormalizeHourExpr(text, CDateTime::FromParts(2010, 3, 18, 14, 5, 0))) return;
    CExpression expression;
    expression.SetDateVariables(CDateTime::FromParts(2010, 3, 18, 14, 5, 0));
    expression.SetText(text);
    std::int32_t value = 0;
    expression.Evaluate(value);
}

void FuzzTimes(FuzzedDataProvider& input) {
    CDateTime parts;
    parts.SetParts(input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(),
                   input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(),
                   input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>());
    parts.GetParts();
    const CDateTime raw(input.ConsumeFloatingPoint<double>());
    raw.GetParts();
    raw.ToText("%c");
    const CDateTimeSpan span(input.ConsumeFloatingPoint<double>());
    span.TotalSeconds();
    (raw - parts).TotalSeconds();
    (raw + span).GetParts();
    CDateTimeSpan::FromSeconds(input.ConsumeIntegral<std::int64_t>()).TotalSeconds();
}

void FuzzNextRun(FuzzedDataProvider& input) {
    CZTask task;
    task.Flags = input.ConsumeIntegral<std::int32_t>();
    task.DTSet = CDateTime(input.ConsumeFloatingPoint<double>());
    task.DTBegin = CDateTime(input.ConsumeFloatingPoint<double>());
    task.DTOverdue = CDateTime(input.ConsumeFloatingPoint<double>());
    task.Span = input.ConsumeIntegral<std::int32_t>();
    task.Times = input.ConsumeIntegral<std::int32_t>();
    task.Minutes = input.ConsumeIntegral<std::uint8_t>();
    const CDateTime reference(input.ConsumeFloatingPoint<double>());
    task.ExpDT = input.ConsumeRemainingBytesAsString();
    std::int32_t seconds = 0;
    ComputeNextRun(task, seconds, reference);
    ValidateTask(task, reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            FuzzEvaluate(input);
            break;
        case 1:
            FuzzNormalizeHour(input);
            break;
        case 2:
            ParseSet(input.ConsumeRemainingBytesAsString());
            break;
        case 3:
            FuzzTimes(input);
            break;
        case 4:
            FuzzNextRun(input);
            break;
        case 5:
            FuzzLunarEvaluate(input);
            break;
        case 6:
            FuzzDayLabel(input);
            break;
        case 7:
            FuzzHourSearch(input);
            break;
    }
    return 0;
}
