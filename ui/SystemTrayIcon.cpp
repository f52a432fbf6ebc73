/*
 * Sets up the desktop's tray icon, then shows it.
 */
#include "ui/SystemTrayIcon.h"

void SystemTrayIcon::Show(const QIcon& icon, QMenu* menu, std::function<void()> onClick) {
    m_icon.setIcon(icon);
    m_icon.setContextMenu(menu);
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_icon,
                     [onClick = std::move(onClick)](QSystemTrayIcon::ActivationReason reason) {
                         // Double clicks, middle clicks and menu requests raise activated too;
                         // they are ignored here.
                         if (reason == QSystemTrayIcon::Trigger) onClick();
                     });
    m_icon.show();
}
