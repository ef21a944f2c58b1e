// The print channel, its write-error dialogue and page control.
#include "print/channel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// A disk file and the printer receive their output in blocks of about this size.
constexpr std::size_t kBlockBytes = 64 * 1024;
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

// The printer took `sent` bytes of the pending text before it failed: the lines and texts it
// printed whole are done; the retry starts with the one it stopped in.
void keep_unprinted_pieces(PrintChannel& channel, std::size_t sent) {
  std::vector<std::size_t>& ends = channel.piece_ends;
  std::size_t done = 0;  // pieces printed whole
  while (done < ends.size() && ends[done] <= sent) ++done;
  if (done == 0) return;
  const std::size_t printed = ends[done - 1];
  channel.pending.erase(0, printed);
  ends.erase(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(done));
  for (std::size_t& end : ends) end -= printed;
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
      channel.piece_ends.clear();
      return;
    } catch (const QvError&) {
      if (!channel.to_disk) keep_unprinted_pieces(channel, channel.printer.last_write_sent());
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

// Collects a line or text; a full block is sent.
void add_piece(UiState& ui, PrintChannel& channel, std::string_view text,
               std::string_view line_end) {
  append_text(channel, text);
  channel.pending.append(line_end);
  if (!channel.to_disk) channel.piece_ends.push_back(channel.pending.size());
  // The printer's first line goes at once: a printer that is not ready is found before
  // anything else happens.
  if (channel.pending.size() >= kBlockBytes || (!channel.to_disk && !channel.printer_took_any)) {
    send_pending(ui, channel);
    channel.printer_took_any = true;
  }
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
    const TypedLine typed = input_file_name(ui, kDiskNameWidth);
    hide_cursor(ui.console);
    if (ended_with_char(typed, key_char::kEsc)) return false;
    const std::string& name = typed.text;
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
    channel.disk = File::open(output.device, FileMode::kCreate, NewNameCase::kAsTyped);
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

void flush_print_channel(UiState& ui, PrintChannel& channel) {
  if (channel.is_open) send_pending(ui, channel);
}

void discard_print_channel(PrintChannel& channel) {
  // The printer still prints what it was given before an error ended the job, as it would
  // have line by line; after N to the write-error dialogue nothing more is sent.
  if (channel.is_open && !channel.to_disk && !channel.abandon_job && !channel.pending.empty()) {
    try {
      channel.printer.write(channel.pending);
    } catch (const QvError&) {
      // The job is ending with an error already reported or about to be.
    }
  }
  channel.pending.clear();
  channel.piece_ends.clear();
  channel.printer_took_any = false;
  channel.is_open = false;
  channel.disk = File();
  channel.printer = PrinterOutput();
}

// ---------------------------------------------------------------------------------------------
// Writing

void print_line(UiState& ui, PrintChannel& channel, std::string_view text) {
  add_piece(ui, channel, text, kLineEnd);
}

void print_text(UiState& ui, PrintChannel& channel, std::string_view text) {
  add_piece(ui, channel, text, {});
}

std::string format_number(std::string_view picture, double value) {
  constexpr int kMostDecimals = 20;
  constexpr double kExactWholeNumbers = 1e15;
  const std::size_t point = picture.find('.');
  const bool has_point = point != std::string_view::npos;
  const double magnitude = std::isfinite(value) ? std::fabs(value) : 0;
  const bool whole = magnitude < kExactWholeNumbers &&
                     static_cast<double>(static_cast<std::uint64_t>(magnitude)) == magnitude;
  if (whole && !has_point) {
    // Digit positions only and a whole number (the counter, record and page numbers): its
    // digits right-aligned, "-" before them, "%" when they do not fit.
    char digits[24];
    char* first = digits + sizeof digits;
    auto rest = static_cast<std::uint64_t>(magnitude);
    do {
      *--first = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    if (value < 0 && magnitude != 0) *--first = '-';
    const auto body = static_cast<std::size_t>(digits + sizeof digits - first);
    if (body > picture.size()) return '%' + std::string(first, body);
    std::string result(picture.size(), ' ');
    std::copy_n(first, body, result.data() + (picture.size() - body));
    return result;
  }
  const std::size_t positions_before = has_point ? point : picture.size();
  int decimals = 0;
  if (has_point) {
    for (std::size_t i = point + 1; i < picture.size(); ++i)
      if (picture[i] == '#') ++decimals;
  }
  if (decimals > kMostDecimals) decimals = kMostDecimals;
  if (!std::isfinite(value)) value = 0;

  // The magnitude rounded to the picture's decimals. A whole number is written as an integer
  // with zeros after the point, the digits the rounding gives, without its cost.
  char buffer[400];  // the largest double has 309 integer digits
  char* end = nullptr;
  if (whole) {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(magnitude)).ptr;
    if (decimals > 0) {
      *end++ = '.';
      end = std::fill_n(end, decimals, '0');
    }
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                        decimals).ptr;
  }
  const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
  // A value that rounds to 0 has no sign.
  const bool negative =
      value < 0 && (whole ? magnitude != 0
                          : digits.find_first_of("123456789") != std::string_view::npos);

  const std::size_t digits_point = digits.find('.');
  const std::string_view integer_part = digits.substr(0, digits_point);
  std::string_view fraction = has_point ? "." : "";
  if (digits_point != std::string_view::npos) fraction = digits.substr(digits_point);
  const std::string_view sign = negative ? "-" : "";

  std::string result;
  std::size_t body = sign.size() + integer_part.size();
  // The zero before the point is printed only when there is room for it.
  const bool zero_left_out = integer_part == "0" && has_point && body > positions_before;
  if (zero_left_out) body = sign.size();
  if (body > positions_before) {
    result.reserve(1 + sign.size() + integer_part.size() + fraction.size());
    result += '%';
    result += sign;
    result += integer_part;
  } else {
    result.reserve(positions_before + fraction.size());
    result.assign(positions_before - body, ' ');
    result += sign;
    if (!zero_left_out) result += integer_part;
  }
  result += fraction;
  return result;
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
