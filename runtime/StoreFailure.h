#pragma once

// Why a store operation returned false, in a form the window can show the user.
enum class StoreFailure {
    None,
    NotOpen,               // no database open: Load has not run or has failed
    CannotCreate,          // the file or its folders could not be created
    CannotOpen,            // the file exists but cannot be opened (permissions, I/O)
    HeldByAnotherProcess,  // a running Tockwell (or another program) holds the store
    NotATaskStore,         // the file is not our task store; it was left untouched
    ReadFailed,
    WriteFailed,
};

// A short Chinese sentence for the user.
const char* StoreFailureText(StoreFailure failure);
