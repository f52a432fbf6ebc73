#pragma once

#include <QString>
#include <QWidget>

#include "webpanel/qt/BrowserLibrary.h"

// The web panel: a rectangle of the main window in which the browser library embeds a view of one
// web page. Until a browser is embedded (or when the library is missing or refuses) the panel is
// an empty rectangle and never calls the library. Window thread only.
class CADCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CADCtrl(QWidget* parent = nullptr,
                     BrowserLibrary& library = BrowserLibrary::Program());
    // Removes the browser while this window and its children still exist.
    ~CADCtrl() override;

    // Loads the library (once for the program) and embeds a browser in this window; true when one
    // is embedded. A panel that already holds a browser keeps it.
    bool AttachBrowser();
    bool IsEmbedded() const { return m_embedded; }

    // Shows the page at `address` (a web or file: address); false when no browser is embedded.
    bool DisplayPage(const QString& address);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void* Window() { return static_cast<QWidget*>(this); }

    BrowserLibrary& m_library;
    bool m_embedded = false;
};
