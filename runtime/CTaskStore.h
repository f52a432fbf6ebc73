#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ITaskSink.h"
#include "runtime/StoreFailure.h"
#include "scheduling/CZTask.h"

struct sqlite3;

// The task table on disk: one row per task, appended when a task is created and deleted when it
// is removed; rows are never changed in place. The file is held exclusively from Load until the
// store is destroyed, so a second process cannot read or write it. Every insert and every
// deletion (of one row or of many) is its own transaction and is on disk when it returns true.
//
// Each operation returns false on failure and LastFailure() says why. Use from one thread.
class CTaskStore {
public:
    explicit CTaskStore(std::string path);
    ~CTaskStore();
    CTaskStore(const CTaskStore&) = delete;
    CTaskStore& operator=(const CTaskStore&) = delete;

    // Opens the store (creating it when no file exists) and hands every row to the sink in table
    // order. A file that is not our store is refused and never written. When reading fails
    // part-way, the tasks read before the failure have been handed on. A row without a usable
    // DTSet is not handed on (its task could neither count its runs nor be told from others)
    // and is left in the file as it is; RefusedRows names it.
    bool Load(ITaskSink& sink);
    // Creates an empty store at the path and keeps it open. Fails if a file is already there.
    bool CreateStore(const std::string& path);
    // Appends the task's row and gives the task the row's identity (StoreId).
    bool InsertTask(CZTask& task);
    // Deletes the task's own row, found by its StoreId. True also when it has none.
    bool DeleteTask(const CZTask& task);
    // Deletes the row with that identity. True also when there is none.
    bool DeleteRow(std::int64_t storeId);
    // Deletes the rows with these identities in one transaction: all of them, or on failure
    // none. Identities without a row are passed over.
    bool DeleteRows(const std::vector<std::int64_t>& storeIds);

    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }
    StoreFailure LastFailure() const { return m_failure; }
    // The ids of the rows the last Load refused, in table order.
    const std::vector<std::int64_t>& RefusedRows() const { return m_refusedRows; }

private:
    bool Open();
    StoreFailure OpenExclusively();
    // Reads every row with a usable DTSet into tasks, the others into m_refusedRows; false
    // when the table could not be read to its end.
    bool ReadTable(std::vector<std::unique_ptr<CZTask>>& tasks);
    bool Fail(StoreFailure failure);
    void Close();

    std::string m_path;
    sqlite3* m_db = nullptr;
    StoreFailure m_failure = StoreFailure::None;
    std::vector<std::int64_t> m_refusedRows;
};
