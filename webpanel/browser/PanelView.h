#pragma once

#include <QWebEngineView>

class PanelPage;
class QWebEngineProfile;

// The view of one web panel, showing a PanelPage. It tells its page when the user clicks or types
// in it: the engine reports a page's own jump to another address as a followed link, and only the
// user's own clicks may send an address to the desktop's browser.
class PanelView : public QWebEngineView {
    Q_OBJECT
public:
    PanelView(QWebEngineProfile* profile, QWidget* parent);

    PanelPage* Page() const { return m_page; }

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelPage* m_page;
};
