#pragma once

#include <array>
#include <string>

struct sqlite3;

// The columns of ZTaskTable in their order. The declared types name the kinds of the original
// table (date, text, byte, long, memo, short) and carry SQLite's affinity word, so dates stay
// REAL and texts are never turned into numbers.
enum TaskColumn {
    kColDTSet,
    kColDTBegin,
    kColDTOverdue,
    kColExpDT,
    kColMinutes,
    kColTimes,
    kColSpan,
    kColCMD,
    kColCardText,
    kColCardLink,
    kColAnimate,
    kColAutoClose,
    kColAlpha,
    kColFlags,
    kTaskColumnCount,
};

struct TaskColumnDef {
    const char* name;
    const char* declaredType;
};

extern const std::array<TaskColumnDef, kTaskColumnCount> kTaskColumns;

// "CREATE TABLE ZTaskTable (...)".
std::string CreateTaskTableSql();
// "DTSet, DTBegin, ..., Flags", for statements that name every column.
std::string TaskColumnList();

enum class SchemaCheck { Matches, Differs, Busy, NotADatabase, Error };

// Reads the declared columns of ZTaskTable (only reads: a file that fails the check is never
// written). A missing table differs.
SchemaCheck CheckTaskTableSchema(sqlite3* db);
