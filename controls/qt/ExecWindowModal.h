#pragma once

class QDialog;

// Runs the dialog's modal loop blocking only its parent window (and that window's parents),
// and returns the dialog's result. An application-modal loop would block every other
// top-level window too, and reminder cards have no parent: a tip card about the open dialog
// could then be neither closed nor moved, and a card without auto-close that appears meanwhile
// would be stuck. A dialog without a parent has nothing to be modal to and blocks the whole
// application instead.
int ExecWindowModal(QDialog& dialog);
