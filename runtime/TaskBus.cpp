/*
 * Derives the task's bus signature from the shared member list and converts times to and from
 * their bus texts.
 */
#include "runtime/TaskBus.h"

#include "scheduling/LocalTimeText.h"

namespace TaskBus {

std::string TaskSignature() {
    std::string signature = "(";
    // Only the member types matter here; the values of this default task are never read.
    const CZTask task;
    ForEachTaskMember(task, [&](const auto& member) { signature += TypeCode<decltype(member)>(); });
    return signature + ")";
}

std::string TimeText(const CDateTime& t) {
    return t.GetParts() ? FormatLocalTime(t) : std::string();
}

bool TimeFromText(const std::string& text, CDateTime& t) {
    if (text.empty()) {
        t = CDateTime(0.0, CDateTime::null);
        return true;
    }
    // ParseLocalTime fills a separate result, so t keeps its old value when the text is refused.
    const std::optional<CDateTime> parsed = ParseLocalTime(text);
    if (!parsed) return false;
    t = *parsed;
    return true;
}

}  // namespace TaskBus
