/*
 * Chooses the modality from the dialog's parent, then runs its loop.
 */
#include "controls/qt/ExecWindowModal.h"

#include <QDialog>

int ExecWindowModal(QDialog& dialog) {
    // Must come before exec(), which keeps a modality already set.
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec();
}
