#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/AutostartEntry.h"

class CTockwellDlg;
class QAction;
class QMenu;
class TrayIcon;

// The program in the system tray: the icon with the task counts as its tooltip, a click that
// shows or hides the window as the hot key does, and a menu of the window's commands and the
// start with the session. Lives on the window thread, shorter than the window.
class CTockwellTray : public QObject {
    Q_OBJECT
public:
    // program: the file the autostart entry starts.
    CTockwellTray(CTockwellDlg& window, std::unique_ptr<TrayIcon> icon, AutostartEntry autostart,
                  QString program);
    ~CTockwellTray() override;

    QMenu* Menu() const { return m_menu.get(); }
    QAction* AutostartAction() const { return m_autostart; }

private:
    // Runs a command that opens a modal window, unless one is open already: then that one comes
    // forward, so the window never has two modal loops of ours stacked.
    void WhenNoModalWindow(const std::function<void()>& command);
    void OnAutostartTriggered(bool on);

    CTockwellDlg& m_window;
    std::unique_ptr<TrayIcon> m_icon;
    std::unique_ptr<QMenu> m_menu;
    QAction* m_autostart = nullptr;
    AutostartEntry m_entry;
    QString m_program;
};
