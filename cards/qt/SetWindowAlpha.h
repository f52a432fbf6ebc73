#pragma once

class QWidget;

// Gives a top-level window a constant opacity of opacity/255; values above 255 count as 255
// (fully opaque). Does nothing for a missing window. Where the display has no compositor the
// window simply stays opaque.
void SetWindowAlpha(int opacity, QWidget* window);
