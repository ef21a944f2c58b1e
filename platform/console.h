// The platform as both programs see it: video memory, the 15-keystroke type-ahead buffer, the
// clock on the status line, and the backend that shows the screen and delivers keys. It lives
// for the whole run of a program and survives restarts, as the PC's own screen and keyboard
// buffer do.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace qv {

inline constexpr std::size_t kTypeAheadCapacity = 15;

// The time of day on the status line: 11 cells "hh:mm:ss am" kept up to date by the key wait.
struct ClockDisplay {
  bool on = false;
  int row = 25;
  int column = 1;
  std::uint8_t attr = 7;
  long shown_second = -1;  // second of the day last written, -1 before the first
};

struct Console {
  Backend* backend = nullptr;
  VideoMemory video;
  std::deque<KeyCode> type_ahead;
  ClockDisplay clock;
  int beeps = 0;
};

// Keys. wait_key blocks until a key is waiting and returns it without taking it; take_key
// takes it; peek_key looks without waiting.
KeyCode wait_key(Console& console);
KeyCode take_key(Console& console);
std::optional<KeyCode> peek_key(Console& console);
// Replace the buffer with the given keystrokes (at most 15 kept).
void stuff_type_ahead(Console& console, const std::vector<KeyCode>& keys);

void beep(Console& console);
// Bring page 0 to the display now.
void present(Console& console);

// Clock: 12-hour "hh:mm:ss am" text for a time of day.
std::string clock_text(int hour, int minute, int second);
void set_clock(Console& console, int row, int column, std::uint8_t attr, bool on);
// Rewrite the clock cells when the second has changed; called by the key wait.
void tick_clock(Console& console);
// Writes the clock again at once (after the screen was cleared).
void redraw_clock(Console& console);

// The type-ahead buffer outlives a change of program through the environment variable
// QV_TYPEAHEAD: four hex digits a keystroke (character, scan code).
std::string encode_type_ahead(const std::deque<KeyCode>& keys);
std::vector<KeyCode> decode_type_ahead(const std::string& text);

}  // namespace qv
