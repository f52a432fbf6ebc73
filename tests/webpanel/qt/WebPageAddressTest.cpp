/*
 * Checks that the page address comes from the WebPage setting when that holds text, and is
 * otherwise the page beside the program. XDG_CONFIG_HOME points at a temporary directory during
 * each test and is put back afterwards.
 */
#include "webpanel/qt/WebPageAddress.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/qt/AppSettings.h"

namespace {

// Settings of our own, never the user's.
class WebPageAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = qgetenv("XDG_CONFIG_HOME");
        // An unset variable and an empty one both read as an empty array; this flag lets TearDown
        // tell them apart.
        m_hadPrevious = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void TearDown() override {
        if (m_hadPrevious) {
            qputenv("XDG_CONFIG_HOME", m_previous);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QTemporaryDir m_config;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

TEST_F(WebPageAddressTest, IsTheSettingWhenSetAndOurOwnPageBesideTheProgramOtherwise) {
    const QString ours = QStringLiteral("file://") +
                         QDir(QStringLiteral(TOCKWELL_BINARY_DIR)).canonicalPath() +
                         QStringLiteral("/AD/AD.html");
    EXPECT_EQ(WebPageAddress(), ours);

    // The blanks around the address must be trimmed off.
    AppSettings().setValue(QStringLiteral("WebPage"),
                           QStringLiteral(" https://tips.example/AD/AD.html "));
    EXPECT_EQ(WebPageAddress(), QStringLiteral("https://tips.example/AD/AD.html"));

    // An empty setting counts as none.
    AppSettings().setValue(QStringLiteral("WebPage"), QString());
    EXPECT_EQ(WebPageAddress(), ours);
}

}  // namespace
