#include "webpanel/qt/CADCtrl.h"

#include <QResizeEvent>

#include <string>

CADCtrl::CADCtrl(QWidget* parent, BrowserLibrary& library) : QWidget(parent), m_library(library) {}

CADCtrl::~CADCtrl() {
    // QWidget's own destructor would delete the browser's view as a child behind the library's
    // back; the library is told first, while the window is still whole.
    if (m_embedded) m_library.Api().unEmbed(Window());
}

bool CADCtrl::AttachBrowser() {
    if (m_embedded) return true;
    if (!m_library.Load()) return false;
    if (m_library.Api().embed(Window()) != 0) return false;
    m_embedded = true;
    return true;
}

bool CADCtrl::DisplayPage(const QString& address) {
    if (!m_embedded) return false;
    const std::wstring text = address.toStdWString();
    m_library.Api().displayPage(Window(), text.c_str());
    return true;
}

void CADCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_embedded) m_library.Api().resize(Window(), event->size().width(), event->size().height());
}
