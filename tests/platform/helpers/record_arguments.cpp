// Started by the launcher tests: writes its working directory and then its arguments, one a
// line, to the file that the environment variable RECORD_ARGUMENTS_TO names. It writes a
// neighbour first and renames it, so the test sees the whole record or none.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("RECORD_ARGUMENTS_TO");
    if (!target) return 2;
    const std::string part = std::string(target) + ".part";
    {
        std::ofstream out(part);
        char directory[4096];
        out << (getcwd(directory, sizeof directory) ? directory : "") << '\n';
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    return std::rename(part.c_str(), target) == 0 ? 0 : 1;
}
