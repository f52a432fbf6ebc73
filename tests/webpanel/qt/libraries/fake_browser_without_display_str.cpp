// A browser library that lacks only DisplayHTMLStr, which the panel never calls.
#define FAKE_EMBED_RESULT 0
#define FAKE_WITHOUT_DISPLAY_STR
#include "FakeBrowserBody.h"
