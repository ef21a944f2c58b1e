// Start-up of the utilities program, run afresh at every restart.
#include <cstdio>

#include "common/config/config_file.h"
#include "common/screen/menu_tables.h"
#include "common/screen/primitives.h"
#include "utilities/program_state.h"

namespace qv {

namespace {

// Today's date as MM-DD-YYYY and MM-DD-YY, for the macro date tokens.
void take_todays_date(ProgramState& state) {
  LocalTime now = state.ui.console.backend->now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                now.year % 10000);
  state.today_long = text;
  state.today_short = state.today_long.substr(0, 6) + state.today_long.substr(8, 2);
}

}  // namespace

void start_up(ProgramState& state) {
  UiState& ui = state.ui;
  ui.program = ProgramKind::kUtilities;
  take_todays_date(state);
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
}

}  // namespace qv
