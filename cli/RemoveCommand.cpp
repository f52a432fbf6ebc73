// tockwellctl remove ID|DTSET [--store PATH]: deletes a stored task, named by the id that list
// prints or by its creation time when no other task has the same one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliTime.h"
#include "cli/StoreOption.h"
#include "cli/TaskPlace.h"

namespace {

constexpr const char* kUsage = "remove ID|DTSET [--store PATH]";

// A task's id as list prints it: decimal digits only.
std::optional<std::int64_t> ParseId(const std::string& text) {
    const std::optional<int> id = ParseBoundedInt(text, 1, 999999999);
    if (!id) return std::nullopt;
    return *id;
}

int RunRemove(const CliArgs& args, std::ostream& /*out*/, std::ostream& err) {
    StoreOption store;
    std::optional<std::string> key;
    std::string error;
    for (std::size_t i = 0; i < args.size() && error.empty();) {
        const OptionTake took = store.Take(args, i, error);
        if (took != OptionTake::NotOurs) continue;
        if (args[i].rfind("--", 0) == 0 || key) {
            error = "unexpected argument " + args[i];
        } else {
            key = args[i++];
        }
    }
    std::optional<std::int64_t> id;
    std::optional<CDateTime> dtset;
    if (error.empty() && !key) error = "the id or the DTSet of the task is missing";
    if (error.empty() && !(id = ParseId(*key)) && !(dtset = ParseCliTime(*key))) {
        error = "give the id that list prints, or a DTSet YYYY-MM-DD HH:MM:SS, not '" + *key + "'";
    }
    if (!error.empty()) {
        err << "tockwellctl remove: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }

    const std::string notFound =
        std::string("tockwellctl remove: no task with ") + (id ? "id " : "DTSet ") + *key + "\n";
    TaskPlace place(store.Path());
    std::vector<CZTask> tasks;
    if (const int code = place.Read(tasks, err); code != kExitOk) return code;
    std::vector<std::int64_t> matches;
    for (const CZTask& task : tasks) {
        if (id ? task.StoreId == *id : task.DTSet == *dtset) matches.push_back(task.StoreId);
    }
    // A row the store would not load (no usable DTSet) can still be removed by its id.
    for (const std::int64_t refused : place.RefusedRows()) {
        if (id && refused == *id) matches.push_back(refused);
    }
    if (matches.empty()) {
        err << notFound;
        return kExitEvalFailed;
    }
    if (matches.size() > 1) {
        err << "tockwellctl remove: " << matches.size() << " tasks have DTSet " << *key << " (ids";
        for (const std::int64_t match : matches) err << " " << match;
        err << "); give the id of the one to remove\n";
        return kExitUsage;
    }
    return place.Remove(matches.front(), notFound, err);
}

const CliRegistration kRegistration("remove", kUsage, RunRemove);

}  // namespace
