#pragma once

// Maps the face names the windows ask for ("Arial", "宋体", "MS Shell Dlg") onto installed
// families, so text renders with Chinese glyphs and Arial-compatible metrics. Call once after
// the QApplication exists.
void InstallFontSubstitutions();
