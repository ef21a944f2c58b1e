// "Define a report": the slot, the settings, the print fields, the name, the statistics and the
// record selection, saved in the defined-report table and the slot's preset selection file.
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/select/search_criteria.h"
#include "common/select/search_entry.h"
#include "print/definitions/definition_texts.h"
#include "print/definitions/report_definitions.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// The slot choice: a window over rows 6-20, its title at row 6, column 33, "Esc  Cancel" at
// row 18, column 30 and the prompt at row 25, column 25.
constexpr int kSlotWindowTop = 6;
constexpr int kSlotWindowInnerRows = 13;
constexpr int kTitleRow = 6;
constexpr int kTitleColumn = 33;
constexpr int kSlotCancelRow = 18;
constexpr int kSlotCancelColumn = 30;
constexpr int kSlotPromptRow = 25;
constexpr int kSlotPromptColumn = 25;

// The settings screen: a window over rows 6-18 with the title at row 6, column 33; the nine
// items from "Pause between pages" to "Print date" keep their rows 8-16.
constexpr SettingsWindow kDefineSettingsWindow{6, 11, qv2_text::kDefineReportTitle, 33};

// The name: a window over rows 8-12, "Esc  Cancel" at row 12, column 34; the prompt at row 9,
// column 15 with a field of 40 characters behind it; the statistics question at row 11,
// column 15.
constexpr int kNameWindowTop = 8;
constexpr int kNameWindowInnerRows = 3;
constexpr int kNameCancelRow = 12;
constexpr int kNameCancelColumn = 34;
constexpr int kNameRow = 9;
constexpr int kNameColumn = 15;
constexpr int kNameWidth = 40;
constexpr int kStatisticsQuestionRow = 11;
constexpr int kStatisticsQuestionColumn = 15;

// The record selection: menu box 3 with the title at row 9, column 15.
constexpr int kSelectionBox = 3;
constexpr int kSelectionTitleColumn = 15;

// "Copying": a window over rows 7-13 with the word at row 9, column 34.
constexpr int kCopyingWindowTop = 7;
constexpr int kCopyingWindowInnerRows = 5;
constexpr int kCopyingRow = 9;
constexpr int kCopyingColumn = 34;

constexpr int kEsc = key_char::kEsc;
constexpr int kEnter = key_char::kEnter;

// Step 1: the job starts from the configuration's report defaults (which the Print menu put
// into the settings before the command began), without header lines, print fields, selection
// or statistics.
void reset_definition(PrintState& state, const ReportSettings& defaults) {
  state.job.settings = defaults;
  state.job.settings.header_line_1.clear();
  state.job.settings.header_line_2.clear();
  state.job.print_fields.clear();
  state.job.columns.clear();
  state.selection.mode = kSearchMode;
  state.selection.choice = 0;
  clear_statistics(state.statistics);
}

// Step 2: the slot to define, defined or not; 0 for Esc.
int choose_slot_to_define(PrintState& state) {
  UiState& ui = state.ui;
  clear_screen(ui);
  open_dialog_window(ui, kSlotWindowTop, kSlotWindowInnerRows);
  show_at(ui, qv2_text::kDefineReportTitle, kTitleRow, kTitleColumn, ui.attrs.normal_attr);
  list_report_slots(ui, state.database);
  show_at(ui, qv2_text::kEscCancelLabel, kSlotCancelRow, kSlotCancelColumn, ui.attrs.normal_attr);
  show_at(ui, qv2_text::kSelectReportToUse, kSlotPromptRow, kSlotPromptColumn,
          ui.attrs.normal_attr);
  return choose_report_slot(ui, kReportSlots);
}

// Step 5: the sorting and grouping of an earlier pass are forgotten.
void reset_order(RecordSelection& selection, PrintStatistics& statistics) {
  selection.sort_fields = {};
  selection.criteria.highest_level = 0;
  selection.key_direction = 1;
  statistics.subtotal_field = 0;
  statistics.new_page_after_subtotals = false;
  statistics.grouping_mode = kNoIndent;
}

// A name for the table: not empty and without a double quote, which would end it early in the
// file. False on Esc.
bool ask_report_name(UiState& ui, std::string& name) {
  clear_screen(ui);
  open_dialog_window(ui, kNameWindowTop, kNameWindowInnerRows);
  show_at(ui, qv2_text::kEscCancelLabel, kNameCancelRow, kNameCancelColumn, ui.attrs.normal_attr);
  show_at(ui, qv2_text::kReportNamePrompt, kNameRow, kNameColumn, ui.attrs.normal_attr);
  const int field_column = kNameColumn + static_cast<int>(std::string(qv2_text::kReportNamePrompt).size());
  for (;;) {
    set_cursor(ui.console, kNameRow, field_column);
    const TypedLine typed = input_text(ui, kNameWidth);
    if (ended_with_char(typed, kEsc)) return false;
    if (!typed.text.empty() && typed.text.find('"') == std::string::npos) {
      name = typed.text;
      hide_cursor(ui.console);
      return true;
    }
  }
}

enum class Answer { kYes, kNo, kCancel };

// "Statistical Summary? " with Y offered: Enter or Y yes, N no, Esc cancels; other keys ask
// again.
Answer ask_statistical_summary(UiState& ui) {
  char answer = 'Y';
  for (;;) {
    const int key = ask_yes_no(ui, answer, qv2_text::kStatisticalSummaryPrompt,
                               ui.attrs.normal_attr, ui.attrs.input_attr,
                               kStatisticsQuestionRow, kStatisticsQuestionColumn);
    if (key == kEsc) return Answer::kCancel;
    if (key == kEnter || key == 'Y') return Answer::kYes;
    if (key == 'N') return Answer::kNo;
  }
}

// A search for the definition; false when cancelled (back to the menu).
bool ask_definition_search(PrintState& state) {
  const LoadedDatabase& database = state.database;
  return ask_for_search(state.ui, database.filter_file, database.filter_offer_mode,
                        SearchRequestFrom::kReportDefinition, database.definition,
                        state.selection.criteria, field_list_screen) == SearchOutcome::kDone;
}

// Step 8: the record selection, kept and not run. Returns once the selection is complete.
// "Esc=exit" restarts the program, and so does Esc in the dialogs of a sort or a fast sort
// chosen alone; Esc in the dialogs of a search, of a search + sort and in the criteria of a fast
// search + sort comes back to the menu, with nothing of the cancelled choice kept.
void choose_definition_selection(PrintState& state) {
  UiState& ui = state.ui;
  RecordSelection& selection = state.selection;
  clear_status_line(ui);
  for (;;) {
    draw_menu_box(ui, kSelectionBox);
    show_at(ui, qv2_text::kDefineReportTitle, menu_box(ui, kSelectionBox).row,
            kSelectionTitleColumn, ui.attrs.title_attr);
    draw_menu_items(ui, kSelectionBox);
    hide_cursor(ui.console);
    const int choice = run_menu_bar(ui, kSelectionBox);
    if (choice < kSearchChoice || choice > kAllRecordsChoice) throw Restart{};  // "Esc=exit"
    selection.choice = choice;
    switch (choice) {
      case kSearchChoice:
        selection.mode = kSearchMode;
        if (!ask_definition_search(state)) break;
        return;
      case kSortChoice:
        selection.mode = kSortMode;
        if (!ask_sort_setup(state, true)) throw Restart{};
        return;
      case kFastSortChoice:
        selection.mode = kFastSortMode;
        selection.key_direction = ask_key_direction(ui);
        return;
      case kSearchSortChoice:
        selection.mode = kSearchSortMode;
        if (!ask_definition_search(state) || !ask_sort_setup(state, true)) break;
        return;
      case kFastSearchSortChoice:
        selection.mode = kFastSearchSortMode;
        if (!ask_definition_search(state)) break;
        selection.key_direction = ask_key_direction(ui);
        return;
      default:  // all records: no criteria, stored as a search without any
        selection.mode = kSearchMode;
        return;
    }
    selection.criteria = SearchCriteria{};
    reset_order(selection, state.statistics);
    clear_screen(ui);
  }
}

// Steps 9-12: the slot filled and the table rewritten whole (the other slots as start-up read
// them), and the preset of the slot; a failure while writing leaves the old definition whole.
void save_definition(PrintState& state, int slot, const std::string& name) {
  UiState& ui = state.ui;
  open_dialog_window(ui, kCopyingWindowTop, kCopyingWindowInnerRows);
  show_at(ui, qv2_text::kCopying, kCopyingRow, kCopyingColumn, ui.attrs.normal_attr);
  present(ui.console);
  const std::string& base_name = state.database.base_name;
  ReportTable table = state.database.report_slots;
  table.slots[static_cast<std::size_t>(slot - 1)] = report_slot_of(state.job, name);
  write_report_definition_files(base_name, table, slot,
                                preset_of(state.selection, state.statistics));
}

}  // namespace

void define_report(PrintState& state) {
  UiState& ui = state.ui;
  const ReportSettings defaults = state.job.settings;
  for (;;) {
    reset_definition(state, defaults);
    const int slot = choose_slot_to_define(state);
    if (slot == 0) throw Restart{};

    // Settings, then the print fields; Esc in the fields goes back to the kept settings.
    bool fields_chosen = false;
    while (!fields_chosen) {
      if (!edit_report_settings(ui, state.job.settings, state.database, kPauseItem,
                                kPrintDateItem, kDefineSettingsWindow)) {
        break;
      }
      fields_chosen = select_print_fields(ui, state.job, state.database, state.statistics,
                                          state.config);
    }
    if (!fields_chosen) continue;

    reset_order(state.selection, state.statistics);
    std::string name;
    if (!ask_report_name(ui, name)) continue;
    const Answer statistics = ask_statistical_summary(ui);
    if (statistics == Answer::kCancel) continue;
    if (statistics == Answer::kYes &&
        !select_total_fields(ui, state.statistics, state.job, state.database, state.config)) {
      clear_statistics(state.statistics);
    }
    choose_definition_selection(state);
    save_definition(state, slot, name);
    throw Restart{};
  }
}

}  // namespace qv
