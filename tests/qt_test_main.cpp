// Entry point of the GUI test programs: a QApplication on the offscreen platform, then GoogleTest.
// The offscreen platform gets three screens side by side, at pixel ratios 1, 1.25 and 1.5 (the
// first is the primary one), so a test can show a widget at a fractional ratio (RatioScreens.h).
#include <gtest/gtest.h>
#include <QApplication>

#include "controls/qt/FontSetup.h"

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" TOCKWELL_TEST_DATA "/offscreen-screens.json");
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
