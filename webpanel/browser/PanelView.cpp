#include "webpanel/browser/PanelView.h"

#include <QChildEvent>

#include "webpanel/browser/PanelPage.h"

PanelView::PanelView(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent), m_page(new PanelPage(profile, this)) {
    setPage(m_page);
    // A panel of tips has no use for back, reload or "view source".
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PanelView::childEvent(QChildEvent* event) {
    QWebEngineView::childEvent(event);
    // The engine draws into a child widget of its own, made when the first page loads; the user's
    // input goes there, not to this view.
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
}

bool PanelView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::TouchEnd:
            m_page->NoteUserAction();
            break;
        default:
            break;
    }
    return QWebEngineView::eventFilter(watched, event);
}
