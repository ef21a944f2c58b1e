// "Check file for duplicates" on the screen: the command menu, the data-file prompt, the field
// choice, the sort and the comparison, the deletion report, and each stage's error handler.
#include <string>

#include "common/config/config_file.h"
#include "common/database/database_files.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/select/external_sort.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "utilities/maintenance/check_duplicates.h"
#include "utilities/printer_lines.h"
#include "utilities/program_state.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// Menu box number for the command menu: its items 1 to 3 are the commands, and the Esc-exit item
// comes after them.
constexpr int kCommandBox = 2;  // row 5, column 17, 7 rows by 20 columns
constexpr ScreenText kTitle{"Check duplicates", 5, 19};
// The values equal the menu item numbers, so choose_command can cast the selection directly.
enum class DuplicateCommand { kFlag = 1, kPrint = 2, kDeletionReport = 3 };

constexpr int kPromptWindowTop = 10;  // rows 10-16
constexpr int kPromptWindowRows = 5;
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 16, 35};
constexpr ScreenText kFilePrompt{"Data file to check ", 11, 12};
constexpr int kBaseNameWidth = 7;
constexpr ScreenText kNoRecords{"No Records in File", 15, 21};

constexpr ScreenText kFieldHint{"field on which to make comparison", 24, 14};
constexpr ScreenText kComparing{"Comparing", 15, 20};
constexpr ScreenText kDuplicates{"Duplicates", 17, 20};
constexpr int kNumberColumn = 33;  // the position and the count after the two labels
constexpr ScreenText kDone{"Done", 18, 20};
constexpr ScreenText kReading{"Reading", 15, 33};
constexpr int kReadingNumberColumn = 41;

constexpr int kPrinterRetryBox = 16;  // prompt position row 25, column 24
constexpr const char* kPrinterRetry = "Printer not ready...retry? ";

// Filled in by ask_database; run_command checks record_count before either command uses it.
struct CheckedDatabase {
  std::string base;
  DatabaseDefinition definition;
  int record_count = 0;
};

// Step 1: the command menu; Esc-exit restarts the program.
DuplicateCommand choose_command(UiState& ui) {
  clear_status_line(ui);
  ui.current_box = kCommandBox;
  draw_menu_box(ui, kCommandBox);
  show_at(ui, kTitle, ui.attrs.title_attr);
  draw_menu_items(ui, kCommandBox);
  const int selection = run_menu_bar(ui, kCommandBox);
  // Any result outside 1 to 3, which includes Esc-exit, throws Restart. That is the only way out
  // of the endless loop in check_duplicates.
  if (selection < 1 || selection > static_cast<int>(DuplicateCommand::kDeletionReport)) {
    throw Restart{};
  }
  return static_cast<DuplicateCommand>(selection);
}

// Steps 2 and 3: the database, its definition and record count; false after Esc. A database
// that cannot be loaded is reported and asked for again.
bool ask_database(ProgramState& state, CheckedDatabase& checked) {
  UiState& ui = state.ui;
  // The dialog is opened and drawn again on each pass, so a pass after an error report starts from
  // a clean prompt.
  for (;;) {
    open_dialog_window(ui, kPromptWindowTop, kPromptWindowRows);
    show_at(ui, kCancelHint, ui.attrs.normal_attr);
    const std::string prompt = kFilePrompt.text + state.data_path;
    show_at(ui, prompt, kFilePrompt.row, kFilePrompt.column, ui.attrs.normal_attr);
    set_cursor(ui.console, kFilePrompt.row, kFilePrompt.column + static_cast<int>(prompt.size()));
    const TypedLine typed = input_text(ui, kBaseNameWidth);
    // Esc returns false, and run_command then goes straight back to the command menu.
    if (ended_with_char(typed, key_char::kEsc)) return false;
    // An empty name, or one with a blank in it, asks again with no message.
    if (typed.text.empty() || typed.text.find(' ') != std::string::npos) continue;
    try {
      checked.base = state.data_path + typed.text;
      StoredDatabase found = open_stored_database(checked.base);
      checked.definition = std::move(found.definition);
      checked.record_count = found.record_count;
      return true;
    } catch (const Restart&) {
      throw;
    } catch (...) {
      // Any other failure to load the database is reported by its error number, and the loop asks
      // for the name again.
      report_error(ui, error_number_of_current_exception());
      clear_status_line(ui);
    }
  }
}

// The printer test: beeps and asks until it is ready; No restarts the program.
void wait_for_printer(UiState& ui) {
  // Each failed test beeps and asks; Yes tests the printer again, and No leaves by Restart.
  while (!printer_ready(1)) {
    beep(ui.console);
    if (ask_yes_no_at(ui, kPrinterRetryBox, kPrinterRetry) == YesNoAnswer::kNo) throw Restart{};
  }
}

// The trailing blank clears the last cell of a longer number written before, e.g. "9 " written
// over "10" leaves no stray "0".
void show_number(UiState& ui, int number, int row, int column) {
  show_at(ui, std::to_string(number) + " ", row, column, ui.attrs.normal_attr);
}

// "Flag records" and "Print duplicates" after the field choice: the sort, the comparison,
// then the marks or the printout.
void compare_records(ProgramState& state, const CheckedDatabase& checked, int field,
                     DuplicateCommand command) {
  UiState& ui = state.ui;
  const RecordLayout layout = record_layout_of(checked.definition);
  DataFile data = open_data_file(data_file_name(checked.base), layout, true);
  // The single sort key is the chosen field. The sort writes its pointer file under the temporary
  // path, and read_sort_pointers reads the record numbers back in sorted order.
  sort_records(ui, data, checked.record_count, {SortKey{field, false}}, state.temporary_path);
  const std::vector<int> order = read_sort_pointers(state.temporary_path, checked.record_count);
  // The printer is tested only after the sort. A No here throws Restart, and run_command deletes
  // the sort files before passing it on.
  if (command == DuplicateCommand::kPrint) wait_for_printer(ui);

  show_at(ui, kComparing, ui.attrs.normal_attr);
  show_at(ui, kDuplicates, ui.attrs.normal_attr);
  show_number(ui, 0, kDuplicates.row, kNumberColumn);
  // All records are read before the comparison walks them in the sorted order.
  read_all_records(data, checked.record_count);
  const std::vector<DuplicatePair> pairs =
      find_duplicates(data, order, field, [&](int position, int found) {
        show_number(ui, position, kComparing.row, kNumberColumn);
        show_number(ui, found, kDuplicates.row, kNumberColumn);
      });
  if (command == DuplicateCommand::kFlag) {
    // This DataFile closes the data file before flag_duplicates marks the records through the base
    // name and layout.
    data.file.close();
    flag_duplicates(checked.base, layout, pairs);
  } else {
    PrinterLines lines = open_printer_lines();
    for (const DuplicatePair& pair : pairs) print_duplicate_pair(lines, data, pair);
    // A form feed is added only when the configuration's laser_printer value is 1.
    if (state.config.laser_printer == 1) print_form_feed(lines);
    close_printer_lines(lines);
  }
  show_at(ui, kDone, ui.attrs.normal_attr);
  // On success the sort files are removed here. After a failure or a Restart, run_command's
  // handlers remove them.
  delete_sort_files(state.temporary_path);
}

// No sort is done, so no temporary files need removing. Errors reach run_command's handler, which
// reports them and returns to the menu.
void run_deletion_report(ProgramState& state, const CheckedDatabase& checked) {
  UiState& ui = state.ui;
  wait_for_printer(ui);
  DataFile data =
      open_data_file(data_file_name(checked.base), record_layout_of(checked.definition), true);
  show_at(ui, kReading, ui.attrs.normal_attr);
  PrinterLines lines = open_printer_lines();
  print_deletion_report(lines, data, checked.record_count,
                        [&](int r) { show_number(ui, r, kReading.row, kReadingNumberColumn); });
  close_printer_lines(lines);
}

// One pass from the command menu back to it.
void run_command(ProgramState& state) {
  UiState& ui = state.ui;
  const DuplicateCommand command = choose_command(ui);
  CheckedDatabase checked;
  if (!ask_database(state, checked)) return;
  // A database with no records shows the message and waits for Enter. No field is asked for.
  if (checked.record_count <= 0) {
    show_at(ui, kNoRecords, ui.attrs.normal_attr);
    press_enter_prompt(ui);
    return;
  }
  if (command == DuplicateCommand::kDeletionReport) {
    try {
      run_deletion_report(state, checked);
    } catch (const Restart&) {
      throw;
    } catch (...) {
      report_error(ui, error_number_of_current_exception());
    }
    return;
  }
  const int field = choose_one_field(
      ui, checked.definition,
      std::string(utilities_text::kSelectPrefix) + kFieldHint.text + utilities_text::kLongCancelHint,
      kFieldHint.row, kFieldHint.column);
  // 0 means the user left the field choice, so control goes back to the command menu.
  if (field == 0) return;
  try {
    compare_records(state, checked, field, command);
  } catch (const Restart&) {
    delete_sort_files(state.temporary_path);
    throw;
  } catch (...) {
    // The error number is read first, while the exception is current, and then the sort files are
    // removed.
    const int number = error_number_of_current_exception();
    delete_sort_files(state.temporary_path);
    report_error(ui, number);
    return;
  }
  // The Enter pause comes only after a finished run; after an error, report_error's screen is the
  // last stop.
  press_enter_prompt(ui);
}

}  // namespace

// This loop never returns on its own. Only a Restart, from Esc-exit on the menu or No at the
// printer prompt, leaves it.
void check_duplicates(ProgramState& state) {
  for (;;) run_command(state);
}

}  // namespace qv
