// "Reorganize a data file" on the screen: the source prompt with its list, the field list, the
// reorganize menu and its editors, and "Save file" with the record choice, the new name and the
// copy; each stage with its error handler.
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/database_files.h"
#include "common/database/key_index.h"
#include "common/database/screen_text_file.h"
#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/pick_list.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/select/search_entry.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "utilities/maintenance/new_from_existing.h"
#include "utilities/maintenance/reorganize.h"
#include "utilities/program_state.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/screen_builder.h"
#include "utilities/setup/setup_texts.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// Choosing the source: a window over rows 8-12 and a list frame from (14, 20) to (22, 61).
constexpr int kSourceWindowTop = 8;
constexpr int kSourceWindowRows = 3;
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 12, 25};
constexpr ScreenText kListHint{"F2  Select from list", 12, 43};
constexpr int kListFrameTop = 14;
constexpr int kListFrameLeft = 20;
constexpr int kListFrameBottom = 22;
constexpr int kListFrameRight = 61;
constexpr ScreenText kSourcePrompt{"File to reorganize ", 9, 12};
constexpr int kBaseNameWidth = 7;
constexpr ScreenText kNoFiles{"No Files", 17, 36};
constexpr int kEnterRow = 25;
constexpr int kEnterColumn = 34;
constexpr const char* kDataFilePattern = "*.QV";
constexpr int kListedNameWidth = 12;  // the name with its extension blanked out
// The pick list: 7 rows, 3 columns, 1 blank between, from row 15, column 22.
constexpr int kListRows = 7;
constexpr int kListColumns = 3;
constexpr int kListGap = 1;
constexpr int kListTop = 15;
constexpr int kListLeft = 22;

// The reorganize menu: box 20 (row 9, column 26, 9 rows by 26 columns).
constexpr int kMenuBox = 20;
constexpr ScreenText kMenuTitle{"Reorganize File", 9, 32};
constexpr int kSourceNameRow = 24;
constexpr int kSourceNameColumn = 15;
constexpr int kExitPromptBox = 16;  // prompt position row 25, column 24
// The values start at 1, so they compare directly with the number run_menu_bar returns.
enum class ReorganizeItem {
  kFieldDefinitions = 1, kCalculatedFields, kBuildScreen, kPrintDefinitions, kSave, kLookup
};

// Saving: the record choice (box 5), the new name and the copy.
constexpr int kRecordChoiceBox = 5;  // row 4, column 9: Order, All, Search, Esc=cancel
constexpr ScreenText kRecordChoiceTitle{"Selection criteria", 4, 11};
constexpr int kNameWindowTop = 8;
constexpr int kNameWindowRows = 6;
constexpr ScreenText kNameCancelHint{utilities_text::kCancelHint, 15, 35};
constexpr int kNewNameRow = 9;
constexpr int kFileExistsRow = 11;
constexpr int kSortWindowTop = 14;
constexpr int kSortWindowRows = 3;
constexpr ScreenText kSorting{"Sorting", 16, 20};
constexpr int kSortingNumberColumn = 29;
constexpr ScreenText kDone{"Done", 21, 66};
constexpr int kMenuErrorColumn = 29;  // errors from the menu on: row 25, column 29

// Holds one pass of the command: the chosen source, the new definition under edit, and whether a
// save has finished. reorganize_file builds a fresh one each time it returns to the source prompt.
struct Reorganize {
  ReorganizeSource source;
  SetupState setup;  // the new definition and screen text, as the setup editors use them
  // Set by a finished save. It lets Esc leave the menu without asking about unsaved changes.
  bool saved = false;
};

// An editor of file setup on the new definition; nullptr where the editor is not there yet.
using ReorganizeEditor = void (*)(UiState& ui, SetupState& setup);
struct ReorganizeMenuEntry {
  ReorganizeItem item;
  ReorganizeEditor editor;
};
// kSave has no entry here because run_menu_command handles it before searching this table. A
// selection that matches no entry is treated as Esc.
constexpr ReorganizeMenuEntry kEditors[] = {
    {ReorganizeItem::kFieldDefinitions, run_field_definition_editor},
    {ReorganizeItem::kCalculatedFields, run_calculated_fields},
    {ReorganizeItem::kBuildScreen, run_build_screen},
    {ReorganizeItem::kPrintDefinitions, print_file_definitions},
    {ReorganizeItem::kLookup, run_lookup_editor},
};

// Step 3's F2: a name from the list of data files, or "" (Esc, or no files).
std::string pick_source_from_list(ProgramState& state) {
  UiState& ui = state.ui;
  std::vector<std::string> names = matching_file_names(state.data_path + kDataFilePattern);
  // With no data files the user sees "No Files" and must press Enter. The empty result sends
  // choose_source back to its prompt.
  if (names.empty()) {
    show_at(ui, kNoFiles, ui.attrs.normal_attr);
    show_at(ui, enter_prompt_text(ui), kEnterRow, kEnterColumn, ui.attrs.normal_attr);
    wait_for_enter(ui);
    return "";
  }
  // Each name loses its extension: everything from the dot on becomes blanks, and the name is
  // padded or cut to 12. For example, "SALES.QV" becomes "SALES" followed by seven blanks.
  for (std::string& name : names) {
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
      std::fill(name.begin() + static_cast<std::ptrdiff_t>(dot), name.end(), ' ');
    }
    name.resize(kListedNameWidth, ' ');
  }
  PickList list{.normal_attr = ui.attrs.normal_attr,
                .highlight_attr = ui.attrs.input_attr,
                .rows = kListRows,
                .columns = kListColumns,
                .gap = kListGap,
                .top_row = kListTop,
                .left_column = kListLeft,
                .current = 1,
                .count = static_cast<int>(names.size())};
  // Any key other than Enter or Esc shows the list again with the same current entry, after code
  // is reset to kResumePickList.
  for (;;) {
    pick_from_list(ui.console, names, list);
    if (list.code == key_char::kEsc) return "";
    if (list.code == key_char::kEnter) {
      std::string chosen = names[static_cast<std::size_t>(list.current - 1)];
      // Trailing blanks are trimmed, which gives back "SALES". For an all-blank name, npos + 1
      // wraps to 0 and the result is empty.
      return chosen.substr(0, chosen.find_last_not_of(' ') + 1);
    }
    list.code = kResumePickList;
  }
}

// Steps 1-4: the source, its definition, record count and screen text. Esc restarts.
void choose_source(ProgramState& state, Reorganize& job) {
  UiState& ui = state.ui;
  for (;;) {
    clear_screen(ui);
    draw_desktop(ui);
    open_dialog_window(ui, kSourceWindowTop, kSourceWindowRows);
    show_at(ui, kCancelHint, ui.attrs.normal_attr);
    show_at(ui, kListHint, ui.attrs.normal_attr);
    draw_frame(ui.console, kListFrameTop, kListFrameLeft, kListFrameBottom, kListFrameRight,
               kSingleFrame, ui.attrs.normal_attr);
    // The data folder is shown after the label and the typed name follows it, so the source is
    // always looked for in that folder.
    const std::string prompt = kSourcePrompt.text + state.data_path;
    show_at(ui, prompt, kSourcePrompt.row, kSourcePrompt.column, ui.attrs.normal_attr);
    set_cursor(ui.console, kSourcePrompt.row,
               kSourcePrompt.column + static_cast<int>(prompt.size()));
    // Esc throws Restart out of the command. F2 replaces the typed text with the name chosen from
    // the list.
    const TypedLine typed = input_text(ui, kBaseNameWidth);
    if (ended_with_char(typed, key_char::kEsc)) throw Restart{};
    std::string name = typed.text;
    if (ended_with_scan(typed, scan::kF2)) {
      hide_cursor(ui.console);
      name = pick_source_from_list(state);
    }
    // An empty name, whether typed or returned by the list after Esc or "No Files", redraws the
    // whole prompt.
    if (name.empty()) continue;
    try {
      // The name is upper-cased before it is joined to the folder, so "sales" and "SALES" give the
      // same base.
      job.source.base = state.data_path + upper_cased(name);
      StoredDatabase found = open_stored_database(job.source.base);
      job.source.definition = std::move(found.definition);
      job.source.record_count = found.record_count;
      // The screen text is read only when the source definition flags it as in use; otherwise the
      // new database starts from blank screen text.
      job.setup.screen_text = job.source.definition.screen_text_flag == kScreenTextInUse
                                  ? read_screen_text_file(job.source.base)
                                  : blank_screen_text();
      return;
    } catch (const Restart&) {
      throw;
    } catch (...) {
      const int number = error_number_of_current_exception();
      clear_status_line(ui);
      report_error(ui, number);
    }
  }
}

// Step 11: the new base name, or "" after Esc.
std::string ask_new_name(ProgramState& state, const Reorganize& job) {
  open_dialog_window(state.ui, kNameWindowTop, kNameWindowRows);
  show_at(state.ui, kNameCancelHint, state.ui.attrs.normal_attr);
  return ask_new_database_name(state, job.source.base, kNewNameRow, kFileExistsRow);
}

// "Order": the source's records in the order of its key index.
std::vector<int> key_index_order(UiState& ui, const Reorganize& job) {
  open_dialog_window(ui, kSortWindowTop, kSortWindowRows);
  show_at(ui, kSorting, ui.attrs.normal_attr);
  KeyIndex index = open_key_index(key_index_file_name(job.source.base), true);
  std::vector<int> order;
  KeyWalk walk;
  // Stops after record_count entries even if the index holds more, or earlier when the walk runs
  // out. The result lists source record numbers in key order.
  while (static_cast<int>(order.size()) < job.source.record_count) {
    const std::optional<IndexEntry> entry = next_in_key_order(index, walk);
    if (!entry) break;
    order.push_back(entry->record_number);
    // The running count is redrawn after each entry as a sign of progress.
    show_at(ui, std::to_string(order.size()), kSorting.row, kSortingNumberColumn,
            ui.attrs.normal_attr);
  }
  return order;
}

// Steps 9-13.
void save_reorganized(ProgramState& state, Reorganize& job) {
  UiState& ui = state.ui;
  drop_broken_references(job.setup);  // as file setup's save: no link to an unfit field
  // A definition that fails the check returns to the menu before the record-choice screen is
  // shown.
  if (!passes_save_check(ui, job.setup.definition)) return;
  for (;;) {
    clear_screen(ui);
    draw_desktop(ui);
    ui.current_box = kRecordChoiceBox;
    draw_menu_box(ui, kRecordChoiceBox);
    show_at(ui, kRecordChoiceTitle, ui.attrs.title_attr);
    draw_menu_items(ui, kRecordChoiceBox);
    const int selection = run_menu_bar(ui, kRecordChoiceBox);
    // Esc, or any selection outside 1 to kSearch's value, returns to the menu. Selections in that
    // range map directly onto RecordChoice.
    if (selection < 1 || selection > static_cast<int>(RecordChoice::kSearch)) return;
    const RecordChoice choice = static_cast<RecordChoice>(selection);
    // Esc at the name prompt goes back to the record choice, and cancelled search criteria go back
    // to the name prompt.
    for (;;) {
      const std::string target = ask_new_name(state, job);
      if (target.empty()) break;
      SearchCriteria criteria;
      // The criteria start cleared for each name, so an earlier cancelled entry leaves nothing
      // behind. For Order and All they stay empty.
      clear_criteria(criteria);
      if (choice == RecordChoice::kSearch) {
        const FieldListPainter painter = [](UiState& u, const DatabaseDefinition& d) {
          show_field_columns(u, d);
        };
        // The criteria are entered against the source definition, because the records searched are
        // the source's.
        if (enter_criteria(ui, job.source.definition, criteria, painter) ==
            SearchOutcome::kCancelled) {
          continue;
        }
      }
      const std::vector<int> order =
          choice == RecordChoice::kOrder ? key_index_order(ui, job) : std::vector<int>{};
      // A copy failure throws out of this function to reorganize_file's handler, leaving saved and
      // unsaved_changes as they were.
      copy_reorganized_database(ui, job.source, job.setup.definition, job.setup.screen_text,
                                target, choice, criteria, order);
      job.saved = true;
      job.setup.unsaved_changes = false;
      show_at(ui, kDone, ui.attrs.normal_attr);
      clear_status_line(ui);
      show_at(ui, enter_prompt_text(ui), kEnterRow, kEnterColumn, ui.attrs.normal_attr);
      wait_for_enter(ui);
      return;
    }
  }
}

// Step 7: the menu; returns its selection.
int show_reorganize_menu(UiState& ui, const Reorganize& job) {
  clear_screen(ui);
  draw_desktop(ui);
  ui.current_box = kMenuBox;
  draw_menu_box(ui, kMenuBox);
  show_at(ui, kMenuTitle, ui.attrs.title_attr);
  // The full source base, data folder included, is shown below the box.
  show_at(ui, job.source.base, kSourceNameRow, kSourceNameColumn, ui.attrs.normal_attr);
  draw_menu_items(ui, kMenuBox);
  return run_menu_bar(ui, kMenuBox);
}

// One command of the menu; false when the user leaves reorganize.
bool run_menu_command(ProgramState& state, Reorganize& job) {
  UiState& ui = state.ui;
  const int selection = show_reorganize_menu(ui, job);
  if (selection == static_cast<int>(ReorganizeItem::kSave)) {
    save_reorganized(state, job);
    return true;
  }
  // A selection found in kEditors runs its editor on job.setup, and the menu comes back
  // afterwards.
  for (const ReorganizeMenuEntry& entry : kEditors) {
    if (static_cast<int>(entry.item) != selection) continue;
    if (entry.editor != nullptr) entry.editor(ui, job.setup);
    return true;
  }
  // Esc-exit (step 8).
  if (job.saved) return false;
  return ask_yes_no_at(ui, kExitPromptBox, setup_text::kExitWithoutSaving) != YesNoAnswer::kYes;
}

}  // namespace

void reorganize_file(ProgramState& state) {
  UiState& ui = state.ui;
  for (;;) {
    Reorganize job;
    choose_source(state, job);
    clear_screen(ui);
    // Cancelling the field list goes back to the source prompt with a fresh job.
    if (!choose_export_fields(ui, job.source.definition, job.source.field_list,
                              FieldListRule::kFieldOneOnlyFirst)) {
      continue;
    }
    job.setup.data_folder = state.data_path;
    job.setup.database_name = job.source.base;
    // The new definition starts as the reorganized copy and is marked unsaved, so leaving before
    // any save asks first.
    job.setup.definition = reorganized_definition(job.source.definition, job.source.field_list);
    job.setup.unsaved_changes = true;
    // Only a configured value of exactly 1 counts as a laser printer.
    job.setup.laser_printer = state.config.laser_printer == 1;
    for (;;) {
      try {
        // Leaving the menu throws Restart, which ends the command. The outer loop repeats only
        // when the field list is cancelled.
        if (!run_menu_command(state, job)) throw Restart{};
      } catch (const Restart&) {
        throw;
      } catch (...) {
        const int number = error_number_of_current_exception();
        clear_status_line(ui);
        show_at(ui, error_number_text(number), kEnterRow, kMenuErrorColumn, ui.attrs.normal_attr);
        continue_prompt(ui);
      }
    }
  }
}

}  // namespace qv
