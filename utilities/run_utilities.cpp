// The restart loop and the program-wide error trap.
#include "common/restart.h"
#include "common/screen/error_report.h"
#include "platform/errors.h"
#include "utilities/program_state.h"

namespace qv {

void run_utilities(Console& console, const std::vector<std::string>& command_line) {
  for (;;) {
    // Every restart begins with fresh working state; only the console survives.
    ProgramState state{.ui = {.console = console}, .command_line = command_line};
    try {
      start_up(state);
      int selection = show_main_menu(state);
      if (dispatch_main_menu(state, selection) == MainMenuOutcome::kExitToQv) {
        prepare_exit(state);
        return;
      }
    } catch (const Restart&) {
    } catch (const QvError& failure) {
      report_error(state.ui, failure.number);
    }
  }
}

}  // namespace qv
