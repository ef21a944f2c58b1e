// The print channel: everything a print job produces goes through it, to the printer "LPT1:"
// or to a disk file in the transfer folder. A write that fails brings the dialogue
// "Printer not ready...retry? Y/N": Y writes the same text again from its beginning, N abandons
// the job and restarts the program.
//
// Output is collected and written in blocks of about 64 KB (and whenever the user is asked
// something, e.g. at a pause between pages); the printer receives a job's first line at once,
// so that a printer that is not ready is found straight away. A disk file's block is written
// again at the same place when retried. The printer keeps what it has printed: a write that
// fails part-way is offered again from the start of the line (or text) it stopped in, as if
// every line had been sent as it ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/config/config_file.h"
#include "common/screen/ui_state.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv {

struct PrintOutput;
struct ReportSettings;

struct PrintChannel {
  bool is_open = false;
  bool to_disk = false;
  File disk;
  std::uint64_t disk_offset = 0;  // where the next block of a disk file goes
  PrinterOutput printer;
  std::string pending;            // written but not yet sent
  // The printer's pending text as the lines and texts it was printed in: where each ends.
  std::vector<std::size_t> piece_ends;
  bool printer_took_any = false;  // the printer has taken the job's first line
  bool abandon_job = false;       // the user answered N to the write-error dialogue
  bool to_utf8 = true;            // text goes out in UTF-8 (QV_CHARSET unset or not cp437)
};

inline constexpr char kFormFeed = 12;
inline constexpr const char* kLineEnd = "\r\n";

// Destination, from the print options menu.
void choose_printer(PrintOutput& output);
// The prompt window of the disk file name and of the print options' numbers: a window over
// rows 17-21 with "Esc  Cancel" on its bottom line and the prompt at row 19, column 13. The
// entry goes right after the prompt.
void open_prompt_window(UiState& ui, const std::string& prompt);
void set_cursor_after_prompt(UiState& ui, const std::string& prompt);
// The disk file prompt; true when a name was accepted (Esc: false, nothing changed).
bool choose_disk_file(UiState& ui, PrintOutput& output, const std::string& transfer_folder,
                      const std::string& base_name);
// True when typed_name, with the transfer folder in front, names one of the database's own
// files: data file, definition, key index, screen text, report table, forms or preset files.
bool names_database_file(const std::string& transfer_folder, const std::string& base_name,
                         const std::string& typed_name);

// Opens the channel on the output's device: a disk file (transfer folder + name, created or
// emptied) or the printer. Opening errors are not caught here: they reach the error trap.
void open_print_channel(PrintOutput& output, const std::string& transfer_folder);
// The test printouts always go to the printer.
void open_printer_channel(PrintChannel& channel);
// Sends what is pending and closes.
void close_print_channel(UiState& ui, PrintChannel& channel);
// Sends what is pending now, before printing stops for the user (F2).
void flush_print_channel(UiState& ui, PrintChannel& channel);
// Closes without reporting anything (error trap, abandoned job). The printer's pending text
// is sent as far as it goes, unless the job was abandoned.
void discard_print_channel(PrintChannel& channel);

// Writing. The screen is for the write-error dialogue.
void print_line(UiState& ui, PrintChannel& channel, std::string_view text);
void print_text(UiState& ui, PrintChannel& channel, std::string_view text);

// A picture of "#" digit positions and at most one ".": the value rounded to the decimals the
// picture has, right-aligned in its width, "-" before the first digit, a 0 before the point
// when there is room for it; an integer part too wide for the picture gives "%" and the whole
// number.
std::string format_number(std::string_view picture, double value);

// Page control. end_page ends the page with a form feed on a laser printer, else with blank
// lines up to the settings' page length; the caller resets lines_on_page.
void end_page(UiState& ui, PrintOutput& output, const ConfigRecord& config,
              const ReportSettings& settings);
void form_feed_if_set(UiState& ui, PrintChannel& channel, const ConfigRecord& config);
// With pause between pages: "End of page" on the printing window until F3 or Esc; an Esc is
// left in ui.key for the caller, which ends the job.
void pause_at_page_end(UiState& ui, PrintChannel& channel, const ReportSettings& settings);
// The printing window: a frame over rows 3-8 and the status line with its keys at row 4.
void show_printing_window(UiState& ui);

}  // namespace qv
