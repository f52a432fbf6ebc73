#pragma once

#include <cstddef>
#include <string>

#include "scheduling/CDateTime.h"

// The values of the new-task dialog's controls, as the checks that build a task read them.
// Number fields hold what the dialog's number edits give (GetValue: raised to their minimum).
struct NewTaskFields {
    bool relative = true;      // "相对时间" chosen (else "绝对时间")
    int span = 2;              // "间隔秒", relative
    int times = 1;             // "执行次", relative
    std::string dateText;      // "日期", absolute: date expression as typed, may be empty
    std::string hourText;      // "小时", absolute: hour expression as typed
    int minutes = 0;           // "分钟", absolute
    bool hasBegin = false;     // "开始于"
    CDateTime begin;           // the begin picker
    bool runAtBegin = false;   // "在开始时间执行一次任务"
    bool hasEnd = false;       // "结束于"
    CDateTime end;             // the end picker
    bool hasCommand = false;   // "命令或文件或网址,参数使用\" \"括起"
    std::string command;       // the command field
    bool hasCard = false;      // "卡片提示"
    bool oneCard = false;      // "只显示一个卡片"
    bool autoClose = false;    // "自动关闭(秒)"
    int autoCloseSeconds = 5;  // the seconds next to it
    std::string cardText;      // the card text, taken untrimmed
};

// Ranges of the dialog's number fields.
inline constexpr int kSpanMin = 2;
inline constexpr int kSpanMax = 99999;
inline constexpr int kTimesMin = 1;
inline constexpr int kTimesMax = 99999;
inline constexpr int kMinutesMin = 0;
inline constexpr int kMinutesMax = 59;
inline constexpr int kAutoCloseMin = 5;
inline constexpr int kAutoCloseMax = 600;
// The store keeps at most this many characters of ExpDT.
inline constexpr std::size_t kMaxExpressionLength = 255;
