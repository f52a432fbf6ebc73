#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "runtime/CTaskStore.h"
#include "runtime/CollectingTaskSink.h"

// `--store PATH`: the store a command works on; without it, the one Tockwell would use.
class StoreOption {
public:
    OptionTake Take(const CliArgs& args, std::size_t& index, std::string& error);
    std::string Path() const;
    // Whether a file is there; commands that only read or delete never create the store.
    bool FileExists() const { return FileExists(Path()); }
    static bool FileExists(const std::string& path);

private:
    std::optional<std::string> m_path;
};

// How list and add name a stored task: its id (what remove takes), two blanks, its DTSet.
std::string StoredTaskHeading(const CZTask& task);

// "tockwellctl: PATH: why" for the store's last failure.
void PrintStoreFailure(const CTaskStore& store, std::ostream& err);

// Opens the store and reads its tasks: kExitOk. On failure tells why on err and gives
// kExitStoreHeld while a running Tockwell holds the store, else kExitEvalFailed.
int OpenStoreForCli(CTaskStore& store, CollectingTaskSink& tasks, std::ostream& err);
