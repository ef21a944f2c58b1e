// The setup menu, leaving file setup and setup's own error handler.
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "platform/errors.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/screen_builder.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

constexpr int kSetupMenuBox = 21;
constexpr int kTitleRow = 9;
constexpr int kTitleColumn = 35;
constexpr int kNameRow = 24;
constexpr int kNameColumn = 15;
constexpr int kExitPromptBox = 16;  // prompt position row 25, column 24
constexpr int kErrorRow = 25;
constexpr int kErrorColumn = 28;

SetupOutcome rename(UiState& ui, SetupState& setup) {
  setup.previous_name = setup.database_name;
  run_name_prompt(ui, setup);
  return SetupOutcome::kStay;
}

SetupOutcome leave(UiState& ui, SetupState& setup) {
  if (!setup.unsaved_changes) return SetupOutcome::kLeave;
  return ask_yes_no_at(ui, kExitPromptBox, setup_text::kExitWithoutSaving) == YesNoAnswer::kYes
             ? SetupOutcome::kLeave
             : SetupOutcome::kStay;
}

// A command of the setup menu: an editor of the definition, after which the menu comes back,
// or a command that may leave file setup.
using SetupEditor = void (*)(UiState& ui, SetupState& setup);
using SetupCommand = SetupOutcome (*)(UiState& ui, SetupState& setup);

struct SetupMenuEntry {
  int item;
  SetupEditor editor;
  SetupCommand command;
};

// Items of box 21: field definitions, calculated fields, mailing labels design, build screen,
// data keys, print file definitions, save file, lookup, validate, tabular screen, rename file,
// Esc-exit.
constexpr SetupMenuEntry kSetupMenuCommands[] = {
    {1, run_field_definition_editor, nullptr},
    {2, run_calculated_fields, nullptr},
    {3, run_label_design, nullptr},
    {4, run_build_screen, nullptr},
    {5, run_data_keys_editor, nullptr},
    {6, print_file_definitions, nullptr},
    {7, save_file, nullptr},
    {8, run_lookup_editor, nullptr},
    {9, run_validation_editor, nullptr},
    {10, run_tabular_screen, nullptr},
    {11, nullptr, rename},
    {12, nullptr, leave},
};

// The folder is kept blank-padded in QV.CFG; the typed name follows its last character.
std::string folder_without_padding(const std::string& folder) {
  std::size_t end = folder.size();
  while (end > 0 && (folder[end - 1] == ' ' || folder[end - 1] == '\0')) --end;
  return folder.substr(0, end);
}

int show_setup_menu(UiState& ui, const SetupState& setup) {
  clear_screen(ui);
  draw_desktop(ui);
  ui.current_box = kSetupMenuBox;
  draw_menu_box(ui, kSetupMenuBox);
  hide_cursor(ui.console);
  show_at(ui, setup.database_name, kNameRow, kNameColumn, ui.attrs.normal_attr);
  show_at(ui, setup_text::kTitle, kTitleRow, kTitleColumn, ui.attrs.title_attr);
  draw_menu_items(ui, kSetupMenuBox);
  return run_menu_bar(ui, kSetupMenuBox);
}

}  // namespace

SetupOutcome run_setup_menu(UiState& ui, SetupState& setup) {
  for (;;) {
    const int selection = show_setup_menu(ui, setup);
    for (const SetupMenuEntry& entry : kSetupMenuCommands) {
      if (entry.item != selection) continue;
      if (entry.editor != nullptr) entry.editor(ui, setup);
      if (entry.command != nullptr && entry.command(ui, setup) == SetupOutcome::kLeave) {
        return SetupOutcome::kLeave;
      }
    }
  }
}

void report_setup_error(UiState& ui, int error_number) {
  clear_status_line(ui);
  const std::string message = std::string(setup_text::kError) + " " +
                              std::to_string(error_number) + " ";
  show_at(ui, message, kErrorRow, kErrorColumn, ui.attrs.normal_attr);
  set_cursor(ui.console, kErrorRow, kErrorColumn + static_cast<int>(message.size()));
  hide_cursor(ui.console);
  continue_prompt(ui);
}

void run_file_setup(ProgramState& state) {
  UiState& ui = state.ui;
  SetupState setup;
  setup.data_folder = folder_without_padding(state.data_path);
  setup.laser_printer = state.config.laser_printer == 1;
  for (;;) {
    try {
      if (!setup.name_accepted && run_name_prompt(ui, setup) == NamePromptOutcome::kCancelled) {
        return;
      }
      if (run_setup_menu(ui, setup) == SetupOutcome::kLeave) return;
    } catch (...) {
      report_setup_error(ui, error_number_of_current_exception());
    }
  }
}

}  // namespace qv
