// The browser library's entry points, on Qt WebEngine: one page view per window it is given.
// Everything runs on the window thread of the program that loaded us.
#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

#include "webpanel/BrowserApi.h"
#include "webpanel/browser/PanelPage.h"
#include "webpanel/browser/PanelView.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;

// One profile for every panel, kept in memory only: the panel writes no cookies, cache or
// history into the user's home.
QWebEngineProfile* PanelProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (profile) return profile;
    // The engine's start-up report is for its own developers, not for our users' terminals.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    profile = new QWebEngineProfile(qApp);
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    return profile;
}

std::unordered_map<void*, QPointer<PanelView>>& Views() {
    static std::unordered_map<void*, QPointer<PanelView>> views;
    return views;
}

// The view embedded in `window`; null when there is none (or it went with its window).
PanelView* ViewOf(void* window) {
    auto& views = Views();
    const auto found = views.find(window);
    if (found == views.end()) return nullptr;
    if (!found->second) {
        views.erase(found);
        return nullptr;
    }
    return found->second;
}

PanelPage* PageOf(void* window) {
    PanelView* view = ViewOf(window);
    return view ? view->Page() : nullptr;
}

}  // namespace

int EmbedBrowserObject(void* window) {
    if (window == nullptr || qApp == nullptr) return kFailed;
    if (ViewOf(window)) return kDone;
    auto* host = static_cast<QWidget*>(window);
    auto* view = new PanelView(PanelProfile(), host);
    view->setGeometry(host->rect());
    view->show();
    Views()[window] = view;
    return kDone;
}

int UnEmbedBrowserObject(void* window) {
    PanelView* view = ViewOf(window);
    if (view == nullptr) return kFailed;
    Views().erase(window);
    delete view;
    return kDone;
}

int DisplayHTMLPage(void* window, const wchar_t* address) {
    PanelPage* page = PageOf(window);
    if (page == nullptr || address == nullptr) return kFailed;
    const QUrl url = QUrl::fromUserInput(QString::fromWCharArray(address));
    if (!url.isValid()) return kFailed;
    page->ShowAddress(url);
    return kDone;
}

int DisplayHTMLStr(void* window, const wchar_t* html) {
    PanelPage* page = PageOf(window);
    if (page == nullptr || html == nullptr) return kFailed;
    page->ShowHtml(QString::fromWCharArray(html));
    return kDone;
}

int ResizeBrowser(void* window, int width, int height) {
    PanelView* view = ViewOf(window);
    if (view == nullptr) return kFailed;
    view->resize(std::max(width, 0), std::max(height, 0));
    return kDone;
}
