// Turns the bytes a terminal sends into PC keystrokes (character code, scan code).
//
// Accepted whatever TERM says: the xterm family (ESC O P..S, ESC [1;m P..S, ESC [n;m ~,
// ESC [A..D, ESC [H/F ...; modifier m = 1 + Shift 1 + Alt 2 + Ctrl 4), the Linux console's
// ESC [[A..E, Alt+key as ESC then the key, CR or LF for Enter, 127 or 8 for Backspace, UTF-8
// text (turned into code-page-437 bytes), plus the terminal's own key strings from terminfo.
// A lone ESC becomes the Esc key once the line has been silent for the Esc delay. Unknown or
// broken sequences are dropped whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace qv {

inline constexpr int kDefaultEscDelayMs = 25;

// A key string the terminal declares for one of its keys (terminfo kf1, khome ...).
struct TerminalKeyString {
  std::string bytes;
  KeyCode key;
};

struct KeyDecoder {
  int esc_delay_ms = kDefaultEscDelayMs;
  std::vector<TerminalKeyString> terminal_keys;  // consulted before the built-in sequences
  std::string pending;                           // start of a sequence still being received
  std::int64_t last_byte_ms = 0;                 // when the last pending byte arrived
};

// Feeds the bytes that arrived at now_ms (none: only the passing of time) and returns the
// keys completed by them, in order.
std::vector<KeyCode> decode_keys(KeyDecoder& decoder, std::string_view bytes, std::int64_t now_ms);

// How long the reader may wait for more bytes before decode_keys must be called again to
// settle what is pending; -1 when nothing is pending.
int decoder_wait_ms(const KeyDecoder& decoder, std::int64_t now_ms);

}  // namespace qv
