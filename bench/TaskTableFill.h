#pragma once

#include <filesystem>
#include <string>

// A scratch folder where the real store would live (beside the program), so that durable
// writes meet the same file system. Removed with its contents.
class BenchDir {
public:
    BenchDir();
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    std::string Store() const { return (m_path / "ZTT.mdb").string(); }

private:
    std::filesystem::path m_path;
};

// Creates the store at `path` and fills it in one transaction with `rows` tasks created one
// second apart from `firstDTSet` (a day number): half relative command tasks (every hour, 100
// runs), half absolute card tasks (weekdays at 9:30 and 17:30).
void FillTaskTable(const std::string& path, int rows, double firstDTSet);
