#pragma once

#include <functional>

class QIcon;
class QMenu;
class QString;

// The program's icon in the desktop's system tray. The program shows a QSystemTrayIcon
// (SystemTrayIcon); tests put a recording one in its place.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual void SetToolTip(const QString& text) = 0;
    // Shows the icon; the menu opens on a right click, onClick runs on a plain click.
    virtual void Show(const QIcon& icon, QMenu* menu, std::function<void()> onClick) = 0;
};
