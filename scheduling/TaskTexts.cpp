/*
 * Builds display texts from a task's stored flags and fields; no next run is computed here, so
 * DTNext must already be current.
 */
#include "scheduling/TaskTexts.h"

std::string GetNextRunText(const CZTask& task) {
    return NextRunText(task.Armed != 0, task.Scheduled != 0, task.DTNext);
}

std::string NextRunText(bool armed, bool scheduled, const CDateTime& next) {
    // Armed is tested first, so a task neither armed nor scheduled gets this text.
    if (!armed) return "今天不执行";
    if (!scheduled) return "任务未设定";
    return next.ToText("%c");
}

std::string GetActionText(const CZTask& task, bool detailed) {
    std::string text;
    if (task.Has(TF_COMMAND)) {
        text += "[命令]";
        if (detailed) text += ":" + task.CMD + "\r\n";
    }
    // Not an else: a task with both flags shows both parts, command first.
    if (task.Has(TF_CARD)) {
        text += "[提醒]";
        if (detailed) text += ":" + task.CardText + "\r\n";
    }
    return text;
}

std::string GetTimingText(bool detailed, const CZTask& task) {
    if (!detailed) return task.Has(TF_RELATIVE) ? "[相对时间]\r\n" : "[绝对时间]\r\n";
    // TF_RELATIVE wins when both kinds are set, as in ComputeNextRun.
    if (task.Has(TF_RELATIVE)) {
        return "[相对] C:[" + std::to_string(task.Times) + "]+S:[" + std::to_string(task.Span) +
               "]\r\n";
    }
    if (task.Has(TF_ABSOLUTE)) {
        return "[绝对] EXP:[" + task.ExpDT + "]+M:[" + std::to_string(task.Minutes) + "]\r\n";
    }
    return {};
}
