// "Print defined report": a slot chosen from the list, its header lines and the choice of its
// preset selection, then the print run as a Report.
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "print/definitions/definition_texts.h"
#include "print/definitions/report_definitions.h"
#include "print/reports/column_report.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// "Print Report": a window over rows 4-10, the title at row 4, column 34; the labels at column
// 12 of rows 6-8 with the pointer at column 11; header lines edited in 40 characters at
// column 27, the preset switch at row 8, column 45.
constexpr int kHeaderWindowTop = 4;
constexpr int kHeaderWindowInnerRows = 5;
constexpr int kHeaderTitleColumn = 34;
constexpr int kLabelColumn = 12;
constexpr int kPointerColumn = 11;
constexpr int kHeaderEditColumn = 27;
constexpr int kHeaderWidth = 40;
constexpr int kPresetColumn = 45;
constexpr std::uint8_t kPointerChar = 16;
enum HeaderItem : int { kHeaderLine1 = 1, kHeaderLine2, kUsePreset };
int item_row(int item) { return 5 + item; }

std::string header_row_text(const ReportSettings& settings, int item) {
  if (item == kHeaderLine1) return qv2_text::kHeaderLine1Label + settings.header_line_1;
  // The second label has no blanks of its own: its text follows in the first label's place.
  const std::string label = qv2_text::kHeaderLine2Label;
  if (settings.header_line_2.empty()) return label;
  return label + std::string(std::string(qv2_text::kHeaderLine1Label).size() - label.size(), ' ') +
         settings.header_line_2;
}

void show_header_rows(UiState& ui, const ReportSettings& settings, bool use_preset) {
  const int width = kHeaderEditColumn + kHeaderWidth - kLabelColumn + 1;
  for (int item : {kHeaderLine1, kHeaderLine2}) {
    show_at(ui, padded(header_row_text(settings, item), static_cast<std::size_t>(width)),
            item_row(item), kLabelColumn, ui.attrs.normal_attr);
  }
  show_at(ui, qv2_text::kUsePresetLabel + yes_no(use_preset), item_row(kUsePreset),
          kLabelColumn, ui.attrs.normal_attr);
}

void put_pointer(UiState& ui, int item, std::uint8_t ch) {
  fill_rectangle(ui.console, item_row(item), kPointerColumn, item_row(item), kPointerColumn,
                 ui.attrs.normal_attr, ch);
}

void edit_item(UiState& ui, ReportSettings& settings, bool& use_preset, int item) {
  if (item == kUsePreset) {
    // Y or N in either case; anything else leaves the switch as it was.
    const TypedLine typed = input_text_at(ui, item_row(item), kPresetColumn, 1, "");
    const char answer = typed.text.empty() ? ' ' : typed.text[0];
    if (answer == 'Y' || answer == 'y') use_preset = true;
    if (answer == 'N' || answer == 'n') use_preset = false;
  } else {
    std::string& header = item == kHeaderLine1 ? settings.header_line_1 : settings.header_line_2;
    const TypedLine typed = input_text_at(ui, item_row(item), kHeaderEditColumn, kHeaderWidth,
                                          header);
    if (!ended_with_char(typed, key_char::kEsc)) header = typed.text;
  }
  hide_cursor(ui.console);
}

// The "Print Report" screen: the two header lines and the preset switch. True on F2, false on
// Esc.
bool edit_print_report(UiState& ui, ReportSettings& settings, bool& use_preset) {
  clear_screen(ui);
  hide_cursor(ui.console);
  open_dialog_window(ui, kHeaderWindowTop, kHeaderWindowInnerRows);
  show_at(ui, qv2_text::kReportSettingsTitle, kHeaderWindowTop, kHeaderTitleColumn,
          ui.attrs.normal_attr);
  show_header_rows(ui, settings, use_preset);
  show_settings_help(ui);
  int item = kHeaderLine1;
  put_pointer(ui, item, kPointerChar);
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF2)) return true;
    if (is_extended_key(ui, scan::kUp) && item > kHeaderLine1) {
      put_pointer(ui, item, ' ');
      put_pointer(ui, --item, kPointerChar);
    } else if (is_extended_key(ui, scan::kDown) && item < kUsePreset) {
      put_pointer(ui, item, ' ');
      put_pointer(ui, ++item, kPointerChar);
    } else if (is_ordinary_key(ui, key_char::kEnter)) {
      edit_item(ui, settings, use_preset, item);
      show_header_rows(ui, settings, use_preset);
      show_settings_help(ui);
    }
  }
}

}  // namespace

void print_defined_report(PrintState& state) {
  UiState& ui = state.ui;
  const int slot = choose_defined_slot(ui, state.database, qv2_text::kSelectReportToPrint);
  if (slot == 0) return;
  ReportSettings& settings = state.job.settings;
  settings.header_line_1 = report_slot(state.database, slot).name;
  settings.header_line_2.clear();
  bool use_preset = true;
  if (!edit_print_report(ui, settings, use_preset)) return;

  load_report_slot(report_slot(state.database, slot), state.job);
  state.command = PrintCommand::kReport;
  if (!use_preset) {
    // As a Report: the print fields are known to the statistics' tests.
    lay_out_report(state.job, state.database, state.statistics);
    run_selection_menu(state);
    return;
  }
  const SelectionPreset preset = read_selection_preset_file(
      state.database.base_name, slot, state.database.definition.field_count);
  apply_preset(preset, state.selection, state.statistics);
  run_stored_selection(state);
}

}  // namespace qv
