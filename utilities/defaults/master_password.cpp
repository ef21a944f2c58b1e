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
constexpr int kPasswordWidth = static_cast<int>(kPasswordLength);

}  // namespace

bool check_master_password(UiState& ui, const ConfigRecord& config) {
  for (;;) {
    open_dialog_window(ui, kWindowTop, kWindowRows);
    show_at(ui, kCancelHint, ui.attrs.normal_attr);
    show_at(ui, kPrompt, ui.attrs.normal_attr);
    set_cursor(ui.console, kPrompt.row,
               kPrompt.column + static_cast<int>(std::string_view(kPrompt.text).size()));
    const TypedLine typed = input_password(ui, kPasswordWidth);
    if (ended_with_char(typed, key_char::kEsc)) return false;
    if (password_matches(config, typed.text)) return true;
    // A record holding no password at all (zeros) is as one holding a scrambled empty one.
    if (!has_master_password(config) && typed.text.empty()) return true;
    beep(ui.console);
  }
}

}  // namespace qv
