// The working state of the utilities program, rebuilt from the files at every restart.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/config/custom_menu.h"
#include "common/config/macro_file.h"
#include "common/database/definition_file.h"
#include "common/restart.h"
#include "common/screen/ui_state.h"

namespace qv {

struct ProgramState {
  UiState ui;
  std::vector<std::string> command_line;  // handed on unchanged to qv at exit

  // From QV.CFG.
  ConfigRecord config;
  std::string data_path;
  std::string import_export_path;
  std::string temporary_path;
  bool clock_on = false;

  bool custom_menu_active = false;
  CustomMenuState custom_menu;  // QORVALEU.ATO, when there is one
  bool macros_changed = false;
  MacroTable macros;  // QV.MAC's texts and descriptions

  int record_capacity = kRecordCapacity;
};

// What the main menu asked for when it was left.
enum class MainMenuOutcome { kExitToQv, kRestart, kMainMenu };

// Thrown by a command that goes back to the main menu without a restart (the Defaults menu,
// and "Password protect" left at the master password): the working state stays as it is.
struct BackToMainMenu {};

void start_up(ProgramState& state);
// Draws the main menu and runs its bar; returns the selection.
int show_main_menu(ProgramState& state);
// Runs the chosen command. A command ends with a restart or goes back to the main menu; the
// exit and out-of-range selections say so in the result. A negative selection or one above 255 is error 5.
MainMenuOutcome dispatch_main_menu(ProgramState& state, int selection);
// Switches the clock off and puts the cursor home before qv takes over.
void prepare_exit(ProgramState& state);

// The whole program: start-up, main menu, commands, restarts and the error trap, until the user
// leaves or a start-up fails. Returns when qv is to be started with state's command line.
ProgramEnd run_utilities(Console& console, const std::vector<std::string>& command_line);

}  // namespace qv
