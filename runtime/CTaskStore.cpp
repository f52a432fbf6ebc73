#include "runtime/CTaskStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "runtime/PlaceNewFile.h"
#include "runtime/TaskRow.h"
#include "runtime/TaskTableSchema.h"

namespace {

constexpr int kBusyWaitMilliseconds = 500;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(raw);
        raw = nullptr;
    }
    return Statement(raw, sqlite3_finalize);
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool IsBusy(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string ParameterList() {
    std::string list;
    for (int i = 1; i <= kTaskColumnCount; ++i) list += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return list;
}

bool SyncDirectoryOf(const std::string& path) {
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Writes an empty table into a fresh private file beside `path`; the file's name is returned.
std::optional<std::string> BuildEmptyStoreBeside(const std::string& path) {
    std::string temporary = path + ".new-XXXXXX";
    const int fd = mkstemp(temporary.data());  // mode 0600, kept by the store and its journals
    if (fd < 0) return std::nullopt;
    close(fd);
    sqlite3* db = nullptr;
    const bool built =
        sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        Execute(db, "PRAGMA synchronous=FULL") && Execute(db, CreateTaskTableSql().c_str());
    if (sqlite3_close(db) != SQLITE_OK || !built) {
        unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

}  // namespace

CTaskStore::CTaskStore(std::string path) : m_path(std::move(path)) {}

CTaskStore::~CTaskStore() {
    Close();
}

bool CTaskStore::Fail(StoreFailure failure) {
    m_failure = failure;
    return false;
}

void CTaskStore::Close() {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool CTaskStore::CreateStore(const std::string& path) {
    Close();
    m_path = path;
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (!directory.empty()) {
        std::filesystem::create_directories(directory, error);
        if (error) return Fail(StoreFailure::CannotCreate);
    }
    // The store appears complete or not at all: a crash while creating it never leaves an
    // empty file that the next start would have to refuse as foreign.
    const std::optional<std::string> temporary = BuildEmptyStoreBeside(path);
    if (!temporary) return Fail(StoreFailure::CannotCreate);
    const bool placed = PlaceNewFile(*temporary, path);
    unlink(temporary->c_str());
    if (!placed || !SyncDirectoryOf(path)) return Fail(StoreFailure::CannotCreate);
    return Open();
}

bool CTaskStore::Open() {
    Close();
    const StoreFailure failure = OpenExclusively();
    if (failure == StoreFailure::None) return true;
    Close();
    return Fail(failure);
}

StoreFailure CTaskStore::OpenExclusively() {
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return StoreFailure::CannotOpen;
    }
    // tockwellctl holds the store for a few milliseconds; a program starting just then waits
    // for it rather than failing.
    sqlite3_busy_timeout(m_db, kBusyWaitMilliseconds);
    // The exclusive mode keeps every lock taken from now on until the store is closed.
    if (!Execute(m_db, "PRAGMA locking_mode=EXCLUSIVE")) return StoreFailure::CannotOpen;
    // Nothing is written before the file has proved to be our store; not even the checkpoint
    // that closing a database in WAL mode would make.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    switch (CheckTaskTableSchema(m_db)) {
        case SchemaCheck::Matches:
            break;
        case SchemaCheck::Busy:
            return StoreFailure::HeldByAnotherProcess;
        case SchemaCheck::Differs:
        case SchemaCheck::NotADatabase:
            return StoreFailure::NotATaskStore;
        case SchemaCheck::Error:
            return StoreFailure::CannotOpen;
    }
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL with FULL sync: one fsync per commit makes it durable. The write transaction takes
    // the exclusive lock, which the locking mode then holds.
    const bool held = Execute(m_db, "PRAGMA journal_mode=WAL") &&
                      Execute(m_db, "PRAGMA synchronous=FULL") &&
                      Execute(m_db, "BEGIN EXCLUSIVE") && Execute(m_db, "COMMIT");
    if (held) return StoreFailure::None;
    return IsBusy(m_db) ? StoreFailure::HeldByAnotherProcess : StoreFailure::CannotOpen;
}

bool CTaskStore::Load(ITaskSink& sink) {
    if (!IsOpen()) {
        struct stat status {};
        if (stat(m_path.c_str(), &status) != 0) {
            if (errno == ENOENT) return CreateStore(m_path);
            return Fail(StoreFailure::CannotOpen);
        }
        if (!Open()) return false;
    }
    // The whole table is read before the first task is handed on, so the sink may delete rows
    // without disturbing the walk. Reading through a memory map spares a system call per page
    // of a large table; the map goes afterwards, or every page of the file would stay in the
    // program's resident memory for as long as it runs.
    std::vector<std::unique_ptr<CZTask>> tasks;
    m_refusedRows.clear();
    Execute(m_db, "PRAGMA mmap_size=268435456");
    const bool complete = ReadTable(tasks);
    Execute(m_db, "PRAGMA mmap_size=0");
    for (auto& task : tasks) sink.TakeLoadedTask(std::move(task));
    if (!complete) return Fail(StoreFailure::ReadFailed);
    m_failure = StoreFailure::None;
    return true;
}

bool CTaskStore::ReadTable(std::vector<std::unique_ptr<CZTask>>& tasks) {
    const Statement select =
        Prepare(m_db, "SELECT " + TaskColumnList() + ", rowid FROM ZTaskTable ORDER BY rowid");
    if (!select) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::unique_ptr<CZTask> task = ReadTaskRow(select.get());
        if (task->DTSet.IsValid())
            tasks.push_back(std::move(task));
        else
            m_refusedRows.push_back(task->StoreId);
    }
    return rc == SQLITE_DONE;
}

bool CTaskStore::InsertTask(CZTask& task) {
    if (!IsOpen()) return Fail(StoreFailure::NotOpen);
    const Statement insert = Prepare(
        m_db, "INSERT INTO ZTaskTable (" + TaskColumnList() + ") VALUES (" + ParameterList() + ")");
    if (!insert || !BindTaskRow(insert.get(), task) || sqlite3_step(insert.get()) != SQLITE_DONE) {
        return Fail(StoreFailure::WriteFailed);
    }
    task.StoreId = sqlite3_last_insert_rowid(m_db);
    m_failure = StoreFailure::None;
    return true;
}

bool CTaskStore::DeleteTask(const CZTask& task) {
    return DeleteRow(task.StoreId);
}

bool CTaskStore::DeleteRow(std::int64_t storeId) {
    return DeleteRows({storeId});
}

bool CTaskStore::DeleteRows(const std::vector<std::int64_t>& storeIds) {
    if (!IsOpen()) return Fail(StoreFailure::NotOpen);
    if (!Execute(m_db, "BEGIN IMMEDIATE")) return Fail(StoreFailure::WriteFailed);
    bool deleted = false;
    {
        // Several tasks may share a DTSet (made in the same second); the rowid is the row's own.
        const Statement remove = Prepare(m_db, "DELETE FROM ZTaskTable WHERE rowid = ?1");
        deleted = remove != nullptr;
        for (std::size_t i = 0; deleted && i < storeIds.size(); ++i) {
            deleted = sqlite3_bind_int64(remove.get(), 1, storeIds[i]) == SQLITE_OK &&
                      sqlite3_step(remove.get()) == SQLITE_DONE;
            sqlite3_reset(remove.get());
        }
    }
    // One commit, so one fsync, for the whole selection.
    if (deleted && Execute(m_db, "COMMIT")) {
        m_failure = StoreFailure::None;
        return true;
    }
    // Rows deleted before the failure come back; a commit that failed is undone the same way.
    Execute(m_db, "ROLLBACK");
    return Fail(StoreFailure::WriteFailed);
}
