/*
 * Drives the modal text prompt as a user would and checks its result code, the text written back
 * and its layout. AskText blocks until its dialog closes, so Ask queues a timer beforehand; the
 * dialog's event loop then runs the test's callback, which is expected to close it. The string
 * passed in supplies the initial text and receives the final one.
 */
#include "controls/qt/AskText.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kCaption = QStringLiteral("暂停任务");
const QString kPrompt = QStringLiteral(
    "请输入暂停的秒数:\n    1>0代表手动启动或重启程序恢复执行\n    "
    "2>大于0代表暂停的秒数并自动恢复执行\n");

// Compares the whole caption; null means there is no such button.
QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// Runs AskText and drives the dialog once it is up. A drive that leaves the dialog open
// gets it closed with an unexpected code, so a failing test cannot hang.
int Ask(QString* buffer, int bufferSize, const std::function<void(QDialog&)>& drive) {
    QTimer::singleShot(0, [&drive] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // A failed ASSERT inside drive returns from the callback alone, so the check below still
        // runs and closes the dialog.
        drive(*dialog);
        if (dialog->isVisible()) dialog->done(-100);
    });
    return AskText(kCaption, kPrompt, buffer, bufferSize);
}

TEST(AskText, EveryWayOfClosingWritesTheTextBack) {
    struct Case {
        const char* how;
        std::function<void(QDialog&)> close;
        int result;
    };
    const Case cases[] = {
        {"OK", [](QDialog& d) { QTest::mouseClick(Button(d, "OK"), Qt::LeftButton); }, kAskTextOk},
        {"Enter", [](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>(), Qt::Key_Return); },
         kAskTextOk},
        {"CANCEL", [](QDialog& d) { QTest::mouseClick(Button(d, "CANCEL"), Qt::LeftButton); },
         kAskTextCancel},
        {"Escape", [](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>(), Qt::Key_Escape); },
         kAskTextCancel},
        {"close box", [](QDialog& d) { d.close(); }, kAskTextCancel},
    };
    for (const Case& c : cases) {
        QString buffer = QStringLiteral("12");
        QString shown;
        const int result = Ask(&buffer, 99, [&](QDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            shown = field->text();
            // Drops any selection and puts the cursor after 12, so that 3a is appended and does
            // not replace it.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QStringLiteral("3a"));
            c.close(dialog);
        });
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_EQ(shown, QStringLiteral("12")) << c.how;
        // Cancelling writes the text back as well, so a caller has to look at the result code to
        // tell the two apart.
        EXPECT_EQ(buffer, QStringLiteral("123a")) << c.how;
    }
}

TEST(AskText, AnswerIsCutToTheBufferSizeLessOne) {
    QString buffer;
    const QString typed(120, QLatin1Char('7'));
    Ask(&buffer, 99, [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText(typed);
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
    });
    // One place of the 99 stays unused, so 98 of the 120 characters remain.
    EXPECT_EQ(buffer, typed.left(98));

    // A character of two UTF-16 units is not split at the cut.
    buffer = QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x98\x80");
    // Size 4 leaves room for three units, which would be a, b and half of the emoji; that half is
    // dropped too.
    Ask(&buffer, 4, [](QDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(buffer, QStringLiteral("ab"));
}

TEST(AskText, WithoutABufferNothingIsShown) {
    bool shown = false;
    // Should a dialog appear after all, this closes it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    EXPECT_EQ(AskText(kCaption, kPrompt, nullptr, 99), 0);
    QString buffer = QStringLiteral("x");
    EXPECT_EQ(AskText(kCaption, kPrompt, &buffer, 0), 0);
    EXPECT_EQ(buffer, QStringLiteral("x"));
    // Lets the queued timer fire while the local flag it refers to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST(AskText, DialogShowsItsTextsAndEndsFivePixelsBelowTheField) {
    QString buffer;
    Ask(&buffer, 99, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), kCaption);
        EXPECT_EQ(dialog.findChild<QLabel*>()->text(), kPrompt);
        ASSERT_NE(Button(dialog, "OK"), nullptr);
        ASSERT_NE(Button(dialog, "CANCEL"), nullptr);
        EXPECT_TRUE(Button(dialog, "OK")->isDefault());
        const QRect field = dialog.findChild<QLineEdit*>()->geometry();
        // QRect::bottom() is the last row inside the field, so + 1 gives the first row below it.
        EXPECT_EQ(dialog.height(), field.bottom() + 1 + 5);
        // The field spans the width of the prompt column and the buttons.
        EXPECT_GT(field.width(), Button(dialog, "OK")->geometry().right() - field.left() - 4);
        const QPoint screenCentre = dialog.screen()->availableGeometry().center();
        // Halving odd sizes rounds, so the centres may be a pixel apart in each direction.
        EXPECT_LE((dialog.geometry().center() - screenCentre).manhattanLength(), 2);
        dialog.reject();
    });
}

}  // namespace
