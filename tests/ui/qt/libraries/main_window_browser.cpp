// A complete browser library that only reports its calls, for the main window's tests.
#define FAKE_EMBED_RESULT 0
#include "tests/webpanel/qt/libraries/FakeBrowserBody.h"
