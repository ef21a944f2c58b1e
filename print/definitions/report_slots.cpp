// The slots of the defined-report table as the print program uses them: the slot list, the
// choice of a slot, and a slot or preset turned into a job and a selection and back.
#include <cstdlib>

#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "print/definitions/definition_texts.h"
#include "print/definitions/report_definitions.h"
#include "print/texts.h"

namespace qv {

namespace {

// The slot list: slot n at row n + 7, column 23.
constexpr int kSlotRowOffset = 7;
constexpr int kSlotColumn = 23;

// "Report Files": a window over rows 6-17 titled at row 6, column 33; the prompt at row 25,
// column 20.
constexpr int kListWindowTop = 6;
constexpr int kListWindowInnerRows = 10;
constexpr int kListTitleRow = 6;
constexpr int kListTitleColumn = 33;
constexpr int kPromptRow = 25;
constexpr int kPromptColumn = 20;

namespace v = report_value;

// Reads a slot's stored value, using a report_value number directly as the index into its values
// array.
int value_of(const ReportSlot& slot, int number) {
  return slot.values[static_cast<std::size_t>(number)];
}

}  // namespace

// Slots are numbered 1 to kReportSlots and slot n is entry n - 1; any other number throws QvError
// with kIllegalFunctionCall.
const ReportSlot& report_slot(const LoadedDatabase& database, int slot) {
  if (slot < 1 || slot > kReportSlots) throw QvError(error::kIllegalFunctionCall);
  return database.report_slots.slots[static_cast<std::size_t>(slot - 1)];
}

// Whether a slot counts as defined is judged against the database's current field count.
bool slot_is_defined(const LoadedDatabase& database, int slot) {
  return report_slot_defined(report_slot(database, slot), database.definition.field_count);
}

// Draws every slot, defined ones by name and the rest as not defined, and returns whether at least
// one is defined.
bool list_report_slots(UiState& ui, const LoadedDatabase& database) {
  bool any = false;
  for (int n = 1; n <= kReportSlots; ++n) {
    const bool defined = slot_is_defined(database, n);
    // Accumulates instead of returning early, so every slot row is still drawn after the first
    // defined one.
    any = any || defined;
    show_at(ui, number_with_leading_blank(n) + "  " +
                    (defined ? report_slot(database, n).name : qv2_text::kNotDefined),
            n + kSlotRowOffset, kSlotColumn, ui.attrs.normal_attr);
  }
  return any;
}

// Reads keys until Esc (giving 0) or a digit from 1 to `highest`; any other key is ignored
// silently. Only single digits are read, so '3' gives slot 3.
int choose_report_slot(UiState& ui, int highest) {
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return 0;
    const int digit = ui.key.key_char - '0';
    // A scan code above 1 rejects the key even when key_char is a digit.
    if (ui.key.key_scan <= 1 && digit >= 1 && digit <= highest) return digit;
  }
}

// Redraws the list on every round. With no defined slot it waits for Enter and gives 0. Choosing
// an undefined slot asks again.
int choose_defined_slot(UiState& ui, const LoadedDatabase& database, const std::string& prompt) {
  for (;;) {
    clear_screen(ui);
    open_dialog_window(ui, kListWindowTop, kListWindowInnerRows);
    show_at(ui, qv2_text::kReportFilesTitle, kListTitleRow, kListTitleColumn,
            ui.attrs.normal_attr);
    if (!list_report_slots(ui, database)) {
      press_enter_prompt(ui);
      return 0;
    }
    show_at(ui, prompt + qv2_text::kCancelHint, kPromptRow, kPromptColumn, ui.attrs.normal_attr);
    const int slot = choose_report_slot(ui, kReportSlots);
    if (slot == 0 || slot_is_defined(database, slot)) return slot;
  }
}

// Unpacks a slot into the job's settings and print fields. The page length's sign carries the
// print-date choice: -66 gives page_length 66 with print_date on.
void load_report_slot(const ReportSlot& slot, PrintJob& job) {
  ReportSettings& s = job.settings;
  const int flags = value_of(slot, v::kFlags);
  s.page_length = std::abs(value_of(slot, v::kPageLength));
  s.print_date = value_of(slot, v::kPageLength) < 0;
  s.printed_lines = value_of(slot, v::kPrintedLines);
  // The left margin's sign is dropped.
  s.left_margin = std::abs(value_of(slot, v::kLeftMargin));
  s.column_spacing = value_of(slot, v::kColumnSpacing);
  s.line_spacing = flags & v::kLineSpacingBits;
  s.print_page_numbers = (flags & v::kPageNumbersBit) != 0;
  s.pause_between_pages = (flags & v::kPauseBit) != 0;
  s.print_record_number = (flags & v::kRecordNumberBit) != 0;
  job.print_fields.clear();
  // Fields are read from kFirstPrintField up; the first 0, or kLastPrintField, ends the list.
  for (int n = v::kFirstPrintField; n <= v::kLastPrintField && value_of(slot, n) != 0; ++n) {
    job.print_fields.push_back(value_of(slot, n));
  }
  job.column_count = value_of(slot, v::kColumnCount);
}

// Packs a job back into a slot, as load_report_slot reads it. Fields beyond kLastPrintField are
// dropped.
ReportSlot report_slot_of(const PrintJob& job, const std::string& name) {
  const ReportSettings& s = job.settings;
  ReportSlot slot;
  slot.name = name;
  auto set = [&](int number, int value) { slot.values[static_cast<std::size_t>(number)] = value; };
  set(v::kPageLength, s.print_date ? -s.page_length : s.page_length);
  int n = v::kFirstPrintField;
  for (int field : job.print_fields) {
    if (n > v::kLastPrintField) break;
    set(n++, field);
  }
  set(v::kPrintedLines, s.printed_lines);
  set(v::kLeftMargin, s.left_margin);
  set(v::kColumnSpacing, s.column_spacing);
  set(v::kColumnCount,
      static_cast<int>(job.print_fields.size()) + (s.print_record_number ? 1 : 0));
  set(v::kFlags, s.line_spacing + (s.print_page_numbers ? v::kPageNumbersBit : 0) +
                     (s.pause_between_pages ? v::kPauseBit : 0) +
                     (s.print_record_number ? v::kRecordNumberBit : 0));
  return slot;
}

SelectionPreset preset_of(const RecordSelection& selection, const PrintStatistics& statistics) {
  SelectionPreset preset;
  preset.selection_choice = selection.choice;
  preset.statistics = statistics.on;
  preset.selection_mode = selection.mode;
  preset.new_page_after_subtotals = statistics.new_page_after_subtotals;
  preset.subtotal_field = statistics.subtotal_field;
  preset.sort_fields = selection.sort_fields;
  // The key-index orders keep their direction where the others keep the grouping.
  const bool key_index_order =
      selection.mode == kFastSortMode || selection.mode == kFastSearchSortMode;
  // apply_preset reads a negative value here as descending and resets the grouping to kNoIndent.
  preset.grouping_mode = key_index_order ? selection.key_direction : statistics.grouping_mode;
  preset.total_flags = statistics.total_flags;
  preset.criteria = selection.criteria;
  return preset;
}

// Maps a selection-menu item to its mode: item 1 keeps the stored mode, and any item outside 1-5
// selects all records.
int selection_mode_of_item(int selection_choice, int stored_mode) {
  switch (selection_choice) {
    case 1: return stored_mode;
    case 2: return kSortMode;
    case 3: return kFastSortMode;
    case 4: return kSearchSortMode;
    case 5: return kFastSearchSortMode;
    default: return kAllRecordsMode;
  }
}

void apply_preset(const SelectionPreset& preset, RecordSelection& selection,
                  PrintStatistics& statistics) {
  selection.choice = preset.selection_choice;
  selection.mode = selection_mode_of_item(preset.selection_choice, preset.selection_mode);
  selection.sort_fields = preset.sort_fields;
  selection.criteria = preset.criteria;
  // A stored -1 gives key_direction -1 and grouping kNoIndent; a stored 2 gives direction 1 and
  // grouping 2.
  const bool descending = preset.grouping_mode < 0;
  selection.key_direction = descending ? -1 : 1;
  statistics.on = preset.statistics;
  statistics.total_flags = preset.total_flags;
  // Only the subtotal field's magnitude is kept.
  statistics.subtotal_field = std::abs(preset.subtotal_field);
  statistics.grouping_mode = descending ? kNoIndent : preset.grouping_mode;
  statistics.new_page_after_subtotals = preset.new_page_after_subtotals;
}

}  // namespace qv
