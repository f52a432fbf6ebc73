// A complete browser library whose embedding fails.
#define FAKE_EMBED_RESULT 3
#include "FakeBrowserBody.h"
