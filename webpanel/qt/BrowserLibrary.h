#pragma once

#include <string>

#include "webpanel/BrowserApi.h"

// The browser library that web panels drive, loaded with dlopen so that the program builds and
// runs without it (the panel then stays empty). Everything here runs on the window thread.
//
// Loading is tried once per object and its outcome kept: the library will not appear or change
// while the program runs, and the panel asks again at every resize. A library that loaded stays
// loaded until the process ends, because Qt WebEngine cannot be unloaded.
class BrowserLibrary {
public:
    struct Functions {
        BrowserEmbedFunction embed = nullptr;
        BrowserUnEmbedFunction unEmbed = nullptr;
        BrowserDisplayPageFunction displayPage = nullptr;
        BrowserDisplayHtmlFunction displayHtml = nullptr;
        BrowserResizeFunction resize = nullptr;
    };

    explicit BrowserLibrary(std::string path);
    BrowserLibrary(const BrowserLibrary&) = delete;
    BrowserLibrary& operator=(const BrowserLibrary&) = delete;

    // The library beside the program's executable, shared by every panel of the program.
    static BrowserLibrary& Program();
    static std::string PathBesideProgram();

    // Call first thing in main, before any thread starts: when the program's library is present,
    // sets up the environment the browser engine reads when it starts.
    static void PrepareProcess();

    // Opens the library and looks up its five functions in their fixed order, the first time;
    // false when the file cannot be loaded or lacks any of them.
    bool Load();
    // Why Load failed, for the developer; empty when it did not.
    const std::string& Failure() const { return m_failure; }

    // All set once Load succeeded, all null before.
    const Functions& Api() const { return m_functions; }

private:
    enum class State { NotTried, Loaded, Refused };

    std::string m_path;
    State m_state = State::NotTried;
    std::string m_failure;
    Functions m_functions;
};
