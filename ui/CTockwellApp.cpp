#include "ui/CTockwellApp.h"

#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>

#include <clocale>
#include <memory>

#include "controls/qt/FontSetup.h"
#include "platform/AutostartEntry.h"
#include "runtime/TaskBus.h"
#include "ui/CTockwellDlg.h"
#include "ui/CTockwellTray.h"
#include "ui/SystemTrayIcon.h"
#include "ui/TockwellBusService.h"
#include "ui/WindowTaskService.h"
#include "webpanel/qt/BrowserLibrary.h"

namespace {

// A session that starts us may start its panel a little later: the tray is looked for again
// every two seconds for a minute before the program settles for running without one.
constexpr int kTrayLookMs = 2000;
constexpr int kTrayLooks = 30;

}  // namespace

int CTockwellApp::Run(int argc, char** argv) {
    BrowserLibrary::PrepareProcess();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Larkmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Tockwell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOCKWELL_VERSION));
    // Lets the desktop match our windows with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(TaskBus::kService));
    // Times are shown in the user's own date-and-time form.
    std::setlocale(LC_ALL, "");
    InstallFontSubstitutions();

    // The hot key hides the window: a hidden dialog must neither end a modal loop nor the
    // application. The program ends when the dialog is finished (a confirmed quit).
    QApplication::setQuitOnLastWindowClosed(false);
    CTockwellDlg dialog;
    if (!dialog.StartedUp()) return 1;
    QObject::connect(&dialog, &QDialog::finished, &app, &QCoreApplication::quit);

    // Without a session bus, or with the name taken, the program runs as before.
    WindowTaskService service(dialog);
    TockwellBusService bus(service);
    bus.Register();

    std::unique_ptr<CTockwellTray> tray;
    int looks = 0;
    QTimer trayLook;
    trayLook.setInterval(kTrayLookMs);
    const auto lookForTray = [&] {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            if (++looks >= kTrayLooks) trayLook.stop();
            return;
        }
        trayLook.stop();
        tray = std::make_unique<CTockwellTray>(dialog, std::make_unique<SystemTrayIcon>(),
                                               AutostartEntry(AutostartEntry::DefaultPath()),
                                               QCoreApplication::applicationFilePath());
    };
    QObject::connect(&trayLook, &QTimer::timeout, lookForTray);
    trayLook.start();
    lookForTray();

    dialog.show();
    app.exec();
    return 0;
}
