// The Report command's screens: the report settings, the field list with the choice of print
// fields, and the confirmation line with the test printout.
#include <algorithm>

#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "print/reports/column_report.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// Settings screen: a window over rows 4-18, its title at row 4, column 34; item k on row 5 + k
// with its label at column 12, the pointer at column 11 and the value at column 43 (numbers
// after a blank at column 42); header lines are edited at column 27.
constexpr int kSettingsWindowTop = 4;
constexpr int kSettingsWindowInnerRows = 13;
constexpr int kSettingsTitleColumn = 34;
constexpr int kLabelColumn = 12;
constexpr int kPointerColumn = 11;
constexpr int kValueColumn = 43;
constexpr int kNumberColumn = 42;
constexpr int kHeaderEditColumn = 27;
constexpr int kHeaderWidth = 40;
constexpr int kHeaderShownWidth = 28;  // from column 43 to the window's inside edge
constexpr int kHelpRow = 25;
constexpr int kHelpColumn = 20;
constexpr std::uint8_t kPointerChar = 16;
constexpr const char* kUpDownArrows = "\x18\x19";

// Print-field selection on the field list: the prompt at row 22, column 10; the F2 hint at row
// 24, column 31.
constexpr int kSelectRow = 22;
constexpr int kSelectColumn = 10;
constexpr int kF2HintRow = 24;
constexpr int kF2HintColumn = 31;

// Item 1 is on row 6 and item 11 on row 16.
int item_row(int item) { return 5 + item; }

// Header lines are cut to the 28 characters that fit before the window's edge. Numbers start with
// a blank at column 42, and the longer ones carry trailing blanks. Those blanks erase digits left
// from a longer earlier value, as when 112 becomes 66.
void show_setting_value(UiState& ui, const ReportSettings& s, int item) {
  const int row = item_row(item);
  const std::uint8_t attr = ui.attrs.normal_attr;
  switch (item) {
    case kHeaderLine1Item:
      show_at(ui, s.header_line_1.substr(0, kHeaderShownWidth), row, kValueColumn, attr);
      break;
    case kHeaderLine2Item:
      show_at(ui, s.header_line_2.substr(0, kHeaderShownWidth), row, kValueColumn, attr);
      break;
    case kPauseItem: show_at(ui, yes_no(s.pause_between_pages), row, kValueColumn, attr); break;
    case kPageLengthItem:
      show_at(ui, " " + std::to_string(s.page_length) + "  ", row, kNumberColumn, attr);
      break;
    case kPrintedLinesItem:
      show_at(ui, " " + std::to_string(s.printed_lines) + "  ", row, kNumberColumn, attr);
      break;
    case kLeftMarginItem:
      show_at(ui, " " + std::to_string(s.left_margin) + " ", row, kNumberColumn, attr);
      break;
    case kColumnSpacingItem:
      show_at(ui, " " + std::to_string(s.column_spacing), row, kNumberColumn, attr);
      break;
    case kLineSpacingItem:
      show_at(ui, " " + std::to_string(s.line_spacing), row, kNumberColumn, attr);
      break;
    case kRecordNumberItem:
      show_at(ui, yes_no(s.print_record_number), row, kValueColumn, attr);
      break;
    case kPageNumbersItem:
      show_at(ui, yes_no(s.print_page_numbers), row, kValueColumn, attr);
      break;
    case kPrintDateItem: show_at(ui, yes_no(s.print_date), row, kValueColumn, attr); break;
    default: break;
  }
}

// A one-cell rectangle at the pointer column: the pointer character to mark an item, a blank to
// clear it.
void put_pointer(UiState& ui, int item, std::uint8_t ch) {
  fill_rectangle(ui.console, item_row(item), kPointerColumn, item_row(item), kPointerColumn,
                 ui.attrs.normal_attr, ch);
}

// A header line: 40 characters at column 27, starting with the current text.
void edit_header_line(UiState& ui, ReportSettings& settings, int item) {
  std::string& header = item == kHeaderLine1Item ? settings.header_line_1
                                                 : settings.header_line_2;
  set_cursor(ui.console, item_row(item), kHeaderEditColumn);
  const TypedLine typed = input_text(ui, kHeaderWidth, header);
  if (ended_with_char(typed, key_char::kEsc)) {
    // On Esc, the old text is redrawn padded to 40 columns over whatever was typed, and the header
    // stays unchanged.
    show_at(ui, header + std::string(kHeaderWidth - std::min<int>(kHeaderWidth, static_cast<int>(header.size())), ' '),
            item_row(item), kHeaderEditColumn, ui.attrs.normal_attr);
    return;
  }
  header = typed.text;
}

// One character at column 43.
void edit_yes_no(UiState& ui, int item, bool& value) {
  edit_yes_no_setting(ui, item_row(item), kValueColumn, value);
}

// A number of up to `width` digits at column 43, asked again until `acceptable` takes it and
// the line typed; false on Esc.
template <typename Acceptable>
bool edit_number(UiState& ui, int item, int width, int& value, Acceptable acceptable) {
  for (;;) {
    set_cursor(ui.console, item_row(item), kValueColumn);
    const TypedLine line = input_number(ui, width);
    if (ended_with_char(line, key_char::kEsc)) return false;
    const int typed = typed_whole_number(line);
    if (acceptable(typed, line)) {
      value = typed;
      return true;
    }
  }
}

void edit_setting(UiState& ui, ReportSettings& s, const LoadedDatabase& database, int item,
                  int last_item) {
  switch (item) {
    case kHeaderLine1Item:
    case kHeaderLine2Item: edit_header_line(ui, s, item); break;
    case kPauseItem: edit_yes_no(ui, item, s.pause_between_pages); break;
    case kRecordNumberItem: edit_yes_no(ui, item, s.print_record_number); break;
    case kPageNumbersItem: edit_yes_no(ui, item, s.print_page_numbers); break;
    case kPrintDateItem: edit_yes_no(ui, item, s.print_date); break;
    case kPageLengthItem: {
      // Vertical format (which offers no printed lines) needs room for every field and note.
      const bool vertical = last_item < kPrintedLinesItem;
      const int least =
          vertical ? std::max(24, database.note_lines + database.definition.field_count + 2) : 24;
      if (edit_number(ui, item, 3, s.page_length,
                      [&](int v, const TypedLine&) { return v >= least && v <= 112; }) &&
          !vertical && s.page_length - 6 < s.printed_lines) {
        s.printed_lines = s.page_length - 6;
      }
      break;
    }
    case kPrintedLinesItem:
      // The upper bound follows the current page length, so shorten the page first to lower both.
      edit_number(ui, item, 3, s.printed_lines,
                  [&](int v, const TypedLine&) { return v >= 8 && v <= s.page_length - 6; });
      break;
    case kLeftMarginItem:
      // An empty answer and F2 are refused.
      edit_number(ui, item, 2, s.left_margin, [](int v, const TypedLine& line) {
        return !line.text.empty() && !ended_with_scan(line, scan::kF2) && v >= 0 && v <= 25;
      });
      break;
    case kColumnSpacingItem:
      // One digit that is not zero.
      edit_number(ui, item, 1, s.column_spacing, [](int v, const TypedLine&) { return v != 0; });
      break;
    case kLineSpacingItem:
      edit_number(ui, item, 1, s.line_spacing,
                  [](int v, const TypedLine&) { return v == 1 || v == 2; });
      break;
    default: break;
  }
  // The editors leave the cursor visible, and it is hidden again before returning to the pointer.
  hide_cursor(ui.console);
}

// Waits on the confirmation line: F2 accepts, Esc goes back, F3 prints the test printout.
bool confirm_print_fields(UiState& ui, const PrintJob& job, const ConfigRecord& config) {
  clear_lines(ui, 24);
  show_at(ui, std::string(qv2_text::kEscCancelOk) + qv2_text::kTestPrintout, kHelpRow,
          kHelpColumn, ui.attrs.normal_attr);
  for (;;) {
    read_menu_key(ui);
    if (is_extended_key(ui, scan::kF2)) return true;
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF3)) test_printout(ui, job, config);
  }
}

}  // namespace

// An empty answer counts as a blank and is asked for again, like any other character that is not Y
// or N.
void edit_yes_no_setting(UiState& ui, int row, int column, bool& value) {
  for (;;) {
    set_cursor(ui.console, row, column);
    const TypedLine typed = input_text(ui, 1);
    if (ended_with_char(typed, key_char::kEsc)) return;
    const char answer = typed.text.empty() ? ' ' : typed.text[0];
    if (answer == 'Y' || answer == 'y') { value = true; return; }
    if (answer == 'N' || answer == 'n') { value = false; return; }
  }
}

void show_settings_help(UiState& ui) {
  show_at(ui, std::string(qv2_text::kEscCancelOk) + "  " + kUpDownArrows +
                  qv2_text::kSelectChange + kEnterSymbol + qv2_text::kChange,
          kHelpRow, kHelpColumn, ui.attrs.normal_attr);
}

// The Report layout: the window over rows 4-18 with the Report settings title.
bool edit_report_settings(UiState& ui, ReportSettings& settings, const LoadedDatabase& database,
                          int first_item, int last_item) {
  return edit_report_settings(ui, settings, database, first_item, last_item,
                              {kSettingsWindowTop, kSettingsWindowInnerRows,
                               qv2_text::kReportSettingsTitle, kSettingsTitleColumn});
}

// Items are clamped to 1..11, with last_item no lower than first_item. Each edit is written
// straight into `settings`. So Esc after some edits returns false with those edits kept; the
// return value only says whether F2 or Esc ended the screen.
bool edit_report_settings(UiState& ui, ReportSettings& settings, const LoadedDatabase& database,
                          int first_item, int last_item, const SettingsWindow& window) {
  first_item = std::clamp(first_item, static_cast<int>(kHeaderLine1Item), static_cast<int>(kPrintDateItem));
  last_item = std::clamp(last_item, first_item, static_cast<int>(kPrintDateItem));

  clear_screen(ui);
  hide_cursor(ui.console);
  open_dialog_window(ui, window.top_row, window.inner_rows);
  show_at(ui, window.title, window.top_row, window.title_column, ui.attrs.normal_attr);
  for (int item = first_item; item <= last_item; ++item) {
    show_at(ui, qv2_text::kReportSettingLabels[item - 1], item_row(item), kLabelColumn,
            ui.attrs.normal_attr);
    show_setting_value(ui, settings, item);
  }
  show_settings_help(ui);

  int item = first_item;
  put_pointer(ui, item, kPointerChar);
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF2)) return true;
    if (is_extended_key(ui, scan::kUp) && item > first_item) {
      put_pointer(ui, item, ' ');
      put_pointer(ui, --item, kPointerChar);
    } else if (is_extended_key(ui, scan::kDown) && item < last_item) {
      put_pointer(ui, item, ' ');
      put_pointer(ui, ++item, kPointerChar);
    } else if (is_ordinary_key(ui, key_char::kEnter)) {
      edit_setting(ui, settings, database, item, last_item);
      // After an edit, values are redrawn from the pause item on, or from first_item if that is
      // later. This shows a printed-lines value that a page-length edit just lowered. Header lines
      // are not redrawn here.
      for (int shown = std::max(first_item, static_cast<int>(kPauseItem)); shown <= last_item; ++shown)
        show_setting_value(ui, settings, shown);
      show_settings_help(ui);
    }
  }
}

// No clamping here: items index the label table as item - 1, so they must stay within 1..11.
void show_report_settings(UiState& ui, const ReportSettings& settings, int first_item,
                          int last_item) {
  for (int item = first_item; item <= last_item; ++item) {
    show_at(ui, qv2_text::kReportSettingLabels[item - 1], item_row(item), kLabelColumn,
            ui.attrs.normal_attr);
    show_setting_value(ui, settings, item);
  }
}

void field_list_screen(UiState& ui, const DatabaseDefinition& definition) {
  show_field_columns(ui, definition, {.named_fields = definition.field_count});
}

// print_fields is cleared first, so an earlier choice never carries over. Picking stops at Esc, at
// F2 or once as many fields are picked as the definition uses. The columns are laid out before the
// confirmation so that F3's test printout can use them.
bool select_print_fields(UiState& ui, PrintJob& job, const LoadedDatabase& database,
                         const PrintStatistics& statistics, const ConfigRecord& config) {
  const DatabaseDefinition& definition = database.definition;
  const int count = fields_in_use(definition);
  std::vector<int>& print_fields = job.print_fields;
  print_fields.clear();
  field_list_screen(ui, definition);
  show_at(ui, std::string(qv2_text::kSelectFields) + qv2_text::kPrintWord + qv2_text::kCancelHint,
          kSelectRow, kSelectColumn, ui.attrs.normal_attr);
  show_at(ui, qv2_text::kF2ForAll, kF2HintRow, kF2HintColumn, ui.attrs.normal_attr);

  int field = 1;
  while (static_cast<int>(print_fields.size()) < count) {
    field = point_to_field(ui, field, count);
    // Esc returns with whatever was picked so far still in print_fields; the next call clears it.
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF2)) break;
    print_fields.push_back(field);
    show_field_name_inverse(ui, definition, field);
    show_at(ui, qv2_text::kF2WhenDone, kF2HintRow, kF2HintColumn, ui.attrs.normal_attr);
  }
  // Reached only by F2 before any pick. The Note field is skipped by type, wherever it sits.
  if (print_fields.empty()) {
    // F2 for all: every field but the Note field, in field order.
    for (int n = 1; n <= count; ++n) {
      if (definition.fields[static_cast<std::size_t>(n - 1)].type == FieldType::kNote) continue;
      print_fields.push_back(n);
      show_field_name_inverse(ui, definition, n);
    }
  }
  lay_out_report(job, database, statistics);
  return confirm_print_fields(ui, job, config);
}

// Esc on the field list goes back to the settings screen, and Esc there leaves the command. Only
// after the confirmation's F2 does control pass to the record selection menu, after which the
// command ends.
void run_report_command(PrintState& state) {
  for (;;) {
    if (!edit_report_settings(state.ui, state.job.settings, state.database, kHeaderLine1Item,
                              kPrintDateItem)) {
      return;
    }
    // Esc goes back to the settings, which are kept.
    if (!select_print_fields(state.ui, state.job, state.database, state.statistics, state.config)) {
      continue;
    }
    run_selection_menu(state);
    return;
  }
}

}  // namespace qv
