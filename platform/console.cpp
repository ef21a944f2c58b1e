/*
 * Keeps the console's keyboard buffer, status-line clock and bell on top of the Backend. Keys come
 * from backend->read_key into the type_ahead deque: wait_key fills it, ticking the clock and
 * presenting page 0 on each pass; take_key removes the front key and peek_key polls without
 * blocking. The clock state in ClockDisplay is shared by set_clock, tick_clock and redraw_clock,
 * and shown_second decides whether the cells are rewritten. The encode and decode functions turn
 * the deque into hex text and back, so it can be carried across a change of program.
 */
#include "platform/console.h"

#include <cstdio>

namespace qv {

namespace {
// The key wait wakes this often to keep the clock running.
constexpr int kClockWakeMs = 100;
}  // namespace

KeyCode wait_key(Console& console) {
  while (console.type_ahead.empty()) {
    tick_clock(console);
    present(console);
    // With the clock on, the read gives up after 100 ms so the loop can tick the clock again; with
    // it off, the wait has no limit.
    if (auto key = console.backend->read_key(console.clock.on ? kClockWakeMs : -1)) {
      console.type_ahead.push_back(*key);
    }
  }
  // The key stays at the front of the buffer; take_key pops it after this returns.
  return console.type_ahead.front();
}

KeyCode take_key(Console& console) {
  KeyCode key = wait_key(console);
  console.type_ahead.pop_front();
  return key;
}

std::optional<KeyCode> peek_key(Console& console) {
  if (console.type_ahead.empty()) {
    // A zero timeout polls the backend once, and only when nothing is buffered already.
    if (auto key = console.backend->read_key(0)) console.type_ahead.push_back(*key);
  }
  if (console.type_ahead.empty()) return std::nullopt;
  return console.type_ahead.front();
}

void stuff_type_ahead(Console& console, const std::vector<KeyCode>& keys) {
  // Whatever was buffered is dropped first; keys past the fifteenth are ignored.
  console.type_ahead.clear();
  for (const KeyCode& key : keys) {
    if (console.type_ahead.size() == kTypeAheadCapacity) break;
    console.type_ahead.push_back(key);
  }
}

void beep(Console& console) {
  ++console.beeps;
  // The screen is brought up to date before the bell sounds.
  present(console);
  console.backend->beep();
}

void present(Console& console) { console.backend->present(console.video); }

// Hour 0 gives dial 12 and "am", hour 13 gives "01" and "pm": 13:05:09 becomes "01:05:09 pm", 11
// characters, well inside the 16-byte buffer.
std::string clock_text(int hour, int minute, int second) {
  int dial = hour % 12;
  if (dial == 0) dial = 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d %cm", dial, minute % 60, second % 60,
                hour >= 12 ? 'p' : 'a');
  return text;
}

void set_clock(Console& console, int row, int column, std::uint8_t attr, bool on) {
  console.clock.on = on;
  if (!on) return;  // the last time shown stays on the screen
  console.clock.row = row;
  console.clock.column = column;
  console.clock.attr = attr;
  // -1 is never a second of the day, so the tick_clock call below always writes the cells.
  console.clock.shown_second = -1;
  tick_clock(console);
}

void tick_clock(Console& console) {
  ClockDisplay& clock = console.clock;
  if (!clock.on) return;
  LocalTime t = console.backend->now();
  // Ranges from 0 to 86399; 13:05:09 gives 47109. A clock is rewritten only when this number
  // differs from the last one shown.
  long second_of_day = t.hour * 3600L + t.minute * 60L + t.second;
  if (second_of_day == clock.shown_second) return;
  clock.shown_second = second_of_day;
  std::string text = clock_text(t.hour, t.minute, t.second);
  for (std::size_t i = 0; i < text.size(); ++i) {
    int column = clock.column + static_cast<int>(i);
    // The text is cut at the first cell that falls off the screen.
    if (!on_screen(clock.row, column)) break;
    video_cell(console.video, 0, clock.row, column) =
        Cell{static_cast<std::uint8_t>(text[i]), clock.attr};
  }
}

void redraw_clock(Console& console) {
  console.clock.shown_second = -1;
  tick_clock(console);
}

std::string encode_type_ahead(const std::deque<KeyCode>& keys) {
  std::string text;
  char hex[8];
  for (const KeyCode& key : keys) {
    // Character first, then scan code, as two upper-case hex digits each: ch 0x41 with scan 0x1E
    // gives "411E".
    std::snprintf(hex, sizeof hex, "%02X%02X", key.ch, key.scan);
    text += hex;
  }
  return text;
}

std::vector<KeyCode> decode_type_ahead(const std::string& text) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<KeyCode> keys;
  // Only whole groups of four digits are read, so a trailing fragment is ignored, and no more than
  // 15 keys are returned.
  for (std::size_t i = 0; i + 4 <= text.size() && keys.size() < kTypeAheadCapacity; i += 4) {
    int d[4];
    for (int k = 0; k < 4; ++k) d[k] = nibble(text[i + k]);
    if (d[0] < 0 || d[1] < 0 || d[2] < 0 || d[3] < 0) break;  // malformed: keep what was good
    keys.push_back(KeyCode{static_cast<std::uint8_t>(d[0] * 16 + d[1]),
                           static_cast<std::uint8_t>(d[2] * 16 + d[3])});
  }
  return keys;
}

}  // namespace qv
