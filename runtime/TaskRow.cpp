/*
 * Carries a task to and from its row in the store. In both directions the task's flags decide
 * which columns count beyond the three dates and the flags themselves. Positions come from
 * TaskColumn, so a statement must name its columns in that order. Binding reports a refusal by
 * SQLite, while reading has no failure result and falls back value by value.
 */
#include "runtime/TaskRow.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "runtime/TaskTableSchema.h"

namespace {

// Parameters are numbered from 1, result columns from 0.
int Parameter(TaskColumn column) {
    return column + 1;
}

bool BindInteger(sqlite3_stmt* statement, TaskColumn column, std::int64_t value) {
    return sqlite3_bind_int64(statement, Parameter(column), value) == SQLITE_OK;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the task must stay alive and
// unchanged until the statement has run or its parameters are bound anew.
bool BindText(sqlite3_stmt* statement, TaskColumn column, const std::string& text) {
    return sqlite3_bind_text64(statement, Parameter(column), text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

CDateTime ReadDate(sqlite3_stmt* statement, TaskColumn column) {
    // Before day zero the time of day counts away from zero, so the last second of 1 January 100
    // is the smallest number and forms the lower bound.
    static const double kFirst = CDateTime::FromParts(100, 1, 1, 23, 59, 59).Value();
    static const double kLast = CDateTime::FromParts(9999, 12, 31, 23, 59, 59).Value();
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        const double value = sqlite3_column_double(statement, column);
        if (std::isfinite(value) && value >= kFirst && value <= kLast) return CDateTime(value);
    }
    return CDateTime(0.0, CDateTime::invalid);
}

template <typename Field>
void ReadInteger(sqlite3_stmt* statement, TaskColumn column, Field& field) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    // The range is checked before narrowing; otherwise 300 read into a one-byte field would
    // silently become 44.
    if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max()) {
        return;
    }
    field = static_cast<Field>(value);
}

void ReadText(sqlite3_stmt* statement, TaskColumn column, std::string& field) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, since sqlite3_column_text may convert the value and
    // so change its byte count.
    const int length = sqlite3_column_bytes(statement, column);
    // SQLite also returns null when it runs out of memory; the field then keeps its default.
    if (text != nullptr) field.assign(text, static_cast<std::size_t>(length));
}

// Binds a date as the store keeps it: its day number, or NULL when it has none.
bool BindStoredDate(sqlite3_stmt* statement, int parameter, const CDateTime& time) {
    if (!time.IsValid() || !std::isfinite(time.Value())) {
        return sqlite3_bind_null(statement, parameter) == SQLITE_OK;
    }
    return sqlite3_bind_double(statement, parameter, time.Value()) == SQLITE_OK;
}

}  // namespace

// Parameters skipped here are NULL only on a fresh statement or after sqlite3_clear_bindings,
// because sqlite3_reset keeps earlier bindings. After the first failure the remaining binds are
// skipped.
bool BindTaskRow(sqlite3_stmt* statement, const CZTask& task) {
    bool ok = BindStoredDate(statement, Parameter(kColDTSet), task.DTSet) &&
              BindStoredDate(statement, Parameter(kColDTBegin), task.DTBegin) &&
              BindStoredDate(statement, Parameter(kColDTOverdue), task.DTOverdue);
    if (task.Has(TF_RELATIVE)) {
        ok = ok && BindInteger(statement, kColTimes, task.Times) &&
             BindInteger(statement, kColSpan, task.Span);
    } else {
        ok = ok && BindText(statement, kColExpDT, task.ExpDT) &&
             BindInteger(statement, kColMinutes, task.Minutes);
    }
    if (task.Has(TF_COMMAND)) ok = ok && BindText(statement, kColCMD, task.CMD);
    if (task.Has(TF_CARD)) {
        ok = ok && BindText(statement, kColCardText, task.CardText);
        if (task.Has(TF_CARD_LINK)) ok = ok && BindText(statement, kColCardLink, task.CardLink);
        ok = ok && BindInteger(statement, kColAnimate, task.Animate) &&
             BindInteger(statement, kColAlpha, task.Alpha) &&
             BindInteger(statement, kColAutoClose, task.AutoClose);
    }
    return ok && BindInteger(statement, kColFlags, task.Flags);
}

std::unique_ptr<CZTask> ReadTaskRow(sqlite3_stmt* statement) {
    auto task = std::make_unique<CZTask>();
    // The rowid follows the table's columns 0 to 13, so its index equals the column count.
    task->StoreId = sqlite3_column_int64(statement, kTaskColumnCount);
    task->DTSet = ReadDate(statement, kColDTSet);
    task->DTBegin = ReadDate(statement, kColDTBegin);
    task->DTOverdue = ReadDate(statement, kColDTOverdue);
    // Flags is the last column but is read before the optional ones, because it selects them. If
    // its value does not fit, the new task's default flags make the choice.
    ReadInteger(statement, kColFlags, task->Flags);
    if (task->Has(TF_RELATIVE)) {
        ReadInteger(statement, kColSpan, task->Span);
        ReadInteger(statement, kColTimes, task->Times);
    } else if (task->Has(TF_ABSOLUTE)) {
        ReadText(statement, kColExpDT, task->ExpDT);
        ReadInteger(statement, kColMinutes, task->Minutes);
    }
    if (task->Has(TF_COMMAND)) ReadText(statement, kColCMD, task->CMD);
    if (task->Has(TF_CARD)) {
        ReadText(statement, kColCardText, task->CardText);
        if (task->Has(TF_CARD_LINK)) ReadText(statement, kColCardLink, task->CardLink);
        ReadInteger(statement, kColAnimate, task->Animate);
        ReadInteger(statement, kColAutoClose, task->AutoClose);
        ReadInteger(statement, kColAlpha, task->Alpha);
    }
    return task;
}
