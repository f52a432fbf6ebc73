/*
 * Turns the task options of a command line into the fields a new task is built from. Take is
 * offered one argument at a time and tries the timing options first, then the action options when
 * the scope includes them; a recognised option stores its value and notes that it was seen. Fields
 * runs after the last argument, because it judges combinations, and those can't be known while
 * options may still follow. It hands out a copy of the collected fields or an error text.
 */
#include "cli/TaskOptions.h"

#include "cli/CliTime.h"

const char* TaskOptions::kTimingUsage =
    "(--every SECONDS --times N | --hours HOURTEXT [--days DATETEXT] [--minute M]) "
    "[--begin TIME [--run-at-begin]] [--end TIME]";
const char* TaskOptions::kActionUsage =
    "[--cmd TEXT] [--card TEXT [--one-card] [--auto-close SECONDS]]";

namespace {

// Reads the number after a number option into target, within the dialog field's range.
OptionTake TakeNumber(const CliArgs& args, std::size_t& index, int minimum, int maximum,
                      int& target, std::string& error) {
    // Kept before TakeOptionValue gets the index, so the error below can still name the option
    // once the index has moved on.
    const std::string name = args[index];
    const std::optional<std::string> value = TakeOptionValue(args, index, error);
    if (!value) return OptionTake::Failed;
    const std::optional<int> number = ParseBoundedInt(*value, minimum, maximum);
    if (!number) {
        error = name + " needs a whole number from " + std::to_string(minimum) + " to " +
                std::to_string(maximum) + ", not '" + *value + "'";
        return OptionTake::Failed;
    }
    // Written last, so a missing, malformed or out-of-range value leaves the target as it was.
    target = *number;
    return OptionTake::Taken;
}

// Works like TakeNumber for a point in time: ParseCliTime decides what is accepted, and the target
// changes only once it succeeds.
OptionTake TakeTime(const CliArgs& args, std::size_t& index, CDateTime& target,
                    std::string& error) {
    const std::string name = args[index];
    const std::optional<std::string> value = TakeOptionValue(args, index, error);
    if (!value) return OptionTake::Failed;
    const std::optional<CDateTime> time = ParseCliTime(*value);
    if (!time) {
        error = name + " needs a time YYYY-MM-DD HH:MM:SS or YYYY-MM-DD, not '" + *value + "'";
        return OptionTake::Failed;
    }
    target = *time;
    return OptionTake::Taken;
}

OptionTake TakeText(const CliArgs& args, std::size_t& index, std::string& target,
                    std::string& error) {
    const std::optional<std::string> value = TakeOptionValue(args, index, error);
    if (!value) return OptionTake::Failed;
    target = *value;
    return OptionTake::Taken;
}

}  // namespace

OptionTake TaskOptions::Take(const CliArgs& args, std::size_t& index, std::string& error) {
    const std::string& name = args[index];
    const OptionTake timing = TakeTiming(name, args, index, error);
    // A timing option ends here whether it was taken or failed. With Scope::Timing an action
    // option such as --cmd comes back as NotOurs, leaving the caller to try its own options or
    // reject it.
    if (timing != OptionTake::NotOurs || m_scope == Scope::Timing) return timing;
    return TakeAction(name, args, index, error);
}

OptionTake TaskOptions::TakeTiming(const std::string& name, const CliArgs& args, std::size_t& index,
                                   std::string& error) {
    if (name == "--every") {
        // Fields tests these flags instead of the values, since a number alone can't show whether
        // the user gave it. When an option is repeated, the later value replaces the earlier one.
        m_every = true;
        return TakeNumber(args, index, kSpanMin, kSpanMax, m_fields.span, error);
    }
    if (name == "--times") {
        m_times = true;
        return TakeNumber(args, index, kTimesMin, kTimesMax, m_fields.times, error);
    }
    if (name == "--minute") {
        m_minute = true;
        return TakeNumber(args, index, kMinutesMin, kMinutesMax, m_fields.minutes, error);
    }
    if (name == "--hours") {
        m_hours = true;
        return TakeText(args, index, m_fields.hourText, error);
    }
    if (name == "--days") {
        m_days = true;
        return TakeText(args, index, m_fields.dateText, error);
    }
    if (name == "--begin") {
        m_fields.hasBegin = true;
        return TakeTime(args, index, m_fields.begin, error);
    }
    if (name == "--end") {
        m_fields.hasEnd = true;
        return TakeTime(args, index, m_fields.end, error);
    }
    if (name == "--run-at-begin") {
        m_fields.runAtBegin = true;
        // A switch has no value, so no helper moves the index; without this step the caller would
        // see the same argument again.
        ++index;
        return OptionTake::Taken;
    }
    return OptionTake::NotOurs;
}

OptionTake TaskOptions::TakeAction(const std::string& name, const CliArgs& args, std::size_t& index,
                                   std::string& error) {
    if (name == "--cmd") {
        m_fields.hasCommand = true;
        return TakeText(args, index, m_fields.command, error);
    }
    if (name == "--card") {
        m_fields.hasCard = true;
        return TakeText(args, index, m_fields.cardText, error);
    }
    if (name == "--auto-close") {
        m_fields.autoClose = true;
        return TakeNumber(args, index, kAutoCloseMin, kAutoCloseMax, m_fields.autoCloseSeconds,
                          error);
    }
    if (name == "--one-card") {
        m_fields.oneCard = true;
        ++index;
        return OptionTake::Taken;
    }
    return OptionTake::NotOurs;
}

std::optional<NewTaskFields> TaskOptions::Fields(std::string& error) const {
    const bool relative = m_every || m_times;
    const bool absolute = m_hours || m_days || m_minute;
    // The two are equal when neither kind was given or both were. --every with --hours makes both
    // true and is refused; --minute alone makes absolute true, passes here and is stopped by the
    // --hours check further down.
    if (relative == absolute) {
        error = relative ? "give either --every and --times or --hours, not both"
                         : "a task needs --every SECONDS --times N, or --hours HOURTEXT";
        return std::nullopt;
    }
    if (relative && !(m_every && m_times)) {
        error = "a relative task needs both --every and --times";
        return std::nullopt;
    }
    if (absolute && !m_hours) {
        error = "--days and --minute belong to --hours";
        return std::nullopt;
    }
    if (m_fields.runAtBegin && !m_fields.hasBegin) {
        error = "--run-at-begin belongs to --begin";
        return std::nullopt;
    }
    if ((m_fields.oneCard || m_fields.autoClose) && !m_fields.hasCard) {
        error = "--one-card and --auto-close belong to --card";
        return std::nullopt;
    }
    NewTaskFields fields = m_fields;
    // Set on the copy, so the object stays unchanged and Fields can be asked again.
    fields.relative = relative;
    return fields;
}
