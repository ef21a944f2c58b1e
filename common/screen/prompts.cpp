/*
 * Draws yes/no prompts, reads one key at a time and turns keys into yes, no or cancel.
 * ask_until_answered calls ask_yes_no again until a deciding key arrives, and ask_yes_no writes
 * each key into ui.key. stuff_keyboard turns a string into keystrokes for the type-ahead buffer.
 * poll_key looks at the keyboard without waiting and takes only Esc, F2 and F3.
 */
#include "common/screen/prompts.h"

#include <algorithm>
#include <vector>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/primitives.h"

namespace qv {

namespace {

// Bit 5 cleared: a-z become A-Z, Esc and ENTER stay as they are.
constexpr int kUpperCaseMask = 0xDF;

YesNoAnswer ask_until_answered(UiState& ui, int box, const std::string& prompt,
                               std::uint8_t prompt_attr, std::uint8_t answer_attr, int row,
                               int column) {
  // The answer starts as 'Y', so ENTER before any Y or N counts as yes; any other key just asks
  // again, and Esc does so outside box kYesNoSettingBox.
  char answer = 'Y';
  for (;;) {
    int code = ask_yes_no(ui, answer, prompt, prompt_attr, answer_attr, row, column);
    if (code == key_char::kEnter || code == 'Y') return YesNoAnswer::kYes;
    if (code == 'N') return YesNoAnswer::kNo;
    if (code == key_char::kEsc && box == kYesNoSettingBox) return YesNoAnswer::kCancel;
  }
}

}  // namespace

int ask_yes_no(UiState& ui, char& answer, const std::string& prompt, std::uint8_t prompt_attr,
               std::uint8_t answer_attr, int row, int column) {
  put_text(ui.console, prompt, row, column, prompt_attr);
  // The answer cell follows the prompt, on the next row when the prompt fills this one.
  int cell = (row - 1) * kScreenColumns + (column - 1) + static_cast<int>(prompt.size());
  cell = std::clamp(cell, 0, kPageCells - 1);
  int answer_row = cell / kScreenColumns + 1;
  int answer_column = cell % kScreenColumns + 1;

  // Only the cursor's shape and visibility are put back at the end.
  const TextCursor saved = ui.console.video.cursor;
  set_cursor(ui.console, answer_row, answer_column);
  show_edit_cursor(ui, false);
  put_text(ui.console, std::string(1, answer), answer_row, answer_column, answer_attr);

  KeyCode key = take_key(ui.console);
  ui.key.key_char = key.ch;
  ui.key.key_scan = key.extended() ? key.scan : 0;
  ui.key.key_text = key_text_of(key);
  // Negating the scan code keeps extended keys apart from characters. For example 'y' (0x79)
  // becomes 'Y' (0x59), while Esc (0x1B) and ENTER (0x0D) already have bit 5 clear.
  int code = key.extended() ? -key.scan : key.ch & kUpperCaseMask;
  if (code == 'Y' || code == 'N') answer = static_cast<char>(code);

  // Redrawn in prompt_attr, the answer no longer stands out as the input cell.
  put_text(ui.console, std::string(1, answer), answer_row, answer_column, prompt_attr);
  set_cursor_shape(ui.console, saved.first_line, saved.last_line);
  ui.console.video.cursor.visible = saved.visible;
  return code;
}

YesNoAnswer ask_yes_no_at(UiState& ui, int box, const std::string& prompt) {
  const MenuBox& position = menu_box(ui, box);
  return ask_until_answered(ui, box, prompt, ui.attrs.normal_attr, ui.attrs.input_attr,
                            position.row, position.column);
}

YesNoAnswer ask_yes_no_inside_box(UiState& ui, int box, const std::string& prompt) {
  const MenuBox& frame = menu_box(ui, box);
  return ask_until_answered(ui, box, prompt, ui.attrs.menu_attr, ui.attrs.bar_attr,
                            frame.row + 1, frame.column + 2);
}

void stuff_keyboard(UiState& ui, const std::string& text) {
  std::vector<KeyCode> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto ch = static_cast<std::uint8_t>(text[i]);
    if (ch != 0) {
      keys.push_back(ordinary_key(ch));
    } else if (i + 1 < text.size()) {  // a lone 0 at the end names no key
      // The pair {0, s} becomes one extended key with scan s, and the pre-increment skips s.
      keys.push_back(extended_key(static_cast<std::uint8_t>(text[++i])));
    }
  }
  stuff_type_ahead(ui.console, keys);  // keeps the first 15
}

bool poll_key(UiState& ui) {
  std::optional<KeyCode> key = peek_key(ui.console);
  if (!key) {
    ui.key.key_scan = 0;
    return false;
  }
  ui.key.key_char = key->ch;
  ui.key.key_scan = key->extended() ? key->scan : 0;
  // Only these keys are consumed; any other key stays waiting for the next read, and key_text is
  // left unchanged.
  bool taken = key->extended() ? key->scan == scan::kF2 || key->scan == scan::kF3
                               : key->ch == key_char::kEsc;
  if (taken) {
    take_key(ui.console);
    ui.key.key_text = key_text_of(*key);
  }
  return true;
}

void set_repeat_rate(UiState&, int, int) {}

}  // namespace qv
