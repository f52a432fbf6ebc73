#pragma once

#include <QSystemTrayIcon>

#include "ui/TrayIcon.h"

// The tray icon of the desktop's own system tray.
class SystemTrayIcon final : public TrayIcon {
public:
    void SetToolTip(const QString& text) override { m_icon.setToolTip(text); }
    void Show(const QIcon& icon, QMenu* menu, std::function<void()> onClick) override;

private:
    QSystemTrayIcon m_icon;
};
