// Start-up of the utilities program, run afresh at every restart.
#include <cstdio>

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

  // The adapter decides whether colours are reduced to black and white.
  ui.monochrome = adapter_class_of_display(ui.console) < 3;
  // Until the configuration file is read, the built-in first-start attributes are used.
  ui.attrs = ScreenAttributes{};
  set_clock(ui.console, 25, 1, ui.attrs.normal_attr, state.clock_on);
}

}  // namespace qv
