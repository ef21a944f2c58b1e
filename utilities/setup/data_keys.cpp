// "Data keys": 26 texts of up to 24 characters under the letters A to Z, which the data-entry
// program types for the user. They do not mark the definition as changed.
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

// A window over rows 3-18 with its hint and title on the frame; A to M in the left column and
// N to Z in the right one, key i of a column on row i + 4, its mark one column left of the
// letter.
constexpr int kWindowTop = 3;
constexpr int kWindowInnerRows = 14;
constexpr ScreenText kExitHint{setup_text::kEscExitHint, 18, 36};
constexpr ScreenText kTitle{setup_text::kDataKeysTitle, 3, 35};
constexpr int kKeysPerColumn = 13;
constexpr int kFirstKeyRow = 5;
constexpr int kLeftColumn = 13;
constexpr int kRightColumn = 43;
constexpr char kChosenMark = '\xFB';  // 251
constexpr int kDataKeyWidth = 24;
constexpr char kUndefinedFill = '_';

// Row 25: the key asked for, then the text typed.
constexpr int kStatusRow = 25;
constexpr int kSelectColumn = 30;
constexpr int kEntryColumn = 15;

constexpr char kDoubleQuote = '"';

int row_of(int key) { return kFirstKeyRow + (key - 1) % kKeysPerColumn; }
int column_of(int key) { return key <= kKeysPerColumn ? kLeftColumn : kRightColumn; }

void draw_data_keys(UiState& ui, const DatabaseDefinition& definition) {
  clear_screen(ui);
  draw_desktop(ui);
  hide_cursor(ui.console);
  open_dialog_window(ui, kWindowTop, kWindowInnerRows);
  const std::uint8_t attr = ui.attrs.normal_attr;
  show_at(ui, kExitHint, attr);
  show_at(ui, kTitle, attr);
  for (int key = 1; key <= kDataKeyCount; ++key) {
    const std::string& text = definition.data_keys[static_cast<std::size_t>(key - 1)];
    const std::string shown = text.empty() ? std::string(kDataKeyWidth, kUndefinedFill) : text;
    show_at(ui, std::string(1, static_cast<char>('@' + key)) + " " + shown, row_of(key),
            column_of(key), attr);
  }
}

// The key A to Z chosen (1 to 26), 0 after Esc; other keys are ignored.
int choose_key(UiState& ui) {
  show_at(ui, std::string(setup_text::kSelect) + setup_text::kKey, kStatusRow, kSelectColumn,
          ui.attrs.normal_attr);
  for (;;) {
    read_menu_key_upper(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return 0;
    if (ui.key.key_scan >= 2 || ui.key.key_text.size() != 1) continue;
    const char ch = ui.key.key_text[0];
    if (ch >= 'A' && ch <= 'Z') return ch - '@';
  }
}

}  // namespace

void run_data_keys_editor(UiState& ui, SetupState& setup) {
  for (;;) {
    draw_data_keys(ui, setup.definition);
    const int key = choose_key(ui);
    if (key == 0) return;
    show_at(ui, std::string(1, kChosenMark), row_of(key), column_of(key) - 1,
            ui.attrs.normal_attr);
    clear_status_line(ui);
    const std::string prompt = setup_text::kTypeInDataForKey;
    show_at(ui, prompt, kStatusRow, kEntryColumn, ui.attrs.normal_attr);
    set_cursor(ui.console, kStatusRow, kEntryColumn + static_cast<int>(prompt.size()));
    std::string& text = setup.definition.data_keys[static_cast<std::size_t>(key - 1)];
    const TypedLine typed = input_text(ui, kDataKeyWidth, text);
    // A double quote would end the string in the definition file.
    if (!ended_with_char(typed, key_char::kEnter)) continue;
    if (typed.text.find(kDoubleQuote) != std::string::npos) continue;
    text = typed.text;
  }
}

}  // namespace qv
