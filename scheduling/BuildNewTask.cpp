#include "scheduling/BuildNewTask.h"

#include <cstdint>

#include "scheduling/CExpression.h"
#include "scheduling/NextRun.h"
#include "scheduling/NormalizeHourExpr.h"
#include "scheduling/TrimWhiteSpace.h"

namespace {

constexpr const char* kBeginPassed = "开始时间已经过去了";
constexpr const char* kEndPassed = "结束时间已经过去了";
constexpr const char* kEndBeforeBegin = "结束时间比开始时间早";
constexpr const char* kHourMissing = "小时表达式必须填写!\r\n日期表达式可以不填写";
constexpr const char* kHourWrong = "小时表达式错误，请核查!";
constexpr const char* kNoAction = "请至少选择一项要执行的任务";
constexpr const char* kCommandEmpty = "执行的命令不能为空";
constexpr const char* kCardEmpty = "请填写要提示的信息";
// The store keeps at most 255 characters of the expression; a longer one would be cut at the
// next start, so it is refused while the user can still shorten it.
constexpr const char* kExpressionTooLong = "表达式超过255个字符,无法保存,请缩短!";

// Letters become upper-case, so that w in the date field is W, except the lunar letters
// y m d r n j, which are told from Y M D by their case.
void UpperCaseCalendarLetters(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z' && kLunarVariables.find(c) == std::string_view::npos) {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

// The hour and date fields joined into the task's condition; empty error text on success.
std::string CheckAbsolute(const NewTaskFields& fields, const CDateTime& now, CZTask& task) {
    const std::string dateText = TrimWhiteSpace(fields.dateText);
    std::string hourText = TrimWhiteSpace(fields.hourText);
    if (hourText.empty()) return kHourMissing;
    if (!NormalizeHourExpr(hourText, now)) return kHourWrong;
    std::string expression = dateText.empty() ? hourText : "(" + dateText + ")&(" + hourText + ")";
    UpperCaseCalendarLetters(expression);

    CExpression check;
    check.SetDateVariables(now);
    check.SetText(expression);
    std::int32_t value = 0;
    if (!check.Evaluate(value)) return "EXP:[" + expression + "]\r\n表达式有错误,请核查!";
    if (expression.size() > kMaxExpressionLength) return kExpressionTooLong;

    task.ExpDT = expression;
    task.Minutes = static_cast<std::uint8_t>(fields.minutes);
    return {};
}

std::string CheckCard(const NewTaskFields& fields, CZTask& task) {
    task.Animate = 1;
    task.Alpha = 255;
    // An unticked "自动关闭(秒)" means the card stays until the user closes it.
    task.AutoClose = fields.autoClose ? static_cast<std::uint16_t>(fields.autoCloseSeconds) : 0;
    task.CardText = fields.cardText;
    if (task.CardText.empty()) return kCardEmpty;
    if (fields.oneCard) task.Flags |= TF_ONE_CARD;
    task.Flags |= TF_CARD;
    return {};
}

std::string CheckAction(const NewTaskFields& fields, CZTask& task) {
    if (fields.hasCard) {
        std::string error = CheckCard(fields, task);
        if (!error.empty()) return error;
    }
    if (!fields.hasCommand) return fields.hasCard ? std::string() : kNoAction;
    const std::string command = TrimWhiteSpace(fields.command);
    if (command.empty()) return kCommandEmpty;
    task.CMD = command;
    task.Flags |= TF_COMMAND;
    return {};
}

// Begin, end and timing, in the dialog's order.
std::string CheckTiming(const NewTaskFields& fields, const CDateTime& now, CZTask& task) {
    if (fields.hasBegin) {
        task.DTBegin = fields.begin;
        if (now > task.DTBegin) return kBeginPassed;
        task.Flags |= TF_HAS_BEGIN;
        if (fields.runAtBegin) task.Flags |= TF_RUN_AT_BEGIN;
    }
    if (fields.hasEnd) {
        task.Flags |= TF_HAS_END;
        task.DTOverdue = fields.end;
        if (now > task.DTOverdue) return kEndPassed;
        if (task.Has(TF_HAS_BEGIN) && task.DTOverdue < task.DTBegin) return kEndBeforeBegin;
    }
    if (fields.relative) {
        task.Span = fields.span;
        task.Times = fields.times;
        task.Flags |= TF_RELATIVE;
        return {};
    }
    std::string error = CheckAbsolute(fields, now, task);
    if (error.empty()) task.Flags |= TF_ABSOLUTE;
    return error;
}

NewTaskOutcome Build(const NewTaskFields& fields, const CDateTime& now, bool withAction) {
    CZTask task;
    task.DTSet = now;
    std::string error = CheckTiming(fields, now, task);
    if (error.empty() && withAction) error = CheckAction(fields, task);
    if (!error.empty()) return {std::nullopt, std::move(error)};
    ValidateTask(task, now);
    return {std::move(task), {}};
}

}  // namespace

NewTaskOutcome BuildNewTask(const NewTaskFields& fields, const CDateTime& now) {
    return Build(fields, now, true);
}

NewTaskOutcome BuildTimedTask(const NewTaskFields& fields, const CDateTime& now) {
    return Build(fields, now, false);
}
