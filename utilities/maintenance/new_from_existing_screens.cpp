// "Use existing format" and "File recover" on the screen: the shared database prompt, the new
// name, the copying windows and each command's error handler.
#include <string>

#include "common/database/data_file.h"
#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "utilities/maintenance/export.h"
#include "utilities/maintenance/new_from_existing.h"
#include "utilities/program_state.h"
#include "utilities/setup/setup_texts.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// The database prompt both commands share: a window over rows 8-16.
constexpr int kPromptWindowTop = 8;
constexpr int kPromptWindowRows = 7;
constexpr int kTitleRow = 8;
constexpr int kTitleColumn = 35;
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 16, 35};
constexpr ScreenText kSourcePrompt{"Existing data file ", 9, 12};
constexpr int kBaseNameWidth = 7;
constexpr ScreenText kNoFile{"No File", 25, 30};

// The new name of Use existing format and Reorganize, at column 12 of the row each gives.
constexpr const char* kNewNamePrompt = "Name of new file ";
constexpr int kNewNameColumn = 12;
// Another database of the new name is not written over unasked, as in file setup.
constexpr int kWriteOverBox = 23;  // prompt position row 15, column 20

// Use existing format.
constexpr const char* kUseExistingTitle = "Use existing format";
constexpr int kNewNameRow = 13;
constexpr int kFileExistsRow = 14;
constexpr int kCopyWindowTop = 16;
constexpr int kCopyWindowRows = 7;
constexpr ScreenText kCopyingNew{"Copying ", 16, 30};
constexpr int kLetterFirstRow = 16;    // row (i + 1) div 2 + 16 for letter i
constexpr int kOddLetterColumn = 12;
constexpr int kEvenLetterColumn = 40;
constexpr ScreenText kDoneAt24{"Done", 24, 38};

// File recover.
constexpr const char* kRecoverTitle = "File recover";
constexpr ScreenText kCopying{"Copying", 11, 12};
constexpr int kRecordNumberColumn = 21;  // on the Copying row
constexpr ScreenText kUnrecoverable{" Unrecoverable records", 13, 12};
constexpr ScreenText kCountedInFile{"No record count in the index: records counted in the data file",
                                    12, 12};

// Steps 1-3 of the shared prompt: the base name (data folder + typed name) of a database that
// has a data file. Esc restarts the program.
std::string ask_existing_database(ProgramState& state, const char* title) {
  UiState& ui = state.ui;
  for (;;) {
    clear_screen(ui);
    open_dialog_window(ui, kPromptWindowTop, kPromptWindowRows);
    show_at(ui, title, kTitleRow, kTitleColumn, ui.attrs.normal_attr);
    show_at(ui, kCancelHint, ui.attrs.normal_attr);
    const std::string prompt = kSourcePrompt.text + state.data_path;
    show_at(ui, prompt, kSourcePrompt.row, kSourcePrompt.column, ui.attrs.normal_attr);
    set_cursor(ui.console, kSourcePrompt.row,
               kSourcePrompt.column + static_cast<int>(prompt.size()));
    const TypedLine typed = input_text(ui, kBaseNameWidth);
    if (ended_with_char(typed, key_char::kEsc)) throw Restart{};
    const std::string base = state.data_path + typed.text;
    if (!typed.text.empty() && file_exists(data_file_name(base))) return base;
    show_at(ui, kNoFile, ui.attrs.normal_attr);
    continue_prompt(ui);
  }
}

void run_use_existing_format(ProgramState& state) {
  UiState& ui = state.ui;
  for (;;) {
    const std::string source = ask_existing_database(state, kUseExistingTitle);
    const std::string target =
        ask_new_database_name(state, source, kNewNameRow, kFileExistsRow);
    if (target.empty()) continue;
    const std::string typed_name = target.substr(state.import_export_path.size());
    open_dialog_window(ui, kCopyWindowTop, kCopyWindowRows);
    show_at(ui, std::string(kCopyingNew.text) + upper_cased(target), kCopyingNew.row, kCopyingNew.column,
            ui.attrs.normal_attr);
    copy_existing_format(source, target, [&](int i) {
      const std::string name = typed_name + kCompanionLetters[static_cast<std::size_t>(i - 1)];
      show_at(ui, name, (i + 1) / 2 + kLetterFirstRow,
              i % 2 == 1 ? kOddLetterColumn : kEvenLetterColumn, ui.attrs.normal_attr);
    });
    show_at(ui, kDoneAt24, ui.attrs.normal_attr);
    press_enter_prompt(ui);
    throw Restart{};
  }
}

void run_file_recover(ProgramState& state) {
  UiState& ui = state.ui;
  const std::string source = ask_existing_database(state, kRecoverTitle);
  const std::string typed_name = source.substr(state.data_path.size());
  const std::string target = state.import_export_path + typed_name;
  show_at(ui, kCopying, ui.attrs.normal_attr);
  const RecoverTally tally = recover_records(source, target, [&](int r) {
    show_at(ui, std::to_string(r), kCopying.row, kRecordNumberColumn, ui.attrs.normal_attr);
  });
  if (tally.counted_in_file) show_at(ui, kCountedInFile, ui.attrs.normal_attr);
  show_at(ui, number_with_leading_blank(tally.count - tally.recovered) + std::string(kUnrecoverable.text),
          kUnrecoverable.row, kUnrecoverable.column, ui.attrs.normal_attr);
  // The same folder text: the new files take the old ones' places.
  if (state.data_path == state.import_export_path) exchange_recovered_files(source);
  show_at(ui, kDoneAt24, ui.attrs.normal_attr);
  press_enter_prompt(ui);
  throw Restart{};
}

// Runs a command with its own error handler: the report on row 25, then the command again
// from its database prompt. A restart passes through.
void with_error_handler(ProgramState& state, void (*command)(ProgramState&)) {
  for (;;) {
    try {
      command(state);
      return;
    } catch (const Restart&) {
      throw;
    } catch (...) {
      report_error(state.ui, error_number_of_current_exception());
    }
  }
}

}  // namespace

std::string ask_new_database_name(ProgramState& state, const std::string& source,
                                  int prompt_row, int file_exists_row) {
  UiState& ui = state.ui;
  for (;;) {
    const std::string prompt = kNewNamePrompt + state.import_export_path;
    show_at(ui, prompt, prompt_row, kNewNameColumn, ui.attrs.normal_attr);
    set_cursor(ui.console, prompt_row, kNewNameColumn + static_cast<int>(prompt.size()));
    const TypedLine typed = input_text(ui, kBaseNameWidth);
    if (ended_with_char(typed, key_char::kEsc)) return "";
    if (!is_acceptable_export_name(typed.text)) continue;
    const std::string target = state.import_export_path + upper_cased(typed.text);
    if (target == upper_cased(source) ||
        same_file(data_file_name(target), data_file_name(source))) {
      beep(ui.console);
      continue;
    }
    if (file_exists(data_file_name(target))) {
      show_at(ui, setup_text::kFileExists, file_exists_row, kNewNameColumn,
              ui.attrs.normal_attr);
      const YesNoAnswer answer = ask_yes_no_at(ui, kWriteOverBox, setup_text::kWriteOver);
      const std::size_t shown = std::string_view(setup_text::kFileExists).size();
      show_at(ui, std::string(shown, ' '), file_exists_row, kNewNameColumn, ui.attrs.normal_attr);
      if (answer != YesNoAnswer::kYes) continue;
    }
    return target;
  }
}

void use_existing_format(ProgramState& state) {
  with_error_handler(state, run_use_existing_format);
}

void file_recover(ProgramState& state) { with_error_handler(state, run_file_recover); }

}  // namespace qv
