#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/CTaskStore.h"
#include "runtime/CollectingTaskSink.h"

// A fresh directory for one test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tockwell-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a query on the store file, read-only, and hands each result row to `row`.
inline void ForEachRow(const std::string& path, const char* sql,
                       const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Inserts a copy of the task, for tests that do not need its StoreId afterwards.
inline bool InsertCopy(CTaskStore& store, CZTask task) {
    return store.InsertTask(task);
}

// Makes the closed store at `path` refuse to delete any row where the condition holds (on its
// columns as OLD.<name>): a deletion that fails part-way through a selection.
inline void RefuseDeletingWhere(const std::string& path, const std::string& condition) {
    sqlite3* db = nullptr;
    const std::string sql = "CREATE TRIGGER Refuse BEFORE DELETE ON ZTaskTable WHEN " + condition +
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END";
    const bool made = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!made) throw std::runtime_error("cannot add the trigger");
}

// Another process that opens the store at `path` and holds it until the object is destroyed.
class StoreHolderProcess {
public:
    explicit StoreHolderProcess(const std::string& path) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            close(release[1]);
            int status = 1;
            {
                CTaskStore store(path);
                CollectingTaskSink sink;
                const char loaded = store.Load(sink) ? 'y' : 'n';
                if (write(ready[1], &loaded, 1) == 1) {
                    char ignored;
                    status = read(release[0], &ignored, 1) == 0 ? 0 : 1;  // until the parent closes
                }
            }
            _exit(status);
        }
        close(ready[1]);
        close(release[0]);
        m_release = release[1];
        char loaded = 'n';
        m_holding = read(ready[0], &loaded, 1) == 1 && loaded == 'y';
        close(ready[0]);
    }
    ~StoreHolderProcess() {
        close(m_release);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    StoreHolderProcess(const StoreHolderProcess&) = delete;
    StoreHolderProcess& operator=(const StoreHolderProcess&) = delete;

    bool Holding() const { return m_holding; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};
