// The Print menu, its dispatch, the restart loop and the program-wide error trap.
#include <algorithm>

#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/select/external_sort.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "print/definitions/report_definitions.h"
#include "print/forms/forms.h"
#include "print/print_state.h"
#include "print/labels/labels.h"
#include "print/reports/column_report.h"
#include "print/texts.h"
#include "print/vertical/vertical_format.h"

namespace qv {

namespace {

constexpr int kPrintMenuBox = 1;
constexpr int kPrintMenuTitleColumn = 35;  // on the top frame line of box 1 (row 10)
constexpr int kFirstExtraReportTarget = 10;
constexpr int kLastExtraReportTarget = 256;

// A command of the Print menu; nullptr where the command comes later: back to the menu.
using PrintMenuCommand = void (*)(PrintState& state);

struct PrintMenuEntry {
  PrintCommand command;
  PrintMenuCommand run;
};

constexpr PrintMenuEntry kPrintMenuCommands[] = {
    {PrintCommand::kReport, run_report_command},
    {PrintCommand::kLabels, run_labels_command},
    {PrintCommand::kPrintDefinedReport, print_defined_report},
    {PrintCommand::kVerticalFormat, run_vertical_command},
    {PrintCommand::kDefineReport, define_report},
    {PrintCommand::kGetDirectory, report_directory},
    {PrintCommand::kForms, forms_command},
    {PrintCommand::kSendPrinterCode, send_printer_code},
};

// The report defaults of the configuration, each kept within the range its screen allows so
// that a damaged QV.CFG cannot make a page or a margin of impossible size.
ReportSettings report_defaults(const ConfigRecord& config) {
  ReportSettings settings;
  settings.pause_between_pages = config.pause_between_pages != 0;
  settings.page_length = std::clamp(config.page_length, 24, 112);
  settings.printed_lines = std::clamp(config.printed_lines, 8, settings.page_length - 6);
  settings.left_margin = std::clamp(config.left_margin, 0, 25);
  settings.column_spacing = std::clamp(config.column_spacing, 1, 9);
  settings.line_spacing = std::clamp(config.line_spacing, 1, 2);
  settings.print_record_number = config.print_record_number != 0;
  settings.print_page_numbers = config.print_page_numbers != 0;
  settings.print_date = config.print_date < 0;
  return settings;
}

// The error trap's report: "Error", the number, "...press " and the Enter symbol at row 25.
void report_print_error(PrintState& state, int error_number) {
  report_error(state.ui, error_number);
}

}  // namespace

int show_print_menu(PrintState& state) {
  UiState& ui = state.ui;
  // A new command starts from the configuration's settings.
  state.job.settings = report_defaults(state.config);
  state.command = PrintCommand::kNone;

  clear_screen(ui);
  draw_desktop(ui);
  // A custom menu types its item's script and gives the item's target as the command.
  if (state.custom_menu_loaded) return run_custom_menu(ui, state.custom_menu);

  ui.current_box = kPrintMenuBox;
  draw_menu_box(ui, kPrintMenuBox);
  hide_cursor(ui.console);
  show_at(ui, qv2_text::kPrintMenuTitle, menu_box(ui, kPrintMenuBox).row,
          kPrintMenuTitleColumn, ui.attrs.title_attr);
  draw_menu_items(ui, kPrintMenuBox);
  note_unusable_custom_menu(ui, state.custom_menu);
  return run_menu_bar(ui, kPrintMenuBox);
}

PrintMenuOutcome dispatch_print_menu(PrintState& state, int selection) {
  // Targets of a custom menu: 10-256 run "Report" too; other numbers name no command.
  if (selection >= kFirstExtraReportTarget && selection <= kLastExtraReportTarget) {
    selection = static_cast<int>(PrintCommand::kReport);
  }
  if (selection < static_cast<int>(PrintCommand::kReport) ||
      selection > static_cast<int>(PrintCommand::kExitPrinter)) {
    throw QvError(error::kIllegalFunctionCall);
  }
  if (selection == static_cast<int>(PrintCommand::kExitPrinter)) {
    return PrintMenuOutcome::kExitPrinter;
  }
  for (const PrintMenuEntry& entry : kPrintMenuCommands) {
    if (static_cast<int>(entry.command) != selection) continue;
    state.command = entry.command;
    if (entry.run != nullptr) entry.run(state);
    break;
  }
  return PrintMenuOutcome::kBackToMenu;
}

void prepare_exit(UiState& ui) {
  set_cursor(ui.console, 1, 1);
  set_clock(ui.console, 25, 1, ui.attrs.normal_attr, false);
}

void close_all_files(PrintChannel& channel, RecordSelection& selection) {
  discard_print_channel(channel);
  selection.data.reset();
  selection.key_index.reset();
}

ProgramEnd run_print(Console& console, const std::vector<std::string>& command_line) {
  for (;;) {
    // Every restart begins with fresh working state; only the console survives.
    PrintState state{.ui = {.console = console}, .command_line = command_line};
    try {
      start_up(state);
      for (;;) {
        const int selection = show_print_menu(state);
        if (dispatch_print_menu(state, selection) == PrintMenuOutcome::kExitPrinter) {
          prepare_exit(state.ui);
          return ProgramEnd::kLeft;
        }
      }
    } catch (const Restart&) {
      close_all_files(state.output.channel, state.selection);
      // A sorted run that ends before its end (N to "Printer not ready", Esc in the print
      // options) leaves no sort files behind either.
      if (is_sorted_mode(state.selection.mode)) delete_sort_files(state.config.temp_folder);
    } catch (...) {
      const int number = error_number_of_current_exception();
      close_all_files(state.output.channel, state.selection);
      delete_sort_files(state.config.temp_folder);
      report_print_error(state, number);
      // A database that cannot be loaded would meet the same error at every restart: after
      // the report the program leaves as "Exit printer" does.
      if (!state.started) {
        prepare_exit(state.ui);
        return ProgramEnd::kStartFailed;
      }
    }
  }
}

}  // namespace qv
