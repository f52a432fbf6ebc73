/*
 * Works out the panel's address anew on each call, storing nothing.
 */
#include "webpanel/qt/WebPageAddress.h"

#include <QUrl>

#include "platform/ExecutablePath.h"
#include "platform/qt/AppSettings.h"

QString WebPageAddress() {
    const QString configured = AppSettings().value(QStringLiteral("WebPage")).toString().trimmed();
    // A setting of only spaces counts as unset.
    if (!configured.isEmpty()) return configured;
    const auto executable = ExecutablePath();
    const QString folder = QString::fromStdString(executable ? DirectoryOf(*executable) : "");
    // A non-empty folder must already end in a slash; none is added.
    return QUrl::fromLocalFile(folder + QStringLiteral("AD/AD.html")).toString();
}
