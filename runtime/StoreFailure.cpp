/*
 * Maps each store failure to a fixed sentence; the texts are string literals, so the caller never
 * frees them.
 */
#include "runtime/StoreFailure.h"

const char* StoreFailureText(StoreFailure failure) {
    switch (failure) {
        case StoreFailure::None:
            return "";
        case StoreFailure::NotOpen:
            return "任务数据库没有打开";
        case StoreFailure::CannotCreate:
            return "无法创建任务数据库文件";
        case StoreFailure::CannotOpen:
            return "无法打开任务数据库文件";
        case StoreFailure::HeldByAnotherProcess:
            return "任务数据库正被另一个程序使用";
        case StoreFailure::NotATaskStore:
            return "这个文件不是任务数据库，程序没有改动它";
        case StoreFailure::ReadFailed:
            return "读取任务数据库时出错";
        case StoreFailure::WriteFailed:
            return "写入任务数据库时出错";
    }
    // Reached only by a value outside the enumeration; without a default label, compilers can warn
    // about an unhandled enumerator.
    return "";
}
