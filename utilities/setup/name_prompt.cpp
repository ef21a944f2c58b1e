// The name prompt of file setup, shown first and again for "Rename file".
#include <algorithm>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/database/data_file.h"
#include "platform/files.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

constexpr int kWindowTop = 9;        // dialog window rows 9 to 16
constexpr int kWindowInnerRows = 6;
constexpr int kTitleRow = 9;
constexpr int kTitleColumn = 34;
constexpr int kHintRow = 15;
constexpr int kHintColumn = 28;
constexpr int kPromptRow = 11;
constexpr int kPromptColumn = 12;
constexpr int kBaseNameWidth = 7;    // one letter is appended to form the companion files
constexpr int kFileExistsRow = 13;
constexpr int kFileExistsColumn = 20;
constexpr int kWriteOverBox = 23;    // prompt position row 15, column 20

// Directory list of F2: names in columns of 16, five to a row, on rows 1 to 24.
constexpr int kListColumnWidth = 16;
constexpr int kListColumns = 5;
constexpr int kListLastRow = 24;
constexpr int kListEnterRow = 25;
constexpr int kListEnterColumn = 34;

void show_data_files(UiState& ui, const SetupState& setup) {
  clear_screen(ui);
  const std::vector<std::string> names =
      matching_file_names(setup.data_folder + setup_text::kDataFilePattern);
  const std::size_t shown =
      std::min(names.size(), static_cast<std::size_t>(kListLastRow * kListColumns));
  for (std::size_t i = 0; i < shown; ++i) {
    const int row = static_cast<int>(i) / kListColumns + 1;
    const int column = static_cast<int>(i) % kListColumns * kListColumnWidth + 1;
    show_at(ui, names[i].substr(0, kListColumnWidth - 1), row, column, ui.attrs.normal_attr);
  }
  show_at(ui, enter_prompt_text(ui), kListEnterRow, kListEnterColumn, ui.attrs.normal_attr);
  hide_cursor(ui.console);
  wait_for_enter(ui);
}

// Steps 1 and 2: the window and the typed name with its ending key.
TypedLine ask_for_name(UiState& ui, SetupState& setup) {
  clear_status_line(ui);
  setup.current_tabular_screen = 1;
  open_dialog_window(ui, kWindowTop, kWindowInnerRows);
  show_at(ui, setup_text::kTitle, kTitleRow, kTitleColumn, ui.attrs.normal_attr);
  show_at(ui, std::string(setup_text::kCancelHint) + setup_text::kDisplayFilesHint, kHintRow,
          kHintColumn, ui.attrs.normal_attr);
  const std::string prompt = setup_text::kNamePrompt + setup.data_folder;
  show_at(ui, prompt, kPromptRow, kPromptColumn, ui.attrs.normal_attr);
  set_cursor(ui.console, kPromptRow, kPromptColumn + static_cast<int>(prompt.size()));
  return input_text(ui, kBaseNameWidth);
}

}  // namespace

bool is_acceptable_base_name(const std::string& typed) {
  // "/" separates folders on this file system just as "\" does.
  return !typed.empty() && typed.find_first_of(" .:\\/") == std::string::npos;
}

NamePromptOutcome run_name_prompt(UiState& ui, SetupState& setup) {
  const bool rename = setup.name_accepted;
  for (;;) {
    const TypedLine typed_line = ask_for_name(ui, setup);
    if (ended_with_char(typed_line, key_char::kEsc)) {
      if (!rename) return NamePromptOutcome::kCancelled;
      setup.database_name = setup.previous_name;
      return NamePromptOutcome::kAccepted;
    }
    if (ended_with_scan(typed_line, scan::kF2)) {
      show_data_files(ui, setup);
      continue;
    }
    const std::string& typed = typed_line.text;
    if (!is_acceptable_base_name(typed)) continue;

    const std::string database_name = setup.data_folder + typed;
    // A rename is asked too: the next save would replace that database's records.
    if (file_exists(data_file_name(database_name))) {
      show_at(ui, setup_text::kFileExists, kFileExistsRow, kFileExistsColumn,
              ui.attrs.normal_attr);
      if (ask_yes_no_at(ui, kWriteOverBox, setup_text::kWriteOver) == YesNoAnswer::kNo) continue;
    }
    setup.typed_name = typed;
    setup.database_name = database_name;
    setup.name_accepted = true;
    return NamePromptOutcome::kAccepted;
  }
}

}  // namespace qv
