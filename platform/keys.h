// A keystroke as the PC keyboard delivers it: the character code of an ordinary key, or
// character 0 and the scan code of an extended key (function keys, arrows, Alt combinations).
#pragma once

#include <cstdint>

namespace qv {

struct KeyCode {
  std::uint8_t ch = 0;    // character code; 0 for an extended key
  std::uint8_t scan = 0;  // scan code of an extended key; 0 for an ordinary key
  bool operator==(const KeyCode&) const = default;
  bool extended() const { return ch == 0; }
};

inline constexpr KeyCode ordinary_key(std::uint8_t ch) { return KeyCode{ch, 0}; }
inline constexpr KeyCode extended_key(std::uint8_t scan) { return KeyCode{0, scan}; }

// Character codes of the control keys.
namespace key_char {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
}  // namespace key_char

// Scan codes of the extended keys the programs use.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftF1 = 84;   // Shift-F1..F10: 84-93
inline constexpr std::uint8_t kCtrlF1 = 94;    // Ctrl-F1..F10: 94-103
inline constexpr std::uint8_t kAltF1 = 104;    // Alt-F1..F10: 104-113
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kAlt1 = 120;     // Alt-1..Alt-9: 120-128
inline constexpr std::uint8_t kAlt2 = 121;
inline constexpr std::uint8_t kAlt0 = 129;
inline constexpr std::uint8_t kAltEnd = 159;
}  // namespace scan

}  // namespace qv
