#include "ui/CTockwellApp.h"

#include <QApplication>
#include <QIcon>

#include <clocale>

#include "controls/qt/FontSetup.h"
#include "ui/CTockwellDlg.h"
#include "webpanel/qt/BrowserLibrary.h"

int CTockwellApp::Run(int argc, char** argv) {
    BrowserLibrary::PrepareProcess();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Larkmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Tockwell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOCKWELL_VERSION));
    // Times are shown in the user's own date-and-time form.
    std::setlocale(LC_ALL, "");
    InstallFontSubstitutions();

    // The hot key hides the window: a hidden dialog must neither end a modal loop nor the
    // application. The program ends when the dialog is finished (a confirmed quit).
    QApplication::setQuitOnLastWindowClosed(false);
    CTockwellDlg dialog;
    if (!dialog.StartedUp()) return 1;
    QObject::connect(&dialog, &QDialog::finished, &app, &QCoreApplication::quit);
    dialog.show();
    app.exec();
    return 0;
}
