/*
 * Turns a result code into its constant's name as static text, which callers must not free; a gap
 * in the numbering such as 3 gives NR_UNKNOWN.
 */
#include "scheduling/NextRunCodes.h"

const char* NextRunCodeName(int code) {
    switch (code) {
        case NR_OK:
            return "NR_OK";
        case NR_NO_KIND:
            return "NR_NO_KIND";
        case NR_BAD_TIMING:
            return "NR_BAD_TIMING";
        case NR_NO_COMMAND:
            return "NR_NO_COMMAND";
        case NR_EXPIRED:
            return "NR_EXPIRED";
        case NR_NOT_TODAY:
            return "NR_NOT_TODAY";
        default:
            return "NR_UNKNOWN";
    }
}
