#pragma once

#include <memory>

#include "scheduling/CZTask.h"

struct sqlite3_stmt;

// Binds the task to parameters 1 ... 14 of a statement that names every column in table order.
// Columns the task's flags do not select stay NULL. Returns false when SQLite refuses a value.
bool BindTaskRow(sqlite3_stmt* statement, const CZTask& task);

// Builds a task from the current row of a statement whose result columns are every column in
// table order followed by the rowid, which becomes the task's StoreId. Only the columns the
// row's Flags select are read. A value that does not fit its
// field (NULL, text where a number belongs, out of range) leaves the new-task default in place;
// a date that is no usable day number (NULL, NaN, outside the years 100 ... 9999) is invalid.
std::unique_ptr<CZTask> ReadTaskRow(sqlite3_stmt* statement);
