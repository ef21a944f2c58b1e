/*
 * Runs the Defaults menu loop: each pass redraws box 3, reads an item and hands it to run_item,
 * which changes state.config in memory and, for some items, the live copies kept in state and ui.
 * Leaving through the exit item asks whether to save; a yes writes the config and, when
 * state.macros_changed is set, the macros as well. Every way out of run_defaults ends by throwing
 * BackToMainMenu, so it never returns normally.
 */
#include "utilities/defaults/defaults_menu.h"

#include <iterator>
#include <optional>

#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "platform/console.h"
#include "utilities/defaults/ask_setting.h"
#include "utilities/defaults/colour_settings.h"
#include "utilities/defaults/folders.h"
#include "utilities/defaults/macros.h"
#include "utilities/defaults/master_password.h"
#include "utilities/defaults/printer_defaults.h"

namespace qv {

namespace {

// Box 3: row 2, column 6; its title on the top line.
constexpr int kDefaultsBox = 3;
constexpr ScreenText kDefaultsTitle{"Defaults", 2, 11};
// Numbered from 1 in box 3's order, so kExit is 11.
enum DefaultsItem : int {
  kMacros = 1, kSafeguard, kViewCommands, kHelpColors, kPrinter, kColor, kBackground, kTime,
  kDrivePath, kNewPassword, kExit,
};

// The save question at box 9's position (row 25, column 18).
constexpr int kSaveQuestionBox = 9;
constexpr const char* kSaveQuestion = "Save changes? ";

// The macros menu, box 37 (no title): edit, print, back.
constexpr int kMacrosBox = 37;
using MacroCommand = void (*)(ProgramState& state);
struct MacroMenuEntry {
  int item;
  MacroCommand command;
};
// Item 3 and any other result have no entry, so macros_menu simply returns for them.
constexpr MacroMenuEntry kMacroCommands[] = {{1, edit_macros}, {2, print_macros}};

// next_background_char steps through these in order and wraps from the last back to the first.
constexpr int kBackgroundCycle[] = {178, 32, 176, 177};

void draw_defaults_menu(UiState& ui) {
  clear_screen(ui);
  draw_desktop(ui);
  draw_menu_box(ui, kDefaultsBox);
  hide_cursor(ui.console);
  show_at(ui, kDefaultsTitle, ui.attrs.title_attr);
  draw_menu_items(ui, kDefaultsBox);
}

void macros_menu(ProgramState& state) {
  draw_menu_box(state.ui, kMacrosBox);
  draw_menu_items(state.ui, kMacrosBox);
  const int item = run_menu_bar(state.ui, kMacrosBox);
  for (const MacroMenuEntry& entry : kMacroCommands) {
    if (entry.item == item && entry.command != nullptr) entry.command(state);
  }
}

// A yes/no setting through the dialog; Esc keeps it.
void ask_and_set(UiState& ui, int& setting) {
  if (std::optional<int> value = ask_setting(ui, setting)) setting = *value;
}

// The dialog sees the flag as 1 or 0; a yes sets only that bit and a no clears only it, leaving
// the other bits of flags as they were.
void ask_and_set_flag(UiState& ui, int& flags, int flag) {
  if (std::optional<int> value = ask_setting(ui, (flags & flag) != 0 ? 1 : 0)) {
    flags = *value == 1 ? (flags | flag) : (flags & ~flag);
  }
}

// The copies of the folders that the commands use follow the settings.
void take_folders(ProgramState& state) {
  state.data_path = state.config.data_folder;
  state.import_export_path = state.config.transfer_folder;
  state.temporary_path = state.config.temp_folder;
}

void run_item(ProgramState& state, int item) {
  UiState& ui = state.ui;
  ConfigRecord& config = state.config;
  switch (item) {
    case kMacros: macros_menu(state); break;
    case kSafeguard: ask_and_set(ui, config.safeguard); break;
    case kViewCommands: ask_and_set_flag(ui, config.display_flags, kViewCommandsFlag); break;
    case kHelpColors:
      // On a monochrome adapter the item only beeps and nothing is asked.
      if (ui.monochrome) {
        beep(ui.console);
      } else {
        // Bit 1 is on when the flags are above 1.
        if (std::optional<int> value = ask_setting(ui, config.display_flags > 1 ? 1 : 0)) {
          config.display_flags = *value == 1 ? (config.display_flags | kHelpColorsFlag)
                                             : (config.display_flags & ~kHelpColorsFlag);
        }
      }
      break;
    case kPrinter: printer_defaults(ui, config); break;
    case kColor: change_colours(ui, config); break;
    case kBackground:
      // config keeps the cycle value and ui.background_char is refreshed from it at once.
      config.background_char = next_background_char(config.background_char);
      ui.background_char = background_character(config);
      break;
    case kTime:
      if (std::optional<int> value = ask_setting(ui, config.clock_on)) {
        config.clock_on = *value;
        // state.clock_on is refreshed only when the answer was not Esc.
        state.clock_on = clock_is_on(config);
        apply_screen_settings(config, ui);  // the clock on or off at once
      }
      break;
    case kDrivePath:
      change_folders(ui, config);
      // Runs even when the folder dialog was left without a change; it then copies the same values
      // again.
      take_folders(state);
      break;
    case kNewPassword: change_master_password(ui, config); break;
    default: break;
  }
}

}  // namespace

// Example: 176 is at index 2, so the next is index 3, 177; 177 at index 3 wraps to index 0, 178; a
// value not in the cycle gives 178.
int next_background_char(int background_char) {
  constexpr int count = static_cast<int>(std::size(kBackgroundCycle));
  for (int i = 0; i < count; ++i) {
    if (kBackgroundCycle[i] == background_char) return kBackgroundCycle[(i + 1) % count];
  }
  return kBackgroundCycle[0];
}

void run_defaults(ProgramState& state) {
  UiState& ui = state.ui;
  for (;;) {
    draw_defaults_menu(ui);
    const int item = run_menu_bar(ui, kDefaultsBox);
    if (item == kExit) break;
    run_item(state, item);
  }
  // The save question comes only after the loop, so every change of the session is written
  // together or not at all; a no keeps the changes in memory for the rest of the run.
  clear_status_line(ui);
  if (ask_yes_no_at(ui, kSaveQuestionBox, kSaveQuestion) == YesNoAnswer::kYes) {
    save_defaults(state);
  }
  throw BackToMainMenu{};
}

void save_defaults(ProgramState& state) {
  save_config(state.config);
  // save_macros clears macros_changed, so a later save in the same run writes the macros again
  // only after further edits.
  if (state.macros_changed) save_macros(state);
}

}  // namespace qv
