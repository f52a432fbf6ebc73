/*
 * Checks two line edits that restrict their input: one to a set of allowed characters, the other
 * to signed whole numbers within a range. Text is sent in by simulated keys, the clipboard, drop
 * events and input method commits, and the resulting field text is compared with tables of cases.
 * The number field is shared by a fixture whose Field() sets the range and empties the text before
 * each case. Typing enforces only the maximum, and the minimum comes in when the value is read.
 * Stepping with the arrow keys and the tooltip are covered as well.
 */
#include "controls/qt/CNumberEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

TEST(CheckEdit, AllowedSetKeepsFirstOccurrenceOrder) {
    CCHeckEdit field;
    // Read from left to right, a character already taken is skipped: a, b and c are kept, the
    // second and third a are not. The second call shows that a new set replaces the old one.
    field.SetAllowedChars(QStringLiteral("aabca"));
    EXPECT_EQ(field.AllowedChars(), QStringLiteral("abc"));
    field.SetAllowedChars(QStringLiteral("zz"));
    EXPECT_EQ(field.AllowedChars(), QStringLiteral("z"));
}

TEST(CheckEdit, TypesOnlyAllowedCharactersAndAlwaysBackspace) {
    CCHeckEdit field;
    field.SetAllowedChars(QStringLiteral("abc"));
    // Of these seven keys only a, b and c are in the set. The x, the capital Y, the blank and the
    // exclamation mark are dropped one by one without stopping the rest.
    QTest::keyClicks(&field, QStringLiteral("xaYb c!"));
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    // Keys that type nothing keep working.
    QTest::keyClick(&field, Qt::Key_Home);
    // With the cursor at the front, Delete removes the a and leaves "b", although it is not an
    // allowed character.
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), QStringLiteral("b"));
}

TEST(CheckEdit, EnterStillReachesTheDialog) {
    CCHeckEdit field;
    QSignalSpy returned(&field, &QLineEdit::returnPressed);
    // Return does carry a control character, but the filter must let it through or a dialog's
    // default button would stop responding.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);
}

class NumberEditTest : public ::testing::Test {
protected:
    // Range as the new-task dialog's minute field, text cleared for typing.
    CNumberEdit& Field(int minimum, int maximum) {
        m_field.SetRange(minimum, maximum);
        // SetRange writes the minimum into the field, so the text has to be cleared after it, not
        // before.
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
    // Each key is judged by the text it would produce. For 2..99999, "10000" is accepted and the
    // sixth digit would make 100000, so it is dropped. Values below the minimum pass, as the 1
    // that starts "100000" does, because more digits may follow.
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
    // Proves that the clipboard and the shortcut work here. Without it, an empty number field
    // would show nothing.
    ASSERT_EQ(plain.text(), QStringLiteral("abc"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QString());
}

// Text that arrives whole, not key by key: the context menu's Paste, drag and drop, and an
// input method's commit.
void Paste(QLineEdit& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field.paste();
}
void Drop(QLineEdit& field, const QString& text) {
    QMimeData data;
    data.setText(text);
    // A point near the right edge lies behind the existing text, so the dropped text is added at
    // the end, as with the other two ways.
    const QPointF end(field.width() - 2, field.height() / 2);
    // As in a real drag, the field first sees the drag enter and then receives the drop.
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
}
void Commit(QLineEdit& field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&field, &commit);
}

TEST_F(NumberEditTest, PastedDroppedAndComposedTextKeepsToTheRules) {
    struct Case {
        int minimum;
        int maximum;
        const char* before;
        const char* arriving;
        const char* after;
    };
    // Two rules differ. A forbidden character rejects the whole arrival: "x7" after "5" leaves
    // "5", although 57 would fit into 0..59. Text that is merely too large is cut where typing
    // would have stopped: "75" gives "7" because 75 exceeds 59, and "99999" into 5..600 gives "99"
    // because 999 exceeds 600.
    const Case cases[] = {
        {0, 59, "", "abc", ""},       {0, 59, "5", "x7", "5"},      // letters: nothing changes
        {0, 59, "", "4 2", ""},       {0, 59, "", "４２", ""},      // a blank, full-width digits
        {0, 59, "1", "2-", "1"},      {2, 99999, "7", "-3", "7"},   // a sign after the front
        {2, 99999, "", "-12", "-12"}, {0, 59, "", "42", "42"},      // what typing allows
        {0, 59, "", "75", "7"},       {5, 600, "", "99999", "99"},  // above the maximum: as typed
    };
    using Way = void (*)(QLineEdit&, const QString&);
    // A table of functions lets every case run through all three ways of arrival, which must
    // agree.
    const struct {
        const char* name;
        Way arrive;
    } ways[] = {{"paste", Paste}, {"drop", Drop}, {"input method", Commit}};
    for (const auto& way : ways) {
        for (const Case& c : cases) {
            CNumberEdit& field = Field(c.minimum, c.maximum);
            // setText leaves the cursor at the end, so the arriving text follows what is already
            // there.
            field.setText(QString::fromUtf8(c.before));
            way.arrive(field, QString::fromUtf8(c.arriving));
            EXPECT_EQ(field.text(), QString::fromUtf8(c.after))
                << way.name << " of \"" << c.arriving << "\" into \"" << c.before << '"';
        }
    }
}

TEST(CheckEdit, PastedAndComposedTextKeepsToTheAllowedSet) {
    CCHeckEdit field;
    field.SetAllowedChars(QStringLiteral("+-*/%&|!><={(,)}0123456789Hh"));
    Paste(field, QStringLiteral("H={8,20}"));
    EXPECT_EQ(field.text(), QStringLiteral("H={8,20}"));
    Commit(field, QStringLiteral("小时"));
    // Only the W is outside the set, yet the allowed characters around it are refused too.
    Paste(field, QStringLiteral("&W=1"));
    EXPECT_EQ(field.text(), QStringLiteral("H={8,20}"));
}

TEST_F(NumberEditTest, SetRangeShowsTheMinimumCentred) {
    m_field.SetRange(5, 600);
    EXPECT_EQ(m_field.text(), QStringLiteral("5"));
    EXPECT_EQ(m_field.alignment(), Qt::AlignCenter);
    // Both signs are allowed even when the range holds no negative number.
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
    // Text without a number, such as "" or "-", and numbers below the range all read as the
    // minimum, 2. The field's text is set directly, so values that are still incomplete can be
    // tested.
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
        // Setting the range also returns the step position to the minimum. That is why the empty
        // field steps from 0 to 1, not from the 29 that the row before it left.
        CNumberEdit& field = Field(0, 59);
        field.setText(QString::fromLatin1(c.start));
        QTest::keyClick(&field, c.key);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.text)) << "from \"" << c.start << '"';
    }
}

TEST_F(NumberEditTest, TipShowsTheAllowedSetInItsColours) {
    // There is no tip until a range has been set.
    EXPECT_EQ(m_field.Tip(), nullptr);
    m_field.SetRange(0, 59);
    QLabel* tip = m_field.Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QStringLiteral("-+0123456789"));
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xD2));
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_LE(tip->maximumWidth(), 150);

    // Sending the events directly stands in for the mouse resting on the field and leaving it, so
    // the test needs no tooltip delay.
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), QPoint(100, 100));
    QApplication::sendEvent(&m_field, &rest);
    EXPECT_TRUE(tip->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_field, &leave);
    EXPECT_FALSE(tip->isVisible());
}

}  // namespace
