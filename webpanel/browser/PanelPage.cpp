#include "webpanel/browser/PanelPage.h"

#include <QDesktopServices>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>

namespace {

constexpr int kRetryMilliseconds = 60 * 1000;
// A click turns into a navigation within milliseconds; a page that jumps later did so by itself.
constexpr int kUserActionMilliseconds = 2000;

// The only kinds of address handed to the desktop: a page may link to anything, and a local file
// or a custom scheme opened by the desktop could run something.
void OpenOutside(const QUrl& url) {
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

bool SameAddress(const QUrl& a, const QUrl& b) {
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

// Catches what a link with a target (or a page's own window) would open: the first address it is
// sent to goes to the desktop's browser, and the page goes away.
class OutsideLinkPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        OpenOutside(url);
        deleteLater();
        return false;
    }
};

}  // namespace

PanelPage::PanelPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (!m_unreachable) return;
        m_unreachable = false;
        load(m_address);
    });
    connect(this, &QWebEnginePage::loadingChanged, this, &PanelPage::OnLoadingChanged);
    // The address shown changes when a navigation commits, after any redirects of the server.
    connect(this, &QWebEnginePage::urlChanged, this, [this] { m_awaitingCommit = false; });
    // The panel never asks for the camera, the position or notifications on anyone's behalf.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

void PanelPage::ShowAddress(const QUrl& address) {
    if (SameAddress(address, m_address) && !m_unreachable) return;
    m_address = address;
    m_unreachable = false;
    m_retry.stop();
    load(address);
}

void PanelPage::ShowHtml(const QString& html) {
    m_address = QUrl();
    m_unreachable = false;
    m_retry.stop();
    setHtml(html);
}

bool PanelPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Frames inside the page are the page's business; they do not take the panel anywhere.
    if (!isMainFrame) return true;
    // Our own loads (a text of the host's included), and the page at our address reloading or
    // moving to an anchor.
    if (type == NavigationTypeTyped || (!m_address.isEmpty() && SameAddress(url, m_address))) {
        m_awaitingCommit = true;
        return true;
    }
    // The engine reports a server's redirect (http to https, say) and a page's own jump while it
    // loads alike; only the server's comes before the page has arrived.
    if (type == NavigationTypeRedirect) return m_awaitingCommit;
    const bool userAsked =
        m_sinceUserAction.isValid() && m_sinceUserAction.elapsed() < kUserActionMilliseconds;
    if (type == NavigationTypeLinkClicked && userAsked) OpenOutside(url);
    return false;
}

QWebEnginePage* PanelPage::createWindow(WebWindowType) {
    return new OutsideLinkPage(profile(), this);
}

void PanelPage::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
    m_awaitingCommit = false;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !m_address.isEmpty())
        ShowUnreachableNotice();
}

void PanelPage::ShowUnreachableNotice() {
    m_unreachable = true;
    const QString where =
        (m_address.host().isEmpty() ? m_address.toString() : m_address.host()).toHtmlEscaped();
    setHtml(QStringLiteral(
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                "html,body{margin:0;height:100%;overflow:hidden;background:#f5f8fc;"
                "color:#3b4a5a;font-family:'WenQuanYi Micro Hei','Noto Sans CJK SC',sans-serif}"
                "body{display:flex;flex-direction:column;justify-content:center;"
                "align-items:center;text-align:center;padding:0 8px;box-sizing:border-box;"
                "border-left:3px solid #b8c2cc}"
                "b{font-size:13px;font-weight:normal}"
                "p{margin:4px 0 0;font-size:11px;color:#7a8794;max-width:100%;"
                "overflow:hidden;text-overflow:ellipsis;white-space:nowrap}"
                "</style></head><body><b>网页暂时无法打开</b><p>%1</p><p>稍后会自动重试</p>"
                "</body></html>")
                .arg(where));
    m_retry.start();
}
