/*
 * Holds the one definition of the task table and builds the SQL texts from it. The same definition
 * serves to check a file's existing table, so creation and check agree.
 */
#include "runtime/TaskTableSchema.h"

#include <sqlite3.h>

#include <memory>

// Indexed by TaskColumn, so both orders must change together. The check compares names and types
// exactly; altering even one word makes existing stores differ.
const std::array<TaskColumnDef, kTaskColumnCount> kTaskColumns = {{
    {"DTSet", "DATE REAL"},
    {"DTBegin", "DATE REAL"},
    {"DTOverdue", "DATE REAL"},
    {"ExpDT", "TEXT(255)"},
    {"Minutes", "BYTE INTEGER"},
    {"Times", "LONG INTEGER"},
    {"Span", "LONG INTEGER"},
    {"CMD", "MEMO TEXT"},
    {"CardText", "MEMO TEXT"},
    {"CardLink", "MEMO TEXT"},
    {"Animate", "BYTE INTEGER"},
    {"AutoClose", "SHORT INTEGER"},
    {"Alpha", "BYTE INTEGER"},
    {"Flags", "LONG INTEGER"},
}};

std::string CreateTaskTableSql() {
    std::string sql = "CREATE TABLE ZTaskTable (";
    for (int i = 0; i < kTaskColumnCount; ++i) {
        if (i > 0) sql += ", ";
        sql += std::string(kTaskColumns[i].name) + " " + kTaskColumns[i].declaredType;
    }
    return sql + ")";
}

std::string TaskColumnList() {
    std::string list;
    for (int i = 0; i < kTaskColumnCount; ++i) {
        if (i > 0) list += ", ";
        list += kTaskColumns[i].name;
    }
    return list;
}

namespace {

// Must run straight after the failing call, as another call on the connection may replace the
// error code.
SchemaCheck FromError(sqlite3* db) {
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
    switch (sqlite3_errcode(db) & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SchemaCheck::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return SchemaCheck::NotADatabase;
        default:
            return SchemaCheck::Error;
    }
}

}  // namespace

SchemaCheck CheckTaskTableSchema(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA main.table_info(ZTaskTable)", -1, &raw, nullptr) !=
        SQLITE_OK) {
        return FromError(db);
    }
    // Finalizes the statement on every return below; FromError still reads the code before that
    // happens.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw,
                                                                               sqlite3_finalize);
    int column = 0;
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return FromError(db);
        // A fifteenth column is caught here, before it could index past the end of kTaskColumns.
        if (column == kTaskColumnCount) return SchemaCheck::Differs;
        // In a table_info row, column 1 is the name and column 2 the declared type.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
        if (name == nullptr || type == nullptr || std::string(name) != kTaskColumns[column].name ||
            std::string(type) != kTaskColumns[column].declaredType) {
            return SchemaCheck::Differs;
        }
        ++column;
    }
    // A missing table yields no rows, so the count stays 0 and the result is Differs, as with too
    // few columns.
    return column == kTaskColumnCount ? SchemaCheck::Matches : SchemaCheck::Differs;
}
