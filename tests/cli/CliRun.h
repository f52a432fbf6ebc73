#pragma once

#include <sstream>
#include <string>

#include "cli/CliCommand.h"

// What a tockwellctl command printed and gave back.
struct CliResult {
    int code;
    std::string out;
    std::string err;
};

// Runs a tockwellctl command, on the store at storePath when one is named.
inline CliResult RunCliOn(CliArgs args, const std::string& storePath) {
    if (!storePath.empty()) {
        args.push_back("--store");
        args.push_back(storePath);
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}
