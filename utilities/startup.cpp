// Start-up of the utilities program, run afresh at every restart.
#include "common/config/config_file.h"
#include "common/config/custom_menu.h"
#include "common/config/macros.h"
#include "common/screen/menu_tables.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "utilities/program_state.h"

namespace qv {

void start_up(ProgramState& state) {
  UiState& ui = state.ui;
  ui.program = ProgramKind::kUtilities;
  ui.menus = load_utilities_menu_table();

  // QV.CFG, reduced to black and white on a monochrome adapter; then the attributes, the
  // desktop character and the clock from it.
  ui.monochrome = is_monochrome_adapter(adapter_class_of_display(ui.console));
  state.config = load_config(ProgramKind::kUtilities, ui.monochrome);
  apply_screen_settings(state.config, ui);
  state.clock_on = clock_is_on(state.config);
  state.data_path = state.config.data_folder;
  state.import_export_path = state.config.transfer_folder;
  state.temporary_path = state.config.temp_folder;

  // QV.MAC's texts and descriptions, for the macro keys and the macro editor.
  state.macros = load_macros(ui, kUtilitiesMacroLines);

  // The custom menu, which replaces the main menu when its file is there and usable.
  state.custom_menu = load_custom_menu(ui, {kUtilitiesCustomMenuFile});
  state.custom_menu_active = state.custom_menu.active;
}

}  // namespace qv
