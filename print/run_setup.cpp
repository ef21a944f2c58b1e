// The setups of the ordered runs: the sort fields and the sort, the key-index direction.
#include "common/restart.h"
#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/select/external_sort.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// Sort-field choice: the prompt at row 22, column 10; "Press F2 when done" at row 24, column
// 31; the key's position in the second mark cell left of the name, its direction in the
// first. Box 11 asks the direction, box 12 confirms.
constexpr int kPromptRow = 22;
constexpr int kPromptColumn = 10;
constexpr int kPickerClearRow = 23;
constexpr int kHintRow = 24;
constexpr int kHintColumn = 31;
constexpr int kDirectionBox = 11;
constexpr int kConfirmBox = 12;
constexpr int kConfirmOk = 1;
constexpr int kDescendingItem = 2;

// After the sort: "Done" at row 13, column 20.
constexpr int kDoneRow = 13;
constexpr int kDoneColumn = 20;

// Key-index direction: box 10 ("Ascending", "Descending", "Esc=cancel").
constexpr int kKeyDirectionBox = 10;
constexpr int kKeyAscending = 1;

void show_menu(UiState& ui, int box) {
  draw_menu_box(ui, box);
  draw_menu_items(ui, box);
}

// Box 11 over the saved screen; true for "Descending".
bool ask_descending(UiState& ui, ScreenBuffer& saved) {
  save_screen(ui.console, 1, 1, kScreenRows, kScreenColumns, saved);
  show_menu(ui, kDirectionBox);
  const bool descending = run_menu_bar(ui, kDirectionBox) == kDescendingItem;
  restore_screen(ui.console, 1, 1, kScreenRows, kScreenColumns, saved);
  return descending;
}

}  // namespace

bool choose_sort_fields(UiState& ui, const DatabaseDefinition& definition,
                        std::array<int, kMaxSortFields>& sort_fields, ScreenBuffer& save_area) {
  for (;;) {
    sort_fields = {};
    int chosen = 0;
    field_list_screen(ui, definition);
    show_at(ui, std::string(qv2_text::kSelectFields) + qv2_text::kSortWord + qv2_text::kCancelHint,
            kPromptRow, kPromptColumn, ui.attrs.normal_attr);
    int field = 1;
    while (chosen < kMaxSortFields) {
      show_at(ui, std::string(kScreenColumns, ' '), kPickerClearRow, 1, ui.attrs.normal_attr);
      field = point_to_field(ui, field, fields_in_use(definition));
      if (is_ordinary_key(ui, key_char::kEsc)) return false;
      if (is_extended_key(ui, scan::kF2) && chosen > 0) break;
      if (field < 1 || field > fields_in_use(definition)) continue;
      // Enter, or F2 before the first key: the field under the pointer is the next key.
      ++chosen;
      show_field_mark(ui, field, MarkCell::kSecond, std::to_string(chosen));
      show_at(ui, std::string(kScreenColumns, ' '), kHintRow, 1, ui.attrs.normal_attr);
      const bool descending = ask_descending(ui, save_area);
      show_field_mark(ui, field, MarkCell::kFirst,
                      descending ? qv2_text::kDescendingMark : qv2_text::kAscendingMark);
      sort_fields[static_cast<std::size_t>(chosen - 1)] = descending ? -field : field;
      show_at(ui, qv2_text::kF2WhenDone, kHintRow, kHintColumn, ui.attrs.normal_attr);
    }
    clear_lines(ui, kPromptRow);
    show_menu(ui, kConfirmBox);
    if (run_menu_bar(ui, kConfirmBox) == kConfirmOk) return true;
    // "Esc=cancel": the choice starts again with no keys.
  }
}

bool ask_sort_setup(PrintState& state, bool with_subtotals) {
  UiState& ui = state.ui;
  const DatabaseDefinition& definition = state.database.definition;
  clear_screen(ui);
  if (with_subtotals && !edit_subtotal_options(ui, state.statistics, state.job, definition)) {
    return false;
  }
  return choose_sort_fields(ui, definition, state.selection.sort_fields, state.save_areas[0]);
}

void sort_selection(PrintState& state) {
  UiState& ui = state.ui;
  RecordSelection& selection = state.selection;
  std::vector<SortKey> keys;
  for (int signed_field : selection.sort_fields) {
    if (signed_field != 0) keys.push_back(sort_key_from_signed(signed_field));
  }
  selection.sorted_records.clear();
  // A database without records has nothing to order: the run then ends with a count of 0.
  const int record_count = state.database.record_count;
  if (record_count < 1) return;
  const std::string& temp_folder = state.config.temp_folder;
  sort_records(ui, *selection.data, record_count, keys, temp_folder);
  selection.sorted_records = read_sort_pointers(temp_folder, record_count);
  show_at(ui, qv2_text::kSortDone, kDoneRow, kDoneColumn, ui.attrs.normal_attr);
}

void sort_setup(PrintState& state) {
  if (!ask_sort_setup(state, state.command == PrintCommand::kReport)) throw Restart{};
  sort_selection(state);
}

int ask_key_direction(UiState& ui) {
  show_menu(ui, kKeyDirectionBox);
  switch (run_menu_bar(ui, kKeyDirectionBox)) {
    case kKeyAscending: return 1;
    case kDescendingItem: return -1;
    default: throw Restart{};  // "Esc=cancel", by Esc or by Enter on the item
  }
}

void key_index_setup(UiState& ui, RecordSelection& selection, const std::string& base_name) {
  selection.key_index = open_key_index(key_index_file_name(base_name), true);
  selection.key_direction = ask_key_direction(ui);
}

}  // namespace qv
