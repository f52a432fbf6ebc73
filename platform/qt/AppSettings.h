#pragma once

#include <QSettings>

// The per-user settings of Tockwell (~/.config/Larkmoor/Tockwell.conf): the few addresses the
// windows show. The program writes nothing there itself.
inline QSettings AppSettings() {
    return QSettings(QStringLiteral("Larkmoor"), QStringLiteral("Tockwell"));
}
