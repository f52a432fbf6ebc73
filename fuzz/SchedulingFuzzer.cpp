// Feeds arbitrary input to the entry points that take text or numbers from outside: the
// condition language, the hour field's normalisation, set literals, time parts and spans, and
// the next-run rules over damaged task rows. Any crash, hang or sanitizer report is a fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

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
    switch (input.ConsumeIntegralInRange(0, 4)) {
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
    }
    return 0;
}
