#pragma once

#include <cstdint>

// Bits of CZTask::Flags. 0x10, 0x100 and 0x200 have no meaning and stay 0.
inline constexpr std::int32_t TF_RELATIVE = 0x1;
inline constexpr std::int32_t TF_HAS_BEGIN = 0x2;
inline constexpr std::int32_t TF_RUN_AT_BEGIN = 0x4;
inline constexpr std::int32_t TF_ABSOLUTE = 0x8;
inline constexpr std::int32_t TF_COMMAND = 0x20;
inline constexpr std::int32_t TF_CARD = 0x40;
inline constexpr std::int32_t TF_HAS_END = 0x80;
inline constexpr std::int32_t TF_ONE_CARD = 0x400;
inline constexpr std::int32_t TF_CARD_LINK = 0x800;
