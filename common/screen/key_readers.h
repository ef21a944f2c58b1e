// Key readers of menus, pointers and "press ENTER" waits. They intercept the macro keys
// (Shift, Ctrl or Alt with F1-F10: macro number = scan code - 83) and the repeat-rate keys
// (Alt-1, Alt-2, Alt-0) wherever they are used, and go on reading after them.
#pragma once

#include "common/screen/ui_state.h"

namespace qv {

// Waits until a key is available and fills key_char/key_scan without taking the key.
void wait_key(UiState& ui);
// Takes the next key into ui.key (key_scan 1 for an ordinary key), acting on the intercept keys.
void read_menu_key(UiState& ui);
// As read_menu_key, then upper-cases key_text (letters a-z only).
void read_menu_key_upper(UiState& ui);
// read_menu_key until ENTER.
void wait_for_enter(UiState& ui);
// The ENTER prompt at row 25, column 35, then wait_for_enter.
void press_enter_prompt(UiState& ui);
// "..." and the ENTER prompt at the cursor, then wait_for_enter.
void continue_prompt(UiState& ui);

// Whether the last key read was the ordinary key ch, or the extended key with this scan code.
bool is_ordinary_key(const UiState& ui, int ch);
bool is_extended_key(const UiState& ui, int scan_code);

// Acts on a macro or repeat-rate key; false for any other key.
bool intercept_global_key(UiState& ui, KeyCode key);

// The ENTER prompt text of the running program: "press " or "Press " and the ENTER symbol.
std::string enter_prompt_text(const UiState& ui);
// Characters 17, 196, 217: an arrow with a hook.
inline const std::string kEnterSymbol = "\x11\xC4\xD9";

// Key text of a keystroke: one character, or character 0 followed by the scan code.
std::string key_text_of(KeyCode key);

}  // namespace qv
