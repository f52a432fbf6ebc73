#include "webpanel/qt/BrowserLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>

#include <filesystem>
#include <utility>

#include "platform/ExecutablePath.h"

namespace {

// Looks `name` up into `function`; when the library lacks it, names it in `missing`.
template <typename Function>
bool LookUp(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) missing = name;
    return function != nullptr;
}

}  // namespace

BrowserLibrary::BrowserLibrary(std::string path) : m_path(std::move(path)) {}

BrowserLibrary& BrowserLibrary::Program() {
    static BrowserLibrary library(PathBesideProgram());
    return library;
}

std::string BrowserLibrary::PathBesideProgram() {
    const auto executable = ExecutablePath();
    return (executable ? DirectoryOf(*executable) : std::string()) + kBrowserLibraryFileName;
}

void BrowserLibrary::PrepareProcess() {
    std::error_code error;
    if (!std::filesystem::exists(PathBesideProgram(), error)) return;
    // The engine is loaded after the application object exists, as a plugin would be, and then
    // needs OpenGL contexts that share with the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium refuses to start its sandbox as root, which is how CI and our build machines run
    // the program, and the panel would stay empty there. Only root goes without it; every other
    // user keeps the sandbox. Set here, while the process has one thread: setenv is not safe
    // against the timer threads reading the environment later.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool BrowserLibrary::Load() {
    if (m_state != State::NotTried) return m_state == State::Loaded;
    m_state = State::Refused;
    // Never unmapped: WebEngine's threads and exit handlers outlive any point we could pick.
    void* handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        const char* reason = dlerror();
        m_failure = reason ? reason : "cannot load " + m_path;
        return false;
    }
    // A library without all five is not one of ours, even where the panel never calls the
    // function it lacks.
    Functions found;
    std::string missing;
    const bool complete = LookUp(handle, "EmbedBrowserObject", found.embed, missing) &&
                          LookUp(handle, "UnEmbedBrowserObject", found.unEmbed, missing) &&
                          LookUp(handle, "DisplayHTMLPage", found.displayPage, missing) &&
                          LookUp(handle, "DisplayHTMLStr", found.displayHtml, missing) &&
                          LookUp(handle, "ResizeBrowser", found.resize, missing);
    if (!complete) {
        m_failure = m_path + " lacks " + missing;
        dlclose(handle);
        return false;
    }
    m_functions = found;
    m_state = State::Loaded;
    return true;
}
