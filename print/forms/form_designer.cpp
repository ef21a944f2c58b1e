// The form designer: a 20-line window over the form's 66 lines of 80 characters, typed over
// character by character, with the test print, the name, the save and the clearing of the form.
#include <optional>

#include "common/database/data_file.h"
#include "common/database/forms_file.h"
#include "common/database/record_layout.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/files.h"
#include "print/channel.h"
#include "print/forms/form_texts.h"
#include "print/forms/forms.h"
#include "print/texts.h"

namespace qv {

namespace {

// Row 1: "Form", the number and the name from column 1, "Line" and the line number from
// column 60. Row 2: the title between two rules of 34 characters 196. Rows 3-22: the window of
// 20 form lines. Row 23: a rule of 79 characters 196. Row 24: the help line, and the name
// prompt in its place. Row 25, column 20: "Form cleared..".
constexpr int kHeadingRow = 1;
constexpr int kLineNumberColumn = 60;
constexpr int kTitleRow = 2;
constexpr int kTitleRuleLength = 34;
constexpr int kWindowTop = 3;
constexpr int kWindowRows = 20;
constexpr int kBottomRuleRow = 23;
constexpr int kBottomRuleLength = 79;
constexpr int kHelpRow = 24;
constexpr int kSavingColumn = 34;
constexpr int kClearedRow = 25;
constexpr int kClearedColumn = 20;
constexpr char kRuleChar = static_cast<char>(196);

// Extended keys from Up (48h) to Del (53h) that do not move the cursor are ignored; the other
// extended keys beep.
constexpr int kFirstIgnoredScan = 0x48;
constexpr int kLastIgnoredScan = 0x53;

// The designer's state: the form being edited and where the cursor is.
struct FormDesign {
  std::string form_text;  // 5280 characters
  std::string form_name;  // 20 characters
  int form_number = 1;    // 1-4
  int current_line = 1;   // 1-66: the form line of the cursor
  int window_row = 1;     // 1-20: the cursor's row within the window
  int cursor_offset = 0;  // 0-1599: the cursor's cell in the 20 x 80 window, row by row
};

int cursor_column(const FormDesign& d) { return d.cursor_offset % kFormLineWidth + 1; }
int cursor_screen_row(const FormDesign& d) { return kWindowTop + d.cursor_offset / kFormLineWidth; }

// A number as the screens show it: a blank before and after the digits.
std::string shown_number(int n) { return number_with_leading_blank(n) + " "; }

void show_heading(UiState& ui, const FormDesign& d) {
  show_at(ui, qv2_text::kFormWord + shown_number(d.form_number) + d.form_name, kHeadingRow, 1,
          ui.attrs.normal_attr);
}

void show_line_number(UiState& ui, const FormDesign& d) {
  show_at(ui, qv2_text::kLineWord + shown_number(d.current_line) + " ", kHeadingRow,
          kLineNumberColumn, ui.attrs.normal_attr);
}

void show_help_line(UiState& ui) {
  clear_lines(ui, kHelpRow);
  show_at(ui, qv2_text::kDesignerHelp, kHelpRow, 1, ui.attrs.normal_attr);
}

// Rows 3-22: the form lines from current_line - window_row + 1 on.
void show_window(UiState& ui, const FormDesign& d) {
  const int first_line = d.current_line - d.window_row + 1;
  for (int r = 0; r < kWindowRows; ++r) {
    const std::size_t start = static_cast<std::size_t>(first_line - 1 + r) * kFormLineWidth;
    put_text(ui.console, d.form_text.substr(start, kFormLineWidth), kWindowTop + r, 1,
             ui.attrs.normal_attr);
  }
}

void show_designer(UiState& ui, const FormDesign& d) {
  show_heading(ui, d);
  show_line_number(ui, d);
  const std::string rule(kTitleRuleLength, kRuleChar);
  show_at(ui, rule + qv2_text::kDesignFormTitle + rule, kTitleRow, 1, ui.attrs.normal_attr);
  show_window(ui, d);
  show_at(ui, std::string(kBottomRuleLength, kRuleChar), kBottomRuleRow, 1, ui.attrs.normal_attr);
  show_help_line(ui);
}

void paint_cursor(UiState& ui, const FormDesign& d, std::uint8_t attr) {
  const int row = cursor_screen_row(d);
  const int column = cursor_column(d);
  paint_attributes(ui.console, row, column, row, column, attr);
}

void move_up(UiState& ui, FormDesign& d) {
  if (d.current_line == 1) return;
  d.current_line -= 1;
  show_line_number(ui, d);
  if (d.window_row > 1) {
    d.window_row -= 1;
    d.cursor_offset -= kFormLineWidth;
  } else {
    show_window(ui, d);  // the window now starts with the cursor's line
  }
}

void move_down(UiState& ui, FormDesign& d) {
  if (d.current_line == kFormLines) return;
  d.current_line += 1;
  show_line_number(ui, d);
  if (d.window_row < kWindowRows) {
    d.window_row += 1;
    d.cursor_offset += kFormLineWidth;
  } else {
    show_window(ui, d);  // the window now ends with the cursor's line
  }
}

// A character over the one under the cursor, which moves right; column 80 takes none.
void type_character(UiState& ui, FormDesign& d, char c) {
  const int column = cursor_column(d);
  if (column == kFormLineWidth) {
    beep(ui.console);
    return;
  }
  d.form_text[static_cast<std::size_t>((d.current_line - 1) * kFormLineWidth + column - 1)] = c;
  put_text(ui.console, std::string(1, c), cursor_screen_row(d), column, ui.attrs.normal_attr);
  d.cursor_offset += 1;
}

// F5: the form as it stands with record 1 (a blank record when the database has none), on the
// printer. A printer that is not ready, or a blank form, only beeps.
void test_print(UiState& ui, const FormDesignerParts& parts, const FormDesign& d) {
  const LoadedDatabase& database = parts.database;
  if (!printer_ready(1) || !form_is_defined(Form{d.form_text, d.form_name})) {
    beep(ui.console);
    return;
  }
  const RecordLayout layout = record_layout_of(database.definition);
  std::string record(static_cast<std::size_t>(layout.record_length), ' ');
  const std::string data_name = data_file_name(database.base_name);
  if (database.record_count >= 1 && file_exists(data_name)) {
    DataFile data = open_data_file(data_name, layout, true);
    read_record(data, 1);
    record = data.record;
  }
  PrintChannel printer;
  open_printer_channel(printer);
  print_form(ui, printer,
             FormPrintout{database.definition, layout, parts.texts, parts.config}, d.form_text,
             record);
  close_print_channel(ui, printer);
  // A write-error dialogue answered Y has blanked part of the help line.
  show_help_line(ui);
}

// F6: a name of up to 20 characters typed at row 24; Esc keeps the old one.
void ask_name(UiState& ui, FormDesign& d) {
  clear_lines(ui, kHelpRow);
  const std::string prompt =
      std::string(qv2_text::kTypeFormName) + qv2_text::kCancelHint + " ";
  show_at(ui, prompt, kHelpRow, 1, ui.attrs.normal_attr);
  set_cursor(ui.console, kHelpRow, 1 + static_cast<int>(prompt.size()));
  const TypedLine typed = input_text(ui, kFormNameLength);
  hide_cursor(ui.console);
  if (!ended_with_char(typed, key_char::kEsc)) d.form_name = padded(typed.text, kFormNameLength);
  show_heading(ui, d);
  show_help_line(ui);
}

// F7: the form as record n of the forms file, and its entry of the list.
void save(UiState& ui, const FormDesignerParts& parts, const FormDesign& d, FormsList& list) {
  clear_lines(ui, kHelpRow);
  show_at(ui, qv2_text::kSavingForm, kHelpRow, kSavingColumn, ui.attrs.normal_attr);
  present(ui.console);
  const Form form{d.form_text, d.form_name};
  write_form(parts.database.base_name, d.form_number, form);
  list[static_cast<std::size_t>(d.form_number - 1)] = {form.name, form_is_defined(form)};
  show_help_line(ui);
}

bool ignored_extended_key(int scan_code) {
  return scan_code >= kFirstIgnoredScan && scan_code <= kLastIgnoredScan;
}

}  // namespace

void design_form(UiState& ui, const FormDesignerParts& parts, int n, FormsList& list) {
  const Form stored = read_forms_file(parts.database.base_name).forms[static_cast<std::size_t>(n - 1)];
  FormDesign d{.form_text = stored.text, .form_name = stored.name, .form_number = n};
  hide_cursor(ui.console);
  show_designer(ui, d);
  for (;;) {
    paint_cursor(ui, d, ui.attrs.input_attr);
    read_menu_key(ui);
    paint_cursor(ui, d, ui.attrs.normal_attr);
    const KeyPress& key = ui.key;
    if (key.key_char == 0) {
      switch (key.key_scan) {
        case scan::kF5: test_print(ui, parts, d); break;
        case scan::kF6: ask_name(ui, d); break;
        case scan::kF7: save(ui, parts, d, list); break;
        case scan::kF8:
          // Nothing is written until F7.
          d.form_text.assign(kFormTextLength, ' ');
          d.form_name.assign(kFormNameLength, ' ');
          show_at(ui, qv2_text::kFormCleared, kClearedRow, kClearedColumn, ui.attrs.normal_attr);
          press_enter_prompt(ui);
          clear_status_line(ui);
          d = FormDesign{.form_text = d.form_text, .form_name = d.form_name, .form_number = n};
          show_designer(ui, d);
          break;
        case scan::kRight:
          if (cursor_column(d) < kFormLineWidth) d.cursor_offset += 1;
          break;
        case scan::kLeft:
          if (cursor_column(d) > 1) d.cursor_offset -= 1;
          break;
        case scan::kUp: move_up(ui, d); break;
        case scan::kDown: move_down(ui, d); break;
        default:
          if (!ignored_extended_key(key.key_scan)) beep(ui.console);
      }
      continue;
    }
    if (key.key_char == key_char::kEsc) return;  // nothing saved
    if (key.key_char < ' ') {
      beep(ui.console);
      continue;
    }
    type_character(ui, d, static_cast<char>(key.key_char));
  }
}

}  // namespace qv
