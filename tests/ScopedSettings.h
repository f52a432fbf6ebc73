#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

// Gives the process settings of its own, in an empty temporary folder, for the life of the
// object, so tests neither read nor write the user's real ones. QSettings keeps the folder it
// found first for the life of the process, so it is told directly as well as through
// XDG_CONFIG_HOME.
class ScopedSettings {
public:
    ScopedSettings() {
        m_hadPrevious = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        Point(m_folder.path());
    }
    ~ScopedSettings() {
        if (m_hadPrevious) {
            qputenv("XDG_CONFIG_HOME", m_previous);
            Point(QString::fromLocal8Bit(m_previous));
        } else {
            qunsetenv("XDG_CONFIG_HOME");
            Point(QDir::homePath() + QStringLiteral("/.config"));
        }
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    static void Point(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
