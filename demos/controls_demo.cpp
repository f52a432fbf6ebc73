// Shows the first controls side by side for a look by eye: a label of each fill type, a
// blinking, a raised, a rotated and a random-scheme label, the four number fields of the
// new-task dialog, and the pause prompt on a button (Alt+A).
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/ColourScheme.h"
#include "controls/PauseSeconds.h"
#include "controls/qt/AskText.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CNumberEdit.h"
#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/FontSetup.h"

namespace {

constexpr int kFillColumns = 4;
// Index into the colour scheme table; the fill labels share this one row, so they differ only in
// fill type and caption.
constexpr int kSchemeRow = 40;
const QString kPauseCaption = QStringLiteral("暂停任务");
const QString kPausePrompt = QStringLiteral(
    "请输入暂停的秒数:\n    1>0代表手动启动或重启程序恢复执行\n    "
    "2>大于0代表暂停的秒数并自动恢复执行\n");

// The minimum size leaves room around the caption for the fill to show. Callers put the label into
// their box's grid, so the box owns and deletes it.
CLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new CLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(150, 44);
    return label;
}

// The box is made without a parent; it gets its owner when main adds it to the window's layout.
// The same holds for the other three builders.
QGroupBox* FillLabels() {
    auto* box = new QGroupBox(QStringLiteral("填充类型 0..15"));
    auto* grid = new QGridLayout(box);
    const ColourScheme& scheme = ColourSchemeTable()[kSchemeRow];
    // The loop runs to the engine's own count, so a further fill type would get a label here,
    // while the box title with its range is fixed text.
    for (int type = 0; type < FillEngine::kFillTypeCount; ++type) {
        CLabel* label = MakeLabel(QStringLiteral("类型 %1").arg(type), box);
        label->ChangeBackFill(CPPDrawManager::ToQColor(scheme.a),
                              CPPDrawManager::ToQColor(scheme.b),
                              CPPDrawManager::ToQColor(scheme.c), type);
        label->ChangeFontBold(true).ChangeTextColour(Qt::black);
        // Fills the grid row by row: type 6 goes to row 6 / 4 = 1, column 6 % 4 = 2.
        grid->addWidget(label, type / kFillColumns, type % kFillColumns);
    }
    return box;
}

// Each label gets an explicit grid cell, so the order of the blocks does not set the layout: the
// link is added last but sits in row 1 beside the rotated label.
QGroupBox* EffectLabels() {
    auto* box = new QGroupBox(QStringLiteral("效果"));
    auto* grid = new QGridLayout(box);

    CLabel* blinking = MakeLabel(QStringLiteral("闪烁文字"), box);
    blinking->ChangeBackColour(QColor(255, 255, 210)).ChangeTextColour(QColor(200, 0, 0));
    blinking->ChangeFontPoints(14).ChangeFontBold(true).BlinkText(true);
    grid->addWidget(blinking, 0, 0);

    CLabel* raised = MakeLabel(QStringLiteral("凸起文字"), box);
    raised->ChangeBackColour(QColor(90, 120, 170)).ChangeTextColour(QColor(228, 83, 44));
    raised->ChangeFontPoints(14).ChangeFontBold(true).ChangeRaisedText(true, false);
    grid->addWidget(raised, 0, 1);

    CLabel* rotated = MakeLabel(QStringLiteral("旋转文字"), box);
    // Replaces the 44-pixel minimum height from MakeLabel, as turned text takes up more height
    // than a level line.
    rotated->setMinimumSize(150, 90);
    rotated->ChangeBackFill(QColor(255, 255, 255), QColor(200, 220, 240), QColor(120, 160, 210), 2);
    rotated->ChangeFontPoints(12).ChangeTextColour(Qt::darkBlue).ChangeAngle(30, true);
    grid->addWidget(rotated, 1, 0);

    CLabel* status = MakeLabel(QStringLiteral("任务数:【3】  过期任务: 【1】"), box);
    status->ChangeRandomBack(true).ChangeTextColour(QColor(228, 83, 44));
    status->ChangeFontPoints(11).ChangeFontBold(true).ChangeRaisedText(true, false);
    // Row 2, spanning one row and both columns, since this caption is the longest.
    grid->addWidget(status, 2, 0, 1, 2);

    CLabel* link = MakeLabel(QStringLiteral("任务列表"), box);
    link->ChangeFontPoints(12).ChangeTextColour(QColor(0, 0, 255)).ChangeFontUnderline(true);
    link->ChangeLinkOpen(true, true).ChangeLinkCursor(QCursor(Qt::PointingHandCursor));
    // The label is also the connection's context object, so the connection ends with it and the
    // captured pointer cannot outlive it. The signal's two arguments are ignored.
    QObject::connect(link, &CLabel::Notified, link, [link](unsigned, int) {
        // The shown text is itself the state: each notification compares it with the first caption
        // and switches to the other one.
        link->ChangeText(link->text() == QStringLiteral("任务列表") ? QStringLiteral("日历表")
                                                                    : QStringLiteral("任务列表"));
    });
    grid->addWidget(link, 1, 1);
    return box;
}

QGroupBox* NumberFields() {
    struct Field {
        const char* caption;
        int minimum;
        int maximum;
    };
    // Each row holds a caption and the inclusive limits handed to SetRange; another row is enough
    // to add a field.
    const Field fields[] = {
        {"间隔秒", 2, 99999}, {"执行次", 1, 99999}, {"分钟", 0, 59}, {"自动关闭(秒)", 5, 600}};
    auto* box = new QGroupBox(QStringLiteral("数字输入"));
    auto* form = new QFormLayout(box);
    for (const Field& field : fields) {
        auto* edit = new CNumberEdit(box);
        edit->SetRange(field.minimum, field.maximum);
        // The captions are plain char strings holding UTF-8, so they need an explicit conversion
        // to QString.
        form->addRow(QString::fromUtf8(field.caption), edit);
    }
    return box;
}

QGroupBox* PausePrompt() {
    auto* box = new QGroupBox(QStringLiteral("输入框"));
    auto* row = new QHBoxLayout(box);
    auto* ask = new QPushButton(QStringLiteral("暂停任务(&A)..."), box);
    auto* answer = new QLabel(QStringLiteral("暂停秒数: —"), box);
    // Captures the two pointers by value, because the local variables are gone by the time the
    // button is clicked. With the box as context, the connection ends when the box is destroyed.
    QObject::connect(ask, &QPushButton::clicked, box, [box, answer] {
        QString text;
        const int closedWith = AskText(kPauseCaption, kPausePrompt, &text, 99, box);
        // The way the prompt was closed is reduced to accepted or not and passed along with the
        // text, so PauseSecondsFromAnswer decides the result for a cancelled prompt too.
        const int seconds = PauseSecondsFromAnswer(closedWith == kAskTextOk, text.toStdString());
        answer->setText(QStringLiteral("暂停秒数: %1").arg(seconds));
    });
    row->addWidget(ask);
    // The stretch of 1 gives the spare width to the answer, leaving the button at its preferred
    // width.
    row->addWidget(answer, 1);
    return box;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Needs the QApplication above, and runs before the labels are built so that their fonts can
    // resolve to the substitutes.
    InstallFontSubstitutions();

    // Declared after app, so it is destroyed first, and its child widgets are deleted with it
    // while the application still exists.
    QWidget window;
    window.setWindowTitle(QStringLiteral("控件演示"));
    auto* columns = new QHBoxLayout(&window);
    // Stretch 2 here against 1 for the right column shares the width about two to one.
    columns->addWidget(FillLabels(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(EffectLabels());
    right->addWidget(NumberFields());
    right->addWidget(PausePrompt());
    // Hands the nested layout to the outer one; the boxes in it become children of the window.
    columns->addLayout(right, 1);
    window.show();
    return app.exec();
}
