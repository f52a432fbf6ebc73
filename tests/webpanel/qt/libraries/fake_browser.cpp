// A complete browser library that embeds (in name only) whatever window it is given.
#define FAKE_EMBED_RESULT 0
#include "FakeBrowserBody.h"
