/*
 * Runs the web panel against fake browser libraries and checks which entry points it calls, with
 * what values and in what order. A test picks a library with UseLibrary, puts a panel in a shown
 * window with MakePanel, then compares g_calls with the calls it expects. Record fills that list
 * from inside the loaded library; it works on globals because the observer is a plain function
 * pointer that carries no context. ForgetLibrary ends a round and has to run before the next
 * library is used.
 */
#include "webpanel/qt/CADCtrl.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "libraries/FakeBrowser.h"

namespace {

struct Call {
    std::string name;
    void* window = nullptr;
    std::wstring text;
    int width = 0;
    int height = 0;
    // At the call, the window was still a whole panel with its children.
    bool panelWhole = false;

    static Call Of(std::string name, void* window, std::wstring text = {}, int width = 0,
                   int height = 0) {
        return {std::move(name), window, std::move(text), width, height};
    }
    // panelWhole is left out on purpose: calls built with Of keep it false, while recorded ones
    // may have it true, and the two must still compare equal.
    bool operator==(const Call& other) const {
        return name == other.name && window == other.window && text == other.text &&
               width == other.width && height == other.height;
    }
    friend std::ostream& operator<<(std::ostream& out, const Call& call) {
        return out << call.name << '(' << call.window << ", \""
                   << QString::fromStdWString(call.text).toStdString() << "\", " << call.width
                   << ", " << call.height << ')';
    }
};

std::vector<Call> g_calls;
// Turns null by itself when the child is destroyed, so Record can ask whether the child still
// exists without touching freed memory.
QPointer<QWidget> g_panelChild;

void Record(const char* call, void* window, const wchar_t* text, int width, int height) {
    // Called from the panel's destructor, the window's dynamic type is still the panel; any later
    // and it would not be.
    const bool whole =
        dynamic_cast<CADCtrl*>(static_cast<QWidget*>(window)) != nullptr && !g_panelChild.isNull();
    // Calls without text, such as Embed and Resize, pass null, which a std::wstring cannot be
    // built from.
    g_calls.push_back({call, window, text ? text : L"", width, height, whole});
}

std::string FakePath(const std::string& name) {
    return std::string(TOCKWELL_BINARY_DIR) + "/test-libraries/lib" + name + ".so";
}

class CADCtrlTest : public ::testing::Test {
protected:
    void TearDown() override { ForgetLibrary(); }

    // The order matters. The window goes first, while the library is still open and observed, so
    // that the panel's last call can be made and heard. The observer is removed before its library
    // is closed, and the list is cleared last to drop what the destruction recorded. A second run,
    // as from TearDown after a test's own call, finds nothing left to do.
    void ForgetLibrary() {
        m_window.reset();
        if (m_observe) m_observe(nullptr);
        if (m_handle) dlclose(m_handle);
        m_observe = nullptr;
        m_handle = nullptr;
        g_calls.clear();
    }

    // A library for the panel to load; a fake one is opened here as well, to hear its calls.
    BrowserLibrary& UseLibrary(const std::string& name) {
        const std::string path = FakePath(name);
        // Opening one file twice in a process gives the same loaded object with one set of
        // globals, so an observer set through this handle also hears calls made through
        // BrowserLibrary. For a missing file the handle stays null and nothing is observed.
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle) {
            m_observe =
                reinterpret_cast<FakeBrowserObserveFunction>(dlsym(m_handle, "FakeBrowserObserve"));
            m_observe(&Record);
        }
        m_library = std::make_unique<BrowserLibrary>(path);
        return *m_library;
    }

    // The main window with the panel in it, shown so that resizes are delivered at once.
    CADCtrl* MakePanel(BrowserLibrary& library) {
        m_window = std::make_unique<QWidget>();
        auto* panel = new CADCtrl(m_window.get(), library);
        // Differs from the 240 by 120 used later, because Qt sends no resize event when the size
        // stays the same.
        panel->setGeometry(10, 10, 200, 100);
        // Stands for the browser's view: a child that the panel's window takes down with it.
        g_panelChild = new QWidget(panel);
        m_window->show();
        return panel;
    }

    std::unique_ptr<QWidget> m_window;

private:
    std::unique_ptr<BrowserLibrary> m_library;
    void* m_handle = nullptr;
    FakeBrowserObserveFunction m_observe = nullptr;
};

TEST_F(CADCtrlTest,
       AttachesOnlyWithACompleteLibraryThatEmbedsAndOnlyThenCallsItOnResizeAndDestroy) {
    struct Case {
        const char* library;
        bool embeds;
        bool embedCalled;
    };
    // The second library is incomplete, so not even Embed may be called. The third is complete but
    // its Embed returns 3: that one call is recorded, yet attaching fails. The last names a file
    // that does not exist.
    const Case cases[] = {
        {"fake_browser", true, true},
        {"fake_browser_without_display_str", false, false},
        {"fake_browser_embed_fails", false, true},
        {"no_such_browser", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        CADCtrl* panel = MakePanel(UseLibrary(c.library));
        void* window = static_cast<QWidget*>(panel);

        EXPECT_EQ(panel->AttachBrowser(), c.embeds);
        EXPECT_EQ(panel->IsEmbedded(), c.embeds);
        std::vector<Call> expected;
        if (c.embedCalled) expected.push_back(Call::Of("Embed", window));
        EXPECT_EQ(g_calls, expected);

        panel->resize(240, 120);
        EXPECT_EQ(panel->DisplayPage(QStringLiteral("file:///opt/tockwell/AD/AD.html")), c.embeds);
        // Closed before the second comparison so that UnEmbed is in the list. Where embedding
        // failed, the resize, the page and the closing must have added nothing.
        m_window.reset();
        if (c.embeds) {
            expected.push_back(Call::Of("Resize", window, {}, 240, 120));
            expected.push_back(Call::Of("DisplayPage", window, L"file:///opt/tockwell/AD/AD.html"));
            expected.push_back(Call::Of("UnEmbed", window));
        }
        EXPECT_EQ(g_calls, expected);
        ForgetLibrary();
    }
}

TEST_F(CADCtrlTest, ClosingTheMainWindowUnembedsWhileThePanelAndItsChildrenStillExist) {
    CADCtrl* panel = MakePanel(UseLibrary("fake_browser"));
    ASSERT_TRUE(panel->AttachBrowser());
    m_window.reset();
    // Embed and UnEmbed. The assertion also keeps back() off an empty list.
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls.back().name, "UnEmbed");
    EXPECT_TRUE(g_calls.back().panelWhole);
}

TEST_F(CADCtrlTest, AttachingAgainKeepsTheOneBrowser) {
    CADCtrl* panel = MakePanel(UseLibrary("fake_browser"));
    ASSERT_TRUE(panel->AttachBrowser());
    ASSERT_TRUE(panel->AttachBrowser());
    // The second attach reports success without another Embed.
    EXPECT_EQ(g_calls.size(), 1u);
}

}  // namespace
