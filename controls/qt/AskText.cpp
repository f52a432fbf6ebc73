#include "controls/qt/AskText.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "controls/qt/DialogUnits.h"
#include "controls/qt/ExecWindowModal.h"

namespace {

constexpr int kDialogWidth = 231;
constexpr int kGapBelowField = 5;  // pixels

QString CutToBuffer(const QString& text, int bufferSize) {
    QString cut = text.left(bufferSize - 1);
    // Never keep half of a character that needs two UTF-16 units.
    if (!cut.isEmpty() && cut.back().isHighSurrogate() && cut.size() < text.size()) cut.chop(1);
    return cut;
}

}  // namespace

int AskText(const QString& caption, const QString& prompt, QString* buffer, int bufferSize,
            QWidget* parent) {
    if (!buffer || bufferSize < 1) return 0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;

    // A caption with the close box only: no minimise or maximise box on a modal frame.
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint);
    QFont font = DialogFont(8);
    font.setBold(true);
    dialog.setFont(font);
    dialog.setWindowTitle(caption);
    const DialogUnits units(dialog.font());

    auto* promptLabel = new QLabel(prompt, &dialog);
    promptLabel->setObjectName(QStringLiteral("prompt"));
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    promptLabel->setWordWrap(true);
    promptLabel->setGeometry(units.Rect(6, 4, 157, 33));

    auto* field = new QLineEdit(*buffer, &dialog);
    field->setObjectName(QStringLiteral("text"));
    field->setGeometry(units.Rect(6, 37, 216, 14));

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    ok->setGeometry(units.Rect(171, 4, 51, 14));
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"), &dialog);
    cancel->setGeometry(units.Rect(171, 21, 51, 14));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.setFixedSize(units.X(kDialogWidth), field->geometry().bottom() + 1 + kGapBelowField);
    QWidget::setTabOrder(field, ok);
    QWidget::setTabOrder(ok, cancel);
    field->setFocus();
    field->selectAll();

    // Centred on the screen, not over the parent; the frame is not known before showing.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect placed(QPoint(), dialog.size());
        placed.moveCenter(screen->availableGeometry().center());
        dialog.setGeometry(placed);
    }

    // Escape and the close box reject the dialog, which counts as "CANCEL".
    const int closedWith =
        ExecWindowModal(dialog) == QDialog::Accepted ? kAskTextOk : kAskTextCancel;
    *buffer = CutToBuffer(field->text(), bufferSize);
    return closedWith;
}
