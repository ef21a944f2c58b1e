// The print channel, its write-error dialogue and page control.
#include "print/channel.h"

#include <charconv>
#include <cmath>

#include "common/database/database_files.h"
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "platform/errors.h"
#include "platform/text_charset.h"
#include "print/print_state.h"
#include "print/texts.h"

namespace qv {

namespace {

// A disk file receives its output in blocks of about this size.
constexpr std::size_t kDiskBlockBytes = 64 * 1024;
constexpr int kDiskNameWidth = 8;

// The prompt window of the disk file name and the print options' numbers: a window over rows
// 17-21, the hint on its bottom line at column 35, the prompt at row 19, column 13.
constexpr int kPromptWindowTop = 17;
constexpr int kPromptWindowInnerRows = 3;
constexpr int kPromptHintRow = 21;
constexpr int kPromptHintColumn = 35;
constexpr int kPromptRow = 19;
constexpr int kPromptColumn = 13;

// The write-error dialogue at row 24, column 28.
constexpr int kDialogueRow = 24;
constexpr int kDialogueColumn = 28;
constexpr int kDialogueWidth = 30;

// The printing window: rows 3-8, its status line at row 4, column 12 (57 cells).
constexpr int kPrintingWindowTop = 3;
constexpr int kPrintingWindowInnerRows = 4;
constexpr int kStatusRow = 4;
constexpr int kStatusColumn = 12;
constexpr int kStatusWidth = 57;

// "Printer not ready...retry? Y/N": true for Y, false for N; other keys are ignored.
bool retry_after_write_error(UiState& ui) {
  show_at(ui, qv2_text::kPrinterNotReady, kDialogueRow, kDialogueColumn, ui.attrs.normal_attr);
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, 'Y') || is_ordinary_key(ui, 'y')) {
      show_at(ui, std::string(kDialogueWidth, ' '), kDialogueRow, kDialogueColumn,
              ui.attrs.normal_attr);
      return true;
    }
    if (is_ordinary_key(ui, 'N') || is_ordinary_key(ui, 'n')) return false;
  }
}

// N in the dialogue: the job and everything of this run are given up and the program starts
// afresh with the same database.
[[noreturn]] void abandon_job(UiState& ui, PrintChannel& channel) {
  set_clock(ui.console, 25, 1, ui.attrs.normal_attr, false);
  channel.abandon_job = true;
  discard_print_channel(channel);
  throw Restart{};
}

// Sends the pending text; a failed write is offered again until it succeeds or the user gives
// up. A disk file's block goes to the same place again, so nothing is written twice.
void send_pending(UiState& ui, PrintChannel& channel) {
  if (channel.pending.empty()) return;
  if (!channel.is_open) throw QvError(error::kBadFileNameOrNumber);
  for (;;) {
    try {
      if (channel.to_disk) {
        channel.disk.write_at(channel.disk_offset, channel.pending.data(), channel.pending.size());
        channel.disk_offset += channel.pending.size();
      } else {
        channel.printer.write(channel.pending);
      }
      channel.pending.clear();
      return;
    } catch (const QvError&) {
      if (!retry_after_write_error(ui)) abandon_job(ui, channel);
    }
  }
}

// Printed text leaves in UTF-8 unless QV_CHARSET asks for the bytes as stored; the control
// bytes (line ends, form feeds) are the same in both.
void append_text(PrintChannel& channel, std::string_view text) {
  if (channel.to_utf8) {
    append_cp437_as_utf8(channel.pending, text);
  } else {
    channel.pending.append(text);
  }
}

void send_when_due(UiState& ui, PrintChannel& channel) {
  if (!channel.to_disk || channel.pending.size() >= kDiskBlockBytes) send_pending(ui, channel);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Destination

void choose_printer(PrintOutput& output) {
  output.to_disk_file = false;
  output.device = qv2_text::kPrinterDevice;
}

bool names_database_file(const std::string& transfer_folder, const std::string& base_name,
                         const std::string& typed_name) {
  return names_database_file(transfer_folder + typed_name, base_name);
}

void open_prompt_window(UiState& ui, const std::string& prompt) {
  open_dialog_window(ui, kPromptWindowTop, kPromptWindowInnerRows);
  show_at(ui, qv2_text::kEscCancelLabel, kPromptHintRow, kPromptHintColumn, ui.attrs.normal_attr);
  show_at(ui, prompt, kPromptRow, kPromptColumn, ui.attrs.normal_attr);
}

void set_cursor_after_prompt(UiState& ui, const std::string& prompt) {
  set_cursor(ui.console, kPromptRow, kPromptColumn + static_cast<int>(prompt.size()));
}

bool choose_disk_file(UiState& ui, PrintOutput& output, const std::string& transfer_folder,
                      const std::string& base_name) {
  const std::string prompt = qv2_text::kDiskFilePrompt + transfer_folder;
  for (;;) {
    open_prompt_window(ui, prompt);
    set_cursor_after_prompt(ui, prompt);
    ui.input.width = kDiskNameWidth;
    input_text(ui);
    hide_cursor(ui.console);
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    const std::string name = ui.input.text.substr(0, static_cast<std::size_t>(ui.input.length));
    // Refused: nothing, a blank or control character first, or one of the database's files.
    if (name.empty() || static_cast<unsigned char>(name.front()) < 33) continue;
    if (names_database_file(transfer_folder, base_name, name)) continue;
    output.to_disk_file = true;
    output.device = name;
    return true;
  }
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void open_print_channel(PrintOutput& output, const std::string& transfer_folder) {
  PrintChannel& channel = output.channel;
  discard_print_channel(channel);
  channel.abandon_job = false;
  if (output.to_disk_file) {
    output.device = transfer_folder + output.device;
    channel.disk = File::open(output.device, FileMode::kCreate);
    channel.disk_offset = 0;
    channel.to_disk = true;
  } else {
    channel.printer = PrinterOutput::open();
    channel.to_disk = false;
  }
  channel.to_utf8 = exchanged_text_charset() == TextCharset::kUtf8;
  channel.is_open = true;
}

void open_printer_channel(PrintChannel& channel) {
  discard_print_channel(channel);
  channel.abandon_job = false;
  channel.printer = PrinterOutput::open();
  channel.to_disk = false;
  channel.to_utf8 = exchanged_text_charset() == TextCharset::kUtf8;
  channel.is_open = true;
}

void close_print_channel(UiState& ui, PrintChannel& channel) {
  if (!channel.is_open) return;
  send_pending(ui, channel);
  channel.is_open = false;
  if (channel.to_disk) {
    channel.disk.close();
  } else {
    channel.printer.close();
  }
}

void discard_print_channel(PrintChannel& channel) {
  channel.pending.clear();
  channel.is_open = false;
  channel.disk = File();
  channel.printer = PrinterOutput();
}

// ---------------------------------------------------------------------------------------------
// Writing

void print_line(UiState& ui, PrintChannel& channel, std::string_view text) {
  append_text(channel, text);
  channel.pending.append(kLineEnd);
  send_when_due(ui, channel);
}

void print_text(UiState& ui, PrintChannel& channel, std::string_view text) {
  append_text(channel, text);
  send_when_due(ui, channel);
}

std::string format_number(std::string_view picture, double value) {
  constexpr int kMostDecimals = 20;
  const std::size_t point = picture.find('.');
  const bool has_point = point != std::string_view::npos;
  const std::size_t positions_before = has_point ? point : picture.size();
  int decimals = 0;
  if (has_point) {
    for (std::size_t i = point + 1; i < picture.size(); ++i)
      if (picture[i] == '#') ++decimals;
  }
  if (decimals > kMostDecimals) decimals = kMostDecimals;
  if (!std::isfinite(value)) value = 0;

  // The magnitude rounded to the picture's decimals; a value that rounds to 0 has no sign.
  char buffer[400];  // the largest double has 309 integer digits
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::fixed, decimals);
  const std::string digits(buffer, written.ptr);
  const bool negative = value < 0 && digits.find_first_of("123456789") != std::string::npos;

  const std::size_t digits_point = digits.find('.');
  std::string integer_part = digits.substr(0, digits_point);
  std::string fraction = has_point ? "." : "";
  if (digits_point != std::string::npos) fraction = digits.substr(digits_point);
  const std::string sign = negative ? "-" : "";

  std::string body = sign + integer_part;
  if (integer_part == "0" && has_point && body.size() > positions_before) {
    body = sign;  // the zero before the point is printed only when there is room for it
  }
  if (body.size() > positions_before) return "%" + sign + integer_part + fraction;
  return std::string(positions_before - body.size(), ' ') + body + fraction;
}

// ---------------------------------------------------------------------------------------------
// Page control

void end_page(UiState& ui, PrintOutput& output, const ConfigRecord& config,
              const ReportSettings& settings) {
  if (config.laser_printer != 0) {
    print_text(ui, output.channel, std::string(1, kFormFeed));
    return;
  }
  for (int n = settings.page_length - output.page.lines_on_page; n > 0; --n) {
    print_line(ui, output.channel, " ");
  }
}

void form_feed_if_set(UiState& ui, PrintChannel& channel, const ConfigRecord& config) {
  if (config.laser_printer != 0) print_text(ui, channel, std::string(1, kFormFeed));
}

void pause_at_page_end(UiState& ui, PrintChannel& channel, const ReportSettings& settings) {
  if (!settings.pause_between_pages) return;
  send_pending(ui, channel);  // the finished page is out before the user is asked
  show_at(ui, std::string(kStatusWidth, ' '), kStatusRow, kStatusColumn, ui.attrs.normal_attr);
  show_at(ui, qv2_text::kEndOfPage, kStatusRow, kStatusColumn, ui.attrs.normal_attr);
  for (;;) {
    read_menu_key(ui);
    if (is_extended_key(ui, scan::kF3) || is_ordinary_key(ui, key_char::kEsc)) break;
  }
  const KeyPress last = ui.key;
  show_printing_window(ui);
  ui.key = last;
}

void show_printing_window(UiState& ui) {
  clear_screen(ui);
  open_dialog_window(ui, kPrintingWindowTop, kPrintingWindowInnerRows);
  show_at(ui, qv2_text::kPrintingStatus, kStatusRow, kStatusColumn, ui.attrs.normal_attr);
}

}  // namespace qv
