#include "controls/qt/CNumberEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

TEST(CheckEdit, AllowedSetKeepsFirstOccurrenceOrder) {
    CCHeckEdit field;
    field.SetAllowedChars(QStringLiteral("aabca"));
    EXPECT_EQ(field.AllowedChars(), QStringLiteral("abc"));
    field.SetAllowedChars(QStringLiteral("zz"));
    EXPECT_EQ(field.AllowedChars(), QStringLiteral("z"));
}

TEST(CheckEdit, TypesOnlyAllowedCharactersAndAlwaysBackspace) {
    CCHeckEdit field;
    field.SetAllowedChars(QStringLiteral("abc"));
    QTest::keyClicks(&field, QStringLiteral("xaYb c!"));
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    // Keys that type nothing keep working.
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), QStringLiteral("b"));
}

TEST(CheckEdit, EnterStillReachesTheDialog) {
    CCHeckEdit field;
    QSignalSpy returned(&field, &QLineEdit::returnPressed);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);
}

class NumberEditTest : public ::testing::Test {
protected:
    // Range as the new-task dialog's minute field, text cleared for typing.
    CNumberEdit& Field(int minimum, int maximum) {
        m_field.SetRange(minimum, maximum);
        m_field.clear();
        return m_field;
    }
    CNumberEdit m_field;
};

TEST_F(NumberEditTest, TypingKeepsToTheCharacterRules) {
    struct Case {
        int minimum;
        int maximum;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {0, 59, "60", "6"},  // 60 is above 59: the 0 goes again
        {0, 59, "59", "59"},    {2, 99999, "100000", "10000"},
        {2, 99999, "-", "-"},                           // a sign into an empty field
        {2, 99999, "+7", "+7"}, {2, 99999, "5-", "5"},  // a sign into a field that holds text
        {2, 99999, "5+", "5"},  {2, 99999, "a b.c,5x;", "5"},  // letters, spaces, punctuation
        {5, 600, "601", "60"},
    };
    for (const Case& c : cases) {
        CNumberEdit& field = Field(c.minimum, c.maximum);
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.text))
            << c.typed << " into " << c.minimum << ".." << c.maximum;
    }
}

TEST_F(NumberEditTest, BackspaceAlwaysWorks) {
    CNumberEdit& field = Field(1, 99999);
    QTest::keyClicks(&field, QStringLiteral("123"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("1"));
}

TEST_F(NumberEditTest, PasteShortcutIsDroppedLikeAnyControlCharacter) {
    CNumberEdit& field = Field(0, 59);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QLineEdit plain;  // shows that the same key pastes in an ordinary field
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plain.text(), QStringLiteral("abc"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QString());
}

TEST_F(NumberEditTest, SetRangeShowsTheMinimumCentred) {
    m_field.SetRange(5, 600);
    EXPECT_EQ(m_field.text(), QStringLiteral("5"));
    EXPECT_EQ(m_field.alignment(), Qt::AlignCenter);
    EXPECT_EQ(m_field.AllowedChars(), QStringLiteral("-+0123456789"));
}

TEST_F(NumberEditTest, GetValueReadsTheLeadingIntegerRaisedToTheMinimum) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 2},  {"0", 2}, {"1", 2},    {"-", 2},         {"-40", 2},
        {"+", 2}, {"2", 2}, {"+15", 15}, {"99999", 99999},
    };
    CNumberEdit& field = Field(2, 99999);
    for (const Case& c : cases) {
        field.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(field.GetValue(), c.value) << '"' << c.text << '"';
    }
    // A negative number too long for an int saturates instead of wrapping around.
    Field(std::numeric_limits<int>::min(), 0).setText(QStringLiteral("-99999999999999"));
    EXPECT_EQ(m_field.GetValue(), std::numeric_limits<int>::min());
}

TEST_F(NumberEditTest, UpAndDownStepAndWrapAround) {
    struct Case {
        const char* start;
        Qt::Key key;
        const char* text;
    };
    const Case cases[] = {
        {"58", Qt::Key_Up, "59"},
        {"59", Qt::Key_Up, "0"},    // above the maximum: the minimum
        {"0", Qt::Key_Down, "59"},  // below the minimum: the maximum
        {"30", Qt::Key_Down, "29"},
        {"", Qt::Key_Up, "1"},  // no number in the field: steps from the last position
    };
    for (const Case& c : cases) {
        CNumberEdit& field = Field(0, 59);
        field.setText(QString::fromLatin1(c.start));
        QTest::keyClick(&field, c.key);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.text)) << "from \"" << c.start << '"';
    }
}

TEST_F(NumberEditTest, TipShowsTheAllowedSetInItsColours) {
    EXPECT_EQ(m_field.Tip(), nullptr);
    m_field.SetRange(0, 59);
    QLabel* tip = m_field.Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QStringLiteral("-+0123456789"));
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xD2));
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_LE(tip->maximumWidth(), 150);

    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), QPoint(100, 100));
    QApplication::sendEvent(&m_field, &rest);
    EXPECT_TRUE(tip->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_field, &leave);
    EXPECT_FALSE(tip->isVisible());
}

}  // namespace
