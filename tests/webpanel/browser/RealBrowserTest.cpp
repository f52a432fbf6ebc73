// The real browser library on Qt WebEngine, loaded from beside this test program as the program
// loads it from beside itself. WebEngine needs a display: ctest runs this under xvfb-run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QHash>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/qt/DialogUnits.h"
#include "controls/qt/FontSetup.h"
#include "webpanel/qt/BrowserLibrary.h"
#include "webpanel/qt/CADCtrl.h"
#include "webpanel/qt/WebPageAddress.h"

namespace {

// Generous: the engine's first start on a loaded 2-core machine takes seconds.
constexpr int kLimitMs = 60000;

// Stands in for the user's browser: receives what the panel hands to the desktop.
class DesktopBrowser : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> m_opened;

public slots:
    void Open(const QUrl& url) { m_opened.push_back(url.toString().toStdString()); }
};

// A web server on the loopback with one rule: /moved is redirected to /here, which is a page.
class RedirectingServer : public QTcpServer {
public:
    RedirectingServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { Answer(socket); });
            }
        });
    }

    QString Address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    static void Answer(QTcpSocket* socket) {
        QByteArray& request = s_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray page = "<title>here</title>";
        socket->write(request.startsWith("GET /moved ")
                          ? QByteArray("HTTP/1.1 302 Found\r\nLocation: /here\r\n"
                                       "Content-Length: 0\r\nConnection: close\r\n\r\n")
                          : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" +
                                page);
        s_requests.remove(socket);
        socket->disconnectFromHost();
    }

    static inline QHash<QTcpSocket*, QByteArray> s_requests;
};

class RealBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_desktop, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "Open");
        m_window = std::make_unique<QWidget>();
        m_panel = new CADCtrl(m_window.get());
        // The panel's size in the main window.
        const DialogUnits units(DialogFont(9));
        m_panel->setGeometry(0, 0, units.X(134), units.Y(62));
        m_window->resize(m_panel->size() + QSize(20, 20));
        m_window->show();
        ASSERT_TRUE(m_panel->AttachBrowser()) << BrowserLibrary::Program().Failure();
        m_view = m_panel->findChild<QWebEngineView*>();
        ASSERT_NE(m_view, nullptr);
        m_loaded = std::make_unique<QSignalSpy>(m_view->page(), &QWebEnginePage::loadFinished);
    }

    void TearDown() override {
        m_window.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    bool WaitForLoad() {
        return QTest::qWaitFor([&] { return !m_loaded->isEmpty(); }, kLimitMs) &&
               m_loaded->takeFirst().value(0).toBool();
    }

    // The result of a script run in the page; invalid when it took longer than the limit.
    QVariant Run(const QString& script) {
        auto result = std::make_shared<std::optional<QVariant>>();
        m_view->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
        (void)QTest::qWaitFor([&] { return result->has_value(); }, kLimitMs);
        return result->value_or(QVariant());
    }

    QString BodyText() {
        return Run(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    }

    // Clicks the element with `id` with the mouse, as a user would.
    void Click(const QString& id) {
        const QVariantList box = Run(QStringLiteral("(() => { const r = document.getElementById("
                                                    "'%1').getBoundingClientRect(); return "
                                                    "[r.x + r.width / 2, r.y + r.height / 2]; })()")
                                         .arg(id))
                                     .toList();
        ASSERT_EQ(box.size(), 2) << id.toStdString();
        const QPoint at(box[0].toInt(), box[1].toInt());
        QTest::mouseClick(m_view->focusProxy(), Qt::LeftButton, {}, at);
    }

    void ShowHtml(const std::wstring& html) {
        BrowserLibrary::Program().Api().displayHtml(static_cast<QWidget*>(m_panel), html.c_str());
    }

    DesktopBrowser m_desktop;
    std::unique_ptr<QWidget> m_window;
    CADCtrl* m_panel = nullptr;
    QWebEngineView* m_view = nullptr;
    std::unique_ptr<QSignalSpy> m_loaded;
};

TEST_F(RealBrowserTest, OurPageLoadsWithEveryTipWholeAtThePanelsSizeAndTheViewFollowsResizes) {
    EXPECT_EQ(m_view->size(), m_panel->size());
    m_panel->DisplayPage(WebPageAddress());
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(m_view->title(), QStringLiteral("Tockwell 小提示"));
    // The page's own script picked a tip: the count reads "n/total".
    EXPECT_TRUE(Run(QStringLiteral("document.getElementById('count').textContent"))
                    .toString()
                    .contains(QLatin1Char('/')));
    // No tip is cut off: the tips that do not fit, by number.
    EXPECT_EQ(Run(QStringLiteral("tips.map((_, i) => i).filter(i => { showTip(i); return "
                                 "tip.scrollHeight > tip.clientHeight + 1 || "
                                 "tip.scrollWidth > tip.clientWidth + 1; }).join(' ')"))
                  .toString()
                  .toStdString(),
              "");

    m_panel->resize(300, 150);
    EXPECT_EQ(m_view->size(), QSize(300, 150));
}

TEST_F(RealBrowserTest, LinksOpenInTheDesktopsBrowserAndThePanelKeepsItsPage) {
    ShowHtml(
        LR"(<body style="margin:0">
            <a id="plain" href="https://example.org/plain">plain</a><br>
            <a id="tab" href="https://example.org/tab" target="_blank">tab</a><br>
            <a id="local" href="file:///etc/hostname">local</a><br>
            <a id="script" href="#" onclick="location.href='https://example.org/click'">click</a>
            </body>)");
    ASSERT_TRUE(WaitForLoad());

    // Before any click of the user's, the page goes nowhere, not even to the desktop.
    bool refused = false;
    QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, &m_desktop,
                     [&](const QWebEngineLoadingInfo& info) {
                         refused |= info.url() == QUrl("https://example.org/unasked") &&
                                    info.status() == QWebEngineLoadingInfo::LoadStoppedStatus;
                     });
    Run(QStringLiteral("location.href = 'https://example.org/unasked'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused; }, kLimitMs));
    Click(QStringLiteral("plain"));
    Click(QStringLiteral("tab"));
    Click(QStringLiteral("local"));   // the desktop could run what a local file or scheme names
    Click(QStringLiteral("script"));  // a click the page turns into an address is a link too
    // The last click is a plain link again: once it has arrived, every earlier one has too.
    Click(QStringLiteral("plain"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_desktop.m_opened.size() >= 4; }, kLimitMs));
    EXPECT_EQ(m_desktop.m_opened,
              (std::vector<std::string>{"https://example.org/plain", "https://example.org/tab",
                                        "https://example.org/click", "https://example.org/plain"}));
    EXPECT_EQ(m_view->url().scheme(), QStringLiteral("data"));
    EXPECT_EQ(Run(QStringLiteral("document.getElementById('plain') !== null")), QVariant(true));
}

TEST_F(RealBrowserTest, ThePageCannotTakeThePanelElsewhereByItself) {
    // How the engine ended each load, by address.
    std::map<std::string, QWebEngineLoadingInfo::LoadStatus> ended;
    QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, &m_desktop,
                     [&](const QWebEngineLoadingInfo& info) {
                         if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                             ended[info.url().toString().toStdString()] = info.status();
                     });
    const struct {
        const wchar_t* html;
        std::string target;
    } cases[] = {
        {LR"(<meta http-equiv="refresh" content="0; url=https://example.org/refresh">)",
         "https://example.org/refresh"},
        // The engine reports this one as a redirect, like a server's.
        {LR"(<script>location.replace("https://example.org/replace")</script>)",
         "https://example.org/replace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ShowHtml(c.html);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count(c.target) == 1; }, kLimitMs));
        EXPECT_EQ(ended[c.target], QWebEngineLoadingInfo::LoadStoppedStatus);
        EXPECT_EQ(m_view->url().scheme(), QStringLiteral("data"));
    }
    EXPECT_TRUE(m_desktop.m_opened.empty());
}

TEST_F(RealBrowserTest, TheServersRedirectOfTheAddressIsFollowed) {
    RedirectingServer server;
    m_panel->DisplayPage(server.Address(QStringLiteral("/moved")));
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(m_view->url().path(), QStringLiteral("/here"));
    EXPECT_EQ(m_view->title(), QStringLiteral("here"));
}

TEST_F(RealBrowserTest, AnAddressThatCannotBeReachedShowsOurNoticeAtThePanelsSize) {
    // .invalid never resolves, on any network.
    m_panel->DisplayPage(QStringLiteral("http://tips.example.invalid/AD/AD.html"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BodyText().contains(QStringLiteral("网页暂时无法打开")); }, kLimitMs));
    EXPECT_TRUE(BodyText().contains(QStringLiteral("tips.example.invalid")));
    // Nothing of it is cut off: the notice fits the panel without scrolling.
    EXPECT_EQ(Run(QStringLiteral("document.documentElement.scrollHeight <= innerHeight && "
                                 "document.documentElement.scrollWidth <= innerWidth")),
              QVariant(true));
}

}  // namespace

int main(int argc, char** argv) {
    // Never the user's own settings: the default page is the one under test.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    BrowserLibrary::PrepareProcess();
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "RealBrowserTest.moc"
