// The keys of key scripts by name, as the keyboard delivers them: `using namespace
// testing::key_codes;` and press kEnter, kF2, key('y').
#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace qv::testing::key_codes {

// Ordinary keys are built from their key_char codes and extended keys from their scan codes,
// matching how the headless backend delivers keys in a script.
inline constexpr KeyCode kEnter = ordinary_key(key_char::kEnter);
inline constexpr KeyCode kEsc = ordinary_key(key_char::kEsc);
inline constexpr KeyCode kBackspace = ordinary_key(key_char::kBackspace);
inline constexpr KeyCode kTab = ordinary_key(key_char::kTab);

inline constexpr KeyCode kUp = extended_key(scan::kUp);
inline constexpr KeyCode kDown = extended_key(scan::kDown);
inline constexpr KeyCode kLeft = extended_key(scan::kLeft);
inline constexpr KeyCode kRight = extended_key(scan::kRight);
inline constexpr KeyCode kHome = extended_key(scan::kHome);
inline constexpr KeyCode kEnd = extended_key(scan::kEnd);
inline constexpr KeyCode kPgUp = extended_key(scan::kPgUp);
inline constexpr KeyCode kPgDn = extended_key(scan::kPgDn);
inline constexpr KeyCode kIns = extended_key(scan::kIns);
inline constexpr KeyCode kDel = extended_key(scan::kDel);
inline constexpr KeyCode kAltEnd = extended_key(scan::kAltEnd);

// Function keys are extended keys: when polled they give key_char 0 and their scan code in
// key_scan, as the prompt tests check for F2 and F3.
inline constexpr KeyCode kF1 = extended_key(scan::kF1);
inline constexpr KeyCode kF2 = extended_key(scan::kF2);
inline constexpr KeyCode kF3 = extended_key(scan::kF3);
// F4's scan code is taken as three past F1's, which holds only while F1 to F4 have consecutive
// scan codes.
inline constexpr KeyCode kF4 = extended_key(scan::kF1 + 3);
inline constexpr KeyCode kF5 = extended_key(scan::kF5);
inline constexpr KeyCode kF6 = extended_key(scan::kF6);
inline constexpr KeyCode kF7 = extended_key(scan::kF7);
inline constexpr KeyCode kF8 = extended_key(scan::kF8);
inline constexpr KeyCode kF10 = extended_key(scan::kF10);
inline constexpr KeyCode kShiftF1 = extended_key(scan::kShiftF1);
inline constexpr KeyCode kAlt1 = extended_key(scan::kAlt1);

// An ordinary key by its character.
inline constexpr KeyCode key(char c) { return ordinary_key(static_cast<std::uint8_t>(c)); }

}  // namespace qv::testing::key_codes
