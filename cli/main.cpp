// tockwellctl: the command-line companion of Tockwell.
#include <clocale>
#include <iostream>

#include "cli/CliCommand.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    return RunCli(CliArgs(argv + 1, argv + argc), std::cout, std::cerr);
}
