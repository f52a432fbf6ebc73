#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineLoadingInfo;

// The page of one web panel. It shows the address it is given and keeps to it: links the user
// follows open in the desktop's browser, and nothing the page does takes the panel elsewhere or
// opens anything by itself.
// When the address cannot be reached it shows a short notice of ours, sized for the small panel,
// and tries again every minute (a program started with the session often runs before the network
// is up).
class PanelPage : public QWebEnginePage {
    Q_OBJECT
public:
    PanelPage(QWebEngineProfile* profile, QObject* parent);

    // Loads `address` unless it is already shown or on its way.
    void ShowAddress(const QUrl& address);
    // Shows a text of the host's; the panel then keeps to it.
    void ShowHtml(const QString& html);
    // The user clicked or typed in the panel just now.
    void NoteUserAction() { m_sinceUserAction.start(); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void ShowUnreachableNotice();

    QUrl m_address;  // empty while a text of the host's is shown
    bool m_unreachable = false;
    bool m_awaitingCommit = false;  // a load we accepted has not put its page in place yet
    QTimer m_retry;
    QElapsedTimer m_sinceUserAction;
};
