#include "webpanel/qt/BrowserLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QOpenGLContext>

#include <filesystem>
#include <utility>

#include "platform/ExecutablePath.h"

// Qt's own setter of the global share context, the one QGuiApplication calls at start-up for
// Qt::AA_ShareOpenGLContexts: exported by QtGui, declared only in its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// WebEngine draws through OpenGL contexts that share with one global context. Qt makes that
// context while the application starts, but only when asked before the application exists, and
// making it loads the whole GL stack (under Xvfb the software renderer: about 50 MB and half a
// second before the window shows), even in a session where the panel never loads. So the same
// context is made here instead, once the window is up and just before the engine loads, which is
// when the engine looks for it. Where no GL context can be made, the engine draws in software.
void ShareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext() != nullptr) return;
    // Code that asks whether contexts are shared gets the answer it would have had from the start.
    // Qt warns that the attribute comes late; its one effect at start-up, the context, follows.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
    auto* context = new QOpenGLContext(qApp);
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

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
    // Chromium refuses to start its sandbox as root, which is how CI and our build machines run
    // the program, and the panel would stay empty there. Only root goes without it; every other
    // user keeps the sandbox. Set here, while the process has one thread: setenv is not safe
    // against the timer threads reading the environment later.
    std::error_code error;
    if (geteuid() == 0 && std::filesystem::exists(PathBesideProgram(), error))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool BrowserLibrary::Load() {
    if (m_state != State::NotTried) return m_state == State::Loaded;
    m_state = State::Refused;
    // A program without its library must not pay for the GL stack.
    std::error_code error;
    if (!std::filesystem::exists(m_path, error)) {
        m_failure = m_path + ": no such file";
        return false;
    }
    ShareOpenGLContexts();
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
