// Entry point of the GUI test programs: a QApplication on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>
#include <QApplication>

#include "controls/qt/FontSetup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
