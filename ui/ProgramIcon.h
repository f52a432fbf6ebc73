#pragma once

#include <QIcon>

// The program's icon in the sizes its resources hold (16 to 256 pixels), each read from the
// resources when it is asked for. QIcon::addFile decodes every file at once and keeps them all,
// a third of a megabyte for as long as the program runs, although the window manager and the
// tray take their copies once. Sizes in between are scaled down from the next larger file, as
// QIcon does.
QIcon ProgramIcon();
