// The "Utilities" main menu and its dispatch.
#include "common/restart.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "platform/errors.h"
#include "utilities/defaults/defaults_menu.h"
#include "utilities/maintenance/check_duplicates.h"
#include "utilities/maintenance/export.h"
#include "utilities/maintenance/import.h"
#include "utilities/maintenance/lookup_table.h"
#include "utilities/maintenance/new_from_existing.h"
#include "utilities/maintenance/password_protect.h"
#include "utilities/maintenance/reorganize.h"
#include "utilities/program_state.h"
#include "utilities/setup/file_setup.h"
#include "utilities/texts.h"

namespace qv {

namespace {

constexpr int kMainMenuBox = 1;
constexpr int kMainMenuTitleColumn = 35;  // on the top frame line of box 1

// A command of the main menu; nullptr where the command is not there yet, which restarts.
using MainMenuCommand = void (*)(ProgramState& state);

struct MainMenuEntry {
  int selection;
  MainMenuCommand command;
};

// Items 1-10: setup, duplicates, reorganize, export, lookup table, import, defaults, use
// existing format, recover, password protect.
constexpr MainMenuEntry kMainMenuCommands[] = {
    {1, run_file_setup}, {2, check_duplicates}, {3, reorganize_file}, {4, export_file},
    {5, lookup_table}, {6, import_file}, {7, run_defaults}, {8, use_existing_format},
    {9, file_recover}, {10, password_protect},
};

}  // namespace

int show_main_menu(ProgramState& state) {
  UiState& ui = state.ui;
  clear_screen(ui);
  draw_desktop(ui);

  // A custom menu types its item's script and gives the item's target as the selection.
  if (state.custom_menu_active) return run_custom_menu(ui, state.custom_menu);

  ui.current_box = kMainMenuBox;
  draw_menu_box(ui, ui.current_box);
  hide_cursor(ui.console);
  const MenuBox& box = menu_box(ui, kMainMenuBox);
  show_at(ui, utilities_text::kMainMenuTitle, box.row, kMainMenuTitleColumn,
          ui.attrs.title_attr);
  draw_menu_items(ui, ui.current_box);
  note_unusable_custom_menu(ui, state.custom_menu);
  return run_menu_bar(ui, ui.current_box);
}

MainMenuOutcome dispatch_main_menu(ProgramState& state, int selection) {
  if (selection < 0 || selection > 255) throw QvError(error::kIllegalFunctionCall);
  for (const MainMenuEntry& entry : kMainMenuCommands) {
    if (entry.selection != selection) continue;
    try {
      if (entry.command != nullptr) entry.command(state);
    } catch (const BackToMainMenu&) {
      return MainMenuOutcome::kMainMenu;
    }
    return MainMenuOutcome::kRestart;
  }
  // Item 11, and 0 or 12-255 from a custom menu, leave to qv.
  return MainMenuOutcome::kExitToQv;
}

void prepare_exit(ProgramState& state) {
  set_clock(state.ui.console, 25, 1, state.ui.attrs.normal_attr, false);
  set_cursor(state.ui.console, 1, 1);
}

}  // namespace qv
