/*
 * Turns console keystrokes into the shared ui.key record that menus and prompts test.
 * read_menu_key takes keys in a loop and hands each one to intercept_global_key, which plays a
 * macro or swallows a repeat-rate key; the first other key is stored through set_key. The ENTER
 * waits and prompts are built on read_menu_key, so they also act on macro keys while waiting.
 */
#include "common/screen/key_readers.h"

#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"

namespace qv {

namespace {

void set_key(UiState& ui, KeyCode key, int ordinary_scan) {
  ui.key.key_char = key.ch;
  // An ordinary key gets the caller's scan value, 1 from read_menu_key, which is_ordinary_key
  // accepts because it is below 2.
  ui.key.key_scan = key.extended() ? key.scan : ordinary_scan;
  ui.key.key_text = key_text_of(key);
}

}  // namespace

std::string key_text_of(KeyCode key) {
  if (key.extended()) return std::string(1, '\0') + static_cast<char>(key.scan);
  return std::string(1, static_cast<char>(key.ch));
}

bool is_ordinary_key(const UiState& ui, int ch) {
  return ui.key.key_char == ch && ui.key.key_scan < 2;
}

bool is_extended_key(const UiState& ui, int scan_code) {
  return ui.key.key_char == 0 && ui.key.key_scan == scan_code;
}

bool intercept_global_key(UiState& ui, KeyCode key) {
  if (!key.extended()) return false;
  if (key.scan >= scan::kShiftF1 && key.scan <= scan::kAltF10) {
    // The key is consumed once the macro has played, so the reader loops on for a fresh key.
    ui.play_macro(ui, key.scan - 83);
    return true;
  }
  // The repeat-rate keys are accepted; a terminal program cannot set the typematic rate.
  return key.scan == scan::kAlt1 || key.scan == scan::kAlt2 || key.scan == scan::kAlt0;
}

void wait_key(UiState& ui) {
  KeyCode key = qv::wait_key(ui.console);
  ui.key.key_char = key.ch;
  // Here an ordinary key leaves key_scan at 0, unlike read_menu_key's 1, and key_text is not
  // updated.
  ui.key.key_scan = key.extended() ? key.scan : 0;
}

void read_menu_key(UiState& ui) {
  for (;;) {
    KeyCode key = take_key(ui.console);
    if (intercept_global_key(ui, key)) continue;
    set_key(ui, key, 1);
    return;
  }
}

void read_menu_key_upper(UiState& ui) {
  read_menu_key(ui);
  upcase_in_place(ui.key.key_text);
}

void wait_for_enter(UiState& ui) {
  do read_menu_key(ui);
  while (ui.key.key_char != key_char::kEnter);
}

std::string enter_prompt_text(const UiState& ui) {
  return (ui.program == ProgramKind::kPrint ? "Press " : "press ") + kEnterSymbol;
}

void press_enter_prompt(UiState& ui) {
  put_text(ui.console, enter_prompt_text(ui), 25, 35, ui.attrs.normal_attr);
  wait_for_enter(ui);
}

void continue_prompt(UiState& ui) {
  put_text_at_cursor(ui.console, "..." + enter_prompt_text(ui), ui.attrs.normal_attr);
  wait_for_enter(ui);
}

}  // namespace qv
