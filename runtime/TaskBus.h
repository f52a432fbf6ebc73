#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "scheduling/CZTask.h"
#include "scheduling/NewTaskFields.h"

// How the running Tockwell appears on the session bus. Both ends take the names, the keys of
// AddTask's fields and the layout of a task from here, so they cannot drift apart.
//
//   AddTask(a{sv} fields) -> task      ListTasks() -> a(task)      RemoveTask(x id)
//   Show()  Hide()  Toggle()           property StorePath: s
namespace TaskBus {

inline constexpr const char* kService = "org.larkmoor.Tockwell";
inline constexpr const char* kPath = "/org/larkmoor/Tockwell";
inline constexpr const char* kInterface = "org.larkmoor.Tockwell";
inline constexpr const char* kErrorInvalidTask = "org.larkmoor.Tockwell.Error.InvalidTask";
inline constexpr const char* kErrorNoSuchTask = "org.larkmoor.Tockwell.Error.NoSuchTask";
inline constexpr const char* kErrorStoreFailed = "org.larkmoor.Tockwell.Error.StoreFailed";

// AddTask's fields: each key with the member it fills. A key left out keeps the dialog's
// default; times are local "YYYY-MM-DD HH:MM:SS" texts.
template <class Fields, class Visit>
void ForEachField(Fields& f, Visit&& visit) {
    visit("relative", f.relative);
    visit("span", f.span);
    visit("times", f.times);
    visit("dateText", f.dateText);
    visit("hourText", f.hourText);
    visit("minutes", f.minutes);
    visit("hasBegin", f.hasBegin);
    visit("begin", f.begin);
    visit("runAtBegin", f.runAtBegin);
    visit("hasEnd", f.hasEnd);
    visit("end", f.end);
    visit("hasCommand", f.hasCommand);
    visit("command", f.command);
    visit("hasCard", f.hasCard);
    visit("oneCard", f.oneCard);
    visit("autoClose", f.autoClose);
    visit("autoCloseSeconds", f.autoCloseSeconds);
    visit("cardText", f.cardText);
}

// A task on the bus: a struct of these members in this order. Times are local texts, empty for
// a time that has none (a task not armed has no next run).
template <class Task, class Visit>
void ForEachTaskMember(Task& t, Visit&& visit) {
    visit(t.StoreId);
    visit(t.DTSet);
    visit(t.DTBegin);
    visit(t.DTOverdue);
    visit(t.DTNext);
    visit(t.Flags);
    visit(t.Span);
    visit(t.Times);
    visit(t.RunCount);
    visit(t.Minutes);
    visit(t.ExpDT);
    visit(t.CMD);
    visit(t.CardText);
    visit(t.CardLink);
    visit(t.Alpha);
    visit(t.Animate);
    visit(t.AutoClose);
    visit(t.Armed);
}

// The D-Bus type code of a member or field of the C++ type T.
template <class T>
constexpr char TypeCode() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) return 'b';
    if constexpr (std::is_same_v<U, std::uint8_t>) return 'y';
    if constexpr (std::is_same_v<U, std::uint16_t>) return 'q';
    if constexpr (std::is_same_v<U, std::int32_t>) return 'i';
    if constexpr (std::is_same_v<U, std::int64_t>) return 'x';
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, CDateTime>) return 's';
}

// "(x...)": the signature of a task.
std::string TaskSignature();
// A time as it travels: its local text, or "" when it has no parts.
std::string TimeText(const CDateTime& t);
// The time a text names; "" gives a null time. False for any other text that is no time.
bool TimeFromText(const std::string& text, CDateTime& t);

}  // namespace TaskBus
