/*
 * Asks for the master password in a dialog window and checks or replaces the scrambled copy kept
 * in the config record. check_master_password reopens the window on each wrong try, and
 * change_master_password puts its new prompt into the window the check leaves open, so a new
 * password can only be typed after a successful check.
 */
#include "utilities/defaults/master_password.h"

#include <string_view>

#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "platform/keys.h"
#include "utilities/texts.h"

namespace qv {

namespace {

constexpr int kWindowTop = 8;  // rows 8-14
constexpr int kWindowRows = 5;
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 14, 37};  // on the bottom line
constexpr ScreenText kPrompt{"Master password: ", 10, 12};
constexpr ScreenText kNewPasswordPrompt{"Type in new password: ", 12, 12};
constexpr int kPasswordWidth = static_cast<int>(kPasswordLength);

// The cursor goes just past the prompt's text: "Master password: " is 17 characters at column 12,
// so the field starts at column 29.
void place_cursor_after(UiState& ui, const ScreenText& prompt) {
  set_cursor(ui.console, prompt.row,
             prompt.column + static_cast<int>(std::string_view(prompt.text).size()));
}

}  // namespace

bool check_master_password(UiState& ui, const ConfigRecord& config) {
  for (;;) {
    // The window is drawn again on every pass, so a wrong try is wiped and the next one starts in
    // an empty field.
    open_dialog_window(ui, kWindowTop, kWindowRows);
    show_at(ui, kCancelHint, ui.attrs.normal_attr);
    show_at(ui, kPrompt, ui.attrs.normal_attr);
    place_cursor_after(ui, kPrompt);
    const TypedLine typed = input_password(ui, kPasswordWidth);
    if (ended_with_char(typed, key_char::kEsc)) return false;
    if (password_matches(config, typed.text)) return true;
    // A record holding no password at all (zeros) is as one holding a scrambled empty one.
    if (!has_master_password(config) && typed.text.empty()) return true;
    beep(ui.console);
  }
}

void change_master_password(UiState& ui, ConfigRecord& config) {
  if (!check_master_password(ui, config)) return;
  // Row 12 of the window the check left open, under the first prompt.
  show_at(ui, kNewPasswordPrompt, ui.attrs.normal_attr);
  place_cursor_after(ui, kNewPasswordPrompt);
  // Shown as "*": a secret does not belong on the screen.
  const TypedLine typed = input_password(ui, kPasswordWidth);
  if (ended_with_char(typed, key_char::kEsc)) return;
  config.master_password = scramble_password(typed.text);
}

}  // namespace qv
