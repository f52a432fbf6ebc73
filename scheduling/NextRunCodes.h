#pragma once

// Result codes of the next-run rule; the task manager passes them on unchanged.
inline constexpr int NR_OK = 0;          // a next run exists; the seconds until it are given
inline constexpr int NR_NO_KIND = 2;     // neither TF_RELATIVE nor TF_ABSOLUTE
inline constexpr int NR_BAD_TIMING = 4;  // empty ExpDT, or Span <= 0 or Times <= 0
inline constexpr int NR_NO_COMMAND = 5;  // TF_COMMAND with an empty CMD
inline constexpr int NR_EXPIRED = 6;     // end passed, next run after the end, or runs used up
inline constexpr int NR_NOT_TODAY = 7;   // absolute: no run left on the day searched

// "NR_OK", "NR_EXPIRED", ...; "NR_UNKNOWN" for a code outside the list.
const char* NextRunCodeName(int code);
