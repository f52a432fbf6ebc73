// tockwellctl list [--store PATH]: the stored tasks, each with its id and DTSet, and its next run
// from now.
#include <cstdint>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliNow.h"
#include "cli/CliTime.h"
#include "cli/StoreOption.h"
#include "cli/TaskPlace.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskTexts.h"

namespace {

constexpr const char* kUsage = "list [--store PATH]";

// The task texts end their lines with "\r\n"; each line is printed indented on its own.
void PrintIndentedLines(const std::string& text, std::ostream& out) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        out << "  " << text.substr(start, lineEnd - start) << "\n";
        start = end + 1;
    }
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string NextRunFrom(CZTask task, const CDateTime& now) {
    std::int32_t seconds = 0;
    const int code = ComputeNextRun(task, seconds, now);
    if (code != NR_OK) return NextRunCodeName(code);
    return FormatCliTime(now + CDateTimeSpan::FromSeconds(seconds));
}

void PrintTask(const CZTask& task, const CDateTime& now, std::ostream& out) {
    out << StoredTaskHeading(task) << "\n";
    out << "  " << GetActionText(task, false) << " " << WithoutLineEnd(GetTimingText(false, task))
        << "\n";
    PrintIndentedLines(GetActionText(task, true), out);
    out << "  next: " << NextRunFrom(task, now) << "\n";
}

int RunList(const CliArgs& args, std::ostream& out, std::ostream& err) {
    StoreOption store;
    std::string error;
    for (std::size_t i = 0; i < args.size() && error.empty();) {
        if (store.Take(args, i, error) == OptionTake::NotOurs)
            error = "unexpected argument " + args[i];
    }
    if (!error.empty()) {
        err << "tockwellctl list: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }
    TaskPlace place(store.Path());
    std::vector<CZTask> tasks;
    if (const int code = place.Read(tasks, err); code != kExitOk) return code;
    CliNow clock;
    const CDateTime now = clock.Start();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (i > 0) out << "\n";
        PrintTask(tasks[i], now, out);
    }
    for (const std::int64_t id : place.RefusedRows()) {
        err << "tockwellctl list: the task with id " << id
            << " has no usable DTSet and is left out (tockwellctl remove " << id
            << " deletes it)\n";
    }
    return kExitOk;
}

const CliRegistration kRegistration("list", kUsage, RunList);

}  // namespace
