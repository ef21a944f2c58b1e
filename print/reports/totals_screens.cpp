// The statistics screens: the choice of total fields in three phases, and the subtotal dialog.
#include <algorithm>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"
#include "print/texts.h"

namespace qv {

namespace {

// Field list: the phase prompt at row 22, column 10; "Press F2 when done" at row 24, column
// 31; marks left of field n's name at column 13 (odd n) or 43 (even n), the average's one
// column further right; refusals at row 25, column 21; the confirmation at row 25, column 20.
constexpr int kPhasePromptRow = 22;
constexpr int kPhasePromptColumn = 10;
constexpr int kF2HintRow = 24;
constexpr int kF2HintColumn = 31;
constexpr int kOddMarkColumn = 13;
constexpr int kEvenMarkColumn = 43;
constexpr int kRefusalRow = 25;
constexpr int kRefusalColumn = 21;
constexpr int kConfirmRow = 25;
constexpr int kConfirmColumn = 20;
constexpr int kClearFromRow = 23;  // rows 23 and 24

// Subtotal dialog: a window over rows 7-17, its title at row 7, column 37; item k on row
// 7 + 2k with its label at column 12, the pointer at column 11 and the value at column 40; the
// key field prompt at row 24, column 10.
constexpr int kDialogTop = 7;
constexpr int kDialogInnerRows = 9;
constexpr int kDialogTitleColumn = 37;
constexpr int kLabelColumn = 12;
constexpr int kPointerColumn = 11;
constexpr int kValueColumn = 40;
constexpr int kValueWidth = 31;  // to the window's inside edge
constexpr int kKeyPromptRow = 24;
constexpr int kKeyPromptColumn = 10;
constexpr std::uint8_t kPointerChar = 16;

enum SubtotalItem : int {
  kPrintSubtotalsItem = 1,
  kKeyFieldItem,
  kIndentItem,
  kNewPageItem,
};

enum class Phase { kTotal, kRunning, kAverage };

std::size_t index_of(int field) { return static_cast<std::size_t>(field - 1); }

int field_count(const DatabaseDefinition& definition) {
  return std::clamp<int>(definition.field_count, 0, kFieldSlots);
}

int mark_column(int field, bool average) {
  return (field % 2 != 0 ? kOddMarkColumn : kEvenMarkColumn) + (average ? 1 : 0);
}

void show_mark(UiState& ui, int field, const char* mark, bool average) {
  show_at(ui, mark, (field + 1) / 2 + 2, mark_column(field, average), ui.attrs.input_attr);
}

bool is_print_field(const PrintJob& job, int field) {
  return std::find(job.print_fields.begin(), job.print_fields.end(), field) !=
         job.print_fields.end();
}

// A refused pick: the message in inverse video with the beep; it stays until the next key,
// then row 25 is cleared and picking goes on.
void refuse_pick(UiState& ui, const std::string& message) {
  show_at(ui, message, kRefusalRow, kRefusalColumn, ui.attrs.input_attr);
  beep(ui.console);
  wait_key(ui);
  clear_status_line(ui);
}

// The tests of phases Total and Average; true when the field may be taken.
bool may_be_totalled(UiState& ui, const PrintJob& job, const DatabaseDefinition& definition,
                     int field) {
  if (!has_numeric_picture(definition, field)) {
    refuse_pick(ui, qv2_text::kInvalidEntry);
    return false;
  }
  if (!is_print_field(job, field)) {
    refuse_pick(ui, std::string(qv2_text::kInvalidEntry) + qv2_text::kNotAPrintField);
    return false;
  }
  return true;
}

void show_phase_prompt(UiState& ui, Phase phase) {
  std::string prompt = qv2_text::kSelectFields;
  switch (phase) {
    case Phase::kTotal: prompt += qv2_text::kTotalWord; break;
    case Phase::kRunning: prompt += qv2_text::kRunningTotalWord; break;
    case Phase::kAverage: prompt += qv2_text::kAverageWord; break;
  }
  prompt += qv2_text::kCancelHint;
  if (phase == Phase::kAverage) prompt += qv2_text::kAverageBlanks;
  show_at(ui, prompt, kPhasePromptRow, kPhasePromptColumn, ui.attrs.normal_attr);
}

// One phase of picks; true when it ends with F2, false on Esc.
bool pick_phase(UiState& ui, PrintStatistics& statistics, const PrintJob& job,
                const DatabaseDefinition& definition, Phase phase) {
  show_phase_prompt(ui, phase);
  int field = 1;
  for (;;) {
    field = point_to_field(ui, field, field_count(definition));
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF2)) return true;
    int& flags = statistics.total_flags[index_of(std::clamp(field, 1, kFieldSlots))];
    switch (phase) {
      case Phase::kTotal:
        if (!may_be_totalled(ui, job, definition, field)) break;
        flags = kTotalFlag;
        show_mark(ui, field, qv2_text::kTotalMark, false);
        break;
      case Phase::kRunning:
        // Only a field taken in phase Total; other picks are ignored.
        if (flags != kTotalFlag) break;
        flags = kTotalFlag | kRunningFlag;
        show_mark(ui, field, qv2_text::kRunningMark, false);
        break;
      case Phase::kAverage:
        if (!may_be_totalled(ui, job, definition, field)) break;
        flags |= kAverageFlag;
        show_mark(ui, field, qv2_text::kAverageMark, true);
        break;
    }
  }
}

// ---- Subtotal dialog ----

struct SubtotalChoices {
  bool print_subtotals = false;
  int key_field = 0;
  bool indent = false;
  bool new_page = false;
};

int item_row(int item) { return kDialogTop + 2 * item; }

std::string yes_no(bool value) { return value ? "Y" : "N"; }

void show_subtotal_value(UiState& ui, const DatabaseDefinition& definition,
                         const SubtotalChoices& choices, int item) {
  std::string value;
  switch (item) {
    case kPrintSubtotalsItem: value = yes_no(choices.print_subtotals); break;
    case kKeyFieldItem:
      if (choices.key_field >= 1 && choices.key_field <= field_count(definition)) {
        value = definition.fields[index_of(choices.key_field)].name;
      }
      value.resize(kValueWidth, ' ');
      break;
    case kIndentItem: value = yes_no(choices.indent); break;
    case kNewPageItem: value = yes_no(choices.new_page); break;
    default: break;
  }
  show_at(ui, value, item_row(item), kValueColumn, ui.attrs.normal_attr);
}

void draw_subtotal_dialog(UiState& ui, const DatabaseDefinition& definition,
                          const SubtotalChoices& choices, int item) {
  clear_screen(ui);
  hide_cursor(ui.console);
  open_dialog_window(ui, kDialogTop, kDialogInnerRows);
  show_at(ui, qv2_text::kSubtotalTitle, kDialogTop, kDialogTitleColumn, ui.attrs.normal_attr);
  for (int k = kPrintSubtotalsItem; k <= kNewPageItem; ++k) {
    show_at(ui, qv2_text::kSubtotalLabels[k - 1], item_row(k), kLabelColumn,
            ui.attrs.normal_attr);
    show_subtotal_value(ui, definition, choices, k);
  }
  show_settings_help(ui);
  show_at(ui, std::string(1, static_cast<char>(kPointerChar)), item_row(item), kPointerColumn,
          ui.attrs.normal_attr);
}

// One character at column 40: Y or N in either case, anything else asked again; Esc leaves the
// value as it was.
void edit_yes_no(UiState& ui, int item, bool& value) {
  for (;;) {
    set_cursor(ui.console, item_row(item), kValueColumn);
    ui.input.width = 1;
    input_text(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) break;
    const char answer = ui.input.length > 0 ? ui.input.text[0] : ' ';
    if (answer == 'Y' || answer == 'y' || answer == 'N' || answer == 'n') {
      value = answer == 'Y' || answer == 'y';
      break;
    }
  }
  hide_cursor(ui.console);
}

// The key field on the field list: Enter takes the field under the pointer, Esc keeps the old
// one, F2 only goes on pointing.
void choose_key_field(UiState& ui, const DatabaseDefinition& definition,
                      SubtotalChoices& choices) {
  field_list_screen(ui, definition);
  show_at(ui, std::string(qv2_text::kSelectKeyField) + qv2_text::kCancelHint, kKeyPromptRow,
          kKeyPromptColumn, ui.attrs.normal_attr);
  int field = std::max(choices.key_field, 1);
  for (;;) {
    field = point_to_field(ui, field, field_count(definition));
    if (is_ordinary_key(ui, key_char::kEsc)) return;
    if (is_ordinary_key(ui, key_char::kEnter)) {
      if (field >= 1 && field <= field_count(definition)) choices.key_field = field;
      return;
    }
  }
}

// F2: the choices take effect.
void apply_subtotal_choices(PrintStatistics& statistics, const PrintJob& job,
                            const DatabaseDefinition& definition, const SubtotalChoices& choices) {
  statistics.subtotal_field = 0;
  statistics.grouping_mode = kNoIndent;
  statistics.new_page_after_subtotals = false;
  if (choices.print_subtotals) {
    statistics.subtotal_field = choices.key_field;
    statistics.new_page_after_subtotals = choices.new_page;
  }
  // Indentation blanks the first column: only a key printed there, and not a number.
  if (choices.indent && !job.print_fields.empty() &&
      choices.key_field == job.print_fields.front() &&
      !has_numeric_picture(definition, choices.key_field)) {
    statistics.subtotal_field = choices.key_field;
    statistics.grouping_mode =
        choices.print_subtotals ? kIndentWithSubtotals : kIndentWithoutSubtotals;
  }
}

}  // namespace

bool select_total_fields(UiState& ui, PrintStatistics& statistics, PrintJob& job,
                         const LoadedDatabase& database, const ConfigRecord& config) {
  const DatabaseDefinition& definition = database.definition;
  for (;;) {
    statistics.on = true;
    statistics.total_flags.fill(0);
    field_list_screen(ui, definition);
    show_at(ui, qv2_text::kF2WhenDone, kF2HintRow, kF2HintColumn, ui.attrs.normal_attr);
    for (Phase phase : {Phase::kTotal, Phase::kRunning, Phase::kAverage}) {
      if (!pick_phase(ui, statistics, job, definition, phase)) return false;
    }

    // Confirmation; the test printout shows the widened and running-total columns.
    lay_out_report(job, database, statistics);
    clear_lines(ui, kClearFromRow);
    show_at(ui, std::string(qv2_text::kEscCancelOk) + qv2_text::kTestPrintout, kConfirmRow,
            kConfirmColumn, ui.attrs.normal_attr);
    bool again = false;
    while (!again) {
      read_menu_key(ui);
      if (is_extended_key(ui, scan::kF2)) return true;
      if (is_ordinary_key(ui, key_char::kEsc)) again = true;
      if (is_extended_key(ui, scan::kF3)) test_printout(ui, job, config);
    }
  }
}

bool edit_subtotal_options(UiState& ui, PrintStatistics& statistics, const PrintJob& job,
                           const DatabaseDefinition& definition) {
  SubtotalChoices choices;
  choices.key_field = job.print_fields.empty() ? 0 : job.print_fields.front();
  const bool totals_requested = any_field_has(statistics, kTotalFlag);

  int item = kPrintSubtotalsItem;
  draw_subtotal_dialog(ui, definition, choices, item);
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF2)) {
      apply_subtotal_choices(statistics, job, definition, choices);
      return true;
    }
    const int moved = is_extended_key(ui, scan::kUp) && item > kPrintSubtotalsItem ? item - 1
                      : is_extended_key(ui, scan::kDown) && item < kNewPageItem  ? item + 1
                                                                                  : item;
    if (moved != item) {
      show_at(ui, " ", item_row(item), kPointerColumn, ui.attrs.normal_attr);
      item = moved;
      show_at(ui, std::string(1, static_cast<char>(kPointerChar)), item_row(item),
              kPointerColumn, ui.attrs.normal_attr);
      continue;
    }
    if (!is_ordinary_key(ui, key_char::kEnter)) continue;
    switch (item) {
      case kPrintSubtotalsItem:
        if (totals_requested) edit_yes_no(ui, item, choices.print_subtotals);
        break;
      case kKeyFieldItem:
        if (totals_requested) {
          choose_key_field(ui, definition, choices);
          draw_subtotal_dialog(ui, definition, choices, item);
        }
        break;
      case kIndentItem: edit_yes_no(ui, item, choices.indent); break;
      case kNewPageItem:
        if (totals_requested) edit_yes_no(ui, item, choices.new_page);
        break;
      default: break;
    }
    show_subtotal_value(ui, definition, choices, item);
  }
}

}  // namespace qv
