#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/CliCommand.h"

// What an option reader did with the argument it was shown.
enum class OptionTake { Taken, NotOurs, Failed };

// The value that follows the option at args[index]; moves index past both. nullopt and an
// error text when the value is missing.
std::optional<std::string> TakeOptionValue(const CliArgs& args, std::size_t& index,
                                           std::string& error);

// A whole number from minimum to maximum written in decimal digits only; nullopt otherwise.
std::optional<int> ParseBoundedInt(const std::string& text, int minimum, int maximum);
