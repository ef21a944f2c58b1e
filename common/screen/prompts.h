// Yes/no prompts and the keyboard buffer: filling the type-ahead buffer, the print program's
// look at the keyboard without waiting, and the typematic rate.
#pragma once

#include <cstdint>
#include <string>

#include "common/screen/ui_state.h"

namespace qv {

// The yes/no setting dialog: the one box whose yes/no prompt also takes Esc.
inline constexpr int kYesNoSettingBox = 33;

enum class YesNoAnswer : int { kYes = 1, kNo = 2, kCancel = 3 };

// One key of a yes/no prompt: writes the prompt from (row, column) in prompt_attr and the
// answer ('Y' or 'N') right after it in answer_attr under an underline cursor, reads one key
// without intercepting macro keys and upper-cases it by clearing bit 5. 'Y' and 'N' become the
// new answer. Returns the masked character code, or minus the scan code of an extended key.
// The answer is left written in prompt_attr and the cursor shape restored.
int ask_yes_no(UiState& ui, char& answer, const std::string& prompt, std::uint8_t prompt_attr,
               std::uint8_t answer_attr, int row, int column);

// Yes/no prompt at the row and column of a prompt-position box, the prompt in normal_attr and
// the answer in input_attr. Asks until ENTER or Y (yes), N (no), or Esc with box 33 (cancel).
YesNoAnswer ask_yes_no_at(UiState& ui, int box, const std::string& prompt);
// The same inside a menu box, at (row+1, column+2), in menu_attr and bar_attr.
YesNoAnswer ask_yes_no_inside_box(UiState& ui, int box, const std::string& prompt);

// Replaces the type-ahead buffer with the keystrokes of text: each character one keystroke;
// a character 0 makes the next character the scan code of an extended keystroke. A lone 0 at
// the end is dropped, and only the first 15 keystrokes fit.
void stuff_keyboard(UiState& ui, const std::string& text);

// The print program's look at the keyboard without waiting. A waiting key fills
// key_char/key_scan (key_scan 0 for an ordinary key); Esc, F2 and F3 are taken and set
// key_text, other keys stay waiting. With nothing waiting key_scan becomes 0 and key_char
// keeps its value. Returns whether a key was waiting.
bool poll_key(UiState& ui);

// Typematic delay and rate. Accepted and without effect: a terminal program cannot set them.
void set_repeat_rate(UiState& ui, int delay, int rate);

}  // namespace qv
