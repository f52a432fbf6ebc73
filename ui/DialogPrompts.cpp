/*
 * Puts each prompt in a box owned by m_parent and turns what the user did into a plain result.
 */
#include "ui/DialogPrompts.h"

#include <QMessageBox>

#include "controls/PauseSeconds.h"
#include "controls/qt/AskText.h"
#include "controls/qt/ExecWindowModal.h"

bool ModalPrompts::AskYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    // Whatever is not Yes counts as No, closing the box included.
    return ExecWindowModal(box) == QMessageBox::Yes;
}

void ModalPrompts::Inform(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, m_parent);
    ExecWindowModal(box);
}

int ModalPrompts::AskPauseSeconds() {
    QString answer;
    const int result = AskText(QStringLiteral("暂停任务"),
                               QStringLiteral("请输入暂停的秒数:\n"
                                              "    1>0代表手动启动或重启程序恢复执行\n"
                                              "    2>大于0代表暂停的秒数并自动恢复执行\n"),
                               &answer, 100, m_parent);
    // Both the button and the typed text go in, so cancelled and odd answers are settled in one
    // place.
    return PauseSecondsFromAnswer(result == kAskTextOk, answer.toStdString());
}
