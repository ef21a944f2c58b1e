// The restart loop and the program-wide error trap.
#include "common/restart.h"
#include "common/screen/error_report.h"
#include "platform/errors.h"
#include "utilities/program_state.h"

namespace qv {

ProgramEnd run_utilities(Console& console, const std::vector<std::string>& command_line) {
  for (;;) {
    // Every restart begins with fresh working state; only the console survives.
    ProgramState state{.ui = {.console = console}, .command_line = command_line};
    bool started = false;
    try {
      start_up(state);
      started = true;
      MainMenuOutcome outcome = MainMenuOutcome::kMainMenu;
      while (outcome == MainMenuOutcome::kMainMenu) {
        outcome = dispatch_main_menu(state, show_main_menu(state));
      }
      if (outcome == MainMenuOutcome::kExitToQv) {
        prepare_exit(state);
        return ProgramEnd::kLeft;
      }
    } catch (const Restart&) {
    } catch (...) {
      report_error(state.ui, error_number_of_current_exception());
      // A failing start-up (an unreadable QV.CFG) would fail again at every restart and
      // leave the user no way out: after the report the program leaves as "Esc=exit" does.
      if (!started) {
        prepare_exit(state);
        return ProgramEnd::kStartFailed;
      }
    }
  }
}

}  // namespace qv
