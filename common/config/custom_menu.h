// A custom menu in use: found and loaded at start-up, shown in place of the program's main
// menu, each item typing its script before its command runs.
#pragma once

#include <string>

#include "common/config/custom_menu_file.h"
#include "common/screen/ui_state.h"

namespace qv {

struct CustomMenuState {
  bool active = false;
  int box = 0;        // the custom box, behind the built-in boxes of ui.menus
  CustomMenu menu;    // the scripts and targets of its items
  std::string unusable_file;  // a file found but not used, named on row 25; "" = none
};

// Loads the first of the files that exists, if any: a usable one becomes one more box behind
// the built-in ones, its item texts behind the built-in texts. One that breaks the limits or
// cannot be read is not used and is named in unusable_file.
CustomMenuState load_custom_menu(UiState& ui, const std::vector<std::string>& file_names);

// Draws the custom box (shadow, frame, title, items), runs its bar, puts the chosen item's
// script into the keyboard buffer in place of the keys typed ahead and returns its target.
int run_custom_menu(UiState& ui, const CustomMenuState& custom);

// The one-line note on row 25 that a custom menu file was found but not used.
void note_unusable_custom_menu(UiState& ui, const CustomMenuState& custom);

}  // namespace qv
