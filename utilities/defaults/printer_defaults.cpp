/*
 * Runs the printer part of the Defaults menu. Box 19 picks a command: a small menu for the
 * page-number position and format, a loop over the printer setup code slots, the laser printer
 * setting, or the report settings screen. Every command edits the ConfigRecord in place, and Esc
 * in an entry leaves that field as it was. printer_code_from_entry and printer_code_text convert
 * between the typed list of decimal values and the stored fixed-length code, whose unused bytes
 * are 0.
 */
#include "utilities/defaults/printer_defaults.h"

#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "utilities/defaults/ask_setting.h"
#include "utilities/defaults/report_settings.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// Box 19 (row 10, column 8, no title).
constexpr int kPrinterBox = 19;
// The values are the item numbers run_menu_bar returns for box 19; any other result falls to the
// default case and does nothing.
enum PrinterItem : int { kPageNumbers = 1, kSetupCode = 2, kLaserPrinter = 3, kReports = 4 };
// Box 35 (row 13, column 15, no title).
constexpr int kPageNumbersBox = 35;
enum PageNumbersItem : int { kPosition = 1, kFormat = 2 };

// The page-number dialogs in box 8, a plain frame over rows 11-15, columns 21-62.
constexpr int kPageNumberFrame = 8;
constexpr ScreenText kPositionLabel{"Column position=", 12, 23};
constexpr ScreenText kFormatLabel{"Current format= ", 12, 23};
constexpr ScreenText kFrameCancelHint{utilities_text::kCancelHint, 15, 37};  // bottom line
constexpr ScreenText kPositionPrompt{"column for page number: ", 14, 23};  // after "Select "
constexpr int kPositionFieldColumn = 58;  // on the prompt's row
constexpr int kPositionWidth = 3;
constexpr int kLastPosition = 240;
constexpr ScreenText kFormatPrompt{"Page number format: ", 14, 23};
constexpr int kFormatFieldColumn = 43;  // on the prompt's row

// The setup codes window: rows 14-21, columns 10-71; box 34 (row 5, column 55) beside it.
constexpr int kCodeWindowTop = 14;
constexpr int kCodeWindowRows = 6;
constexpr ScreenText kCodeTitle{"Printer code", 14, 33};  // on the top line, the number after
constexpr ScreenText kDescriptionLabel{"Description: ", 15, 12};
constexpr ScreenText kCurrentCodeLabel{"Current code:", 16, 12};
constexpr int kCodeBytesRow = 17;
constexpr int kCodeBytesColumn = 12;
constexpr int kCodeMenuBox = 34;
enum CodeMenuItem : int { kNext = 1, kPrevious = 2, kCode = 3, kDescription = 4 };
constexpr ScreenText kEntryHint{"Esc-Cancel   F2-Clear", 21, 30};  // on the bottom line
constexpr ScreenText kCodePrompt{"Printer setup code: ", 19, 12};
constexpr int kCodeEntryWidth = 28;
constexpr ScreenText kDescriptionPrompt{"Description: ", 19, 12};
constexpr int kDescriptionWidth = static_cast<int>(kPrinterDescriptionLength);

constexpr int kLargestCodeByte = 255;

// The column just past a prompt, where its field starts: "Printer setup code: " is 20 characters
// at column 12, so the field starts at 32.
int prompt_end(const ScreenText& text) {
  return text.column + static_cast<int>(std::string_view(text.text).size());
}

void draw_page_number_frame(UiState& ui, const ScreenText& label, const std::string& value) {
  draw_menu_box(ui, kPageNumberFrame);
  show_at(ui, std::string(label.text) + value, label.row, label.column, ui.attrs.menu_attr);
  show_at(ui, kFrameCancelHint, ui.attrs.title_attr);
}

void page_number_position(UiState& ui, ConfigRecord& config) {
  draw_page_number_frame(ui, kPositionLabel, number_with_leading_blank(config.page_number_column));
  show_at(ui, std::string(utilities_text::kSelectPrefix) + kPositionPrompt.text,
          kPositionPrompt.row, kPositionPrompt.column, ui.attrs.menu_attr);
  for (;;) {
    set_cursor(ui.console, kPositionPrompt.row, kPositionFieldColumn);
    // The entry is drawn in the menu colours; the old colours are restored right after the entry,
    // before any return.
    const InputColours saved = use_menu_colours_for_input(ui);
    const TypedLine typed =
        input_number(ui, kPositionWidth, std::to_string(std::abs(config.page_number_column)));
    restore_input_colours(ui, saved);
    if (ended_with_char(typed, key_char::kEsc)) return;
    const int column = typed_whole_number(typed);
    // A value outside 0-240 (241, for one) redraws nothing and asks again on the same field.
    if (column >= 0 && column <= kLastPosition) {
      config.page_number_column = column;
      return;
    }
  }
}

void page_number_format(UiState& ui, ConfigRecord& config) {
  draw_page_number_frame(ui, kFormatLabel, padded(config.page_number_format,
                                                  kPageNumberFormatLength));
  show_at(ui, kFormatPrompt, ui.attrs.menu_attr);
  set_cursor(ui.console, kFormatPrompt.row, kFormatFieldColumn);
  const InputColours saved = use_menu_colours_for_input(ui);
  const TypedLine typed =
      input_text(ui, static_cast<int>(kPageNumberFormatLength), config.page_number_format);
  restore_input_colours(ui, saved);
  if (ended_with_char(typed, key_char::kEsc)) return;
  // Stored padded to the fixed format length, as it is padded when shown in the frame.
  config.page_number_format = padded(typed.text, kPageNumberFormatLength);
}

void page_numbers(UiState& ui, ConfigRecord& config) {
  draw_menu_box(ui, kPageNumbersBox);
  draw_menu_items(ui, kPageNumbersBox);
  switch (run_menu_bar(ui, kPageNumbersBox)) {
    case kPosition: page_number_position(ui, config); break;
    case kFormat: page_number_format(ui, config); break;
    default: break;
  }
}

// Step 1 of the setup codes screen for slot k.
void draw_code_window(UiState& ui, const PrinterCodeSetting& slot, int k) {
  // The code bytes are shown through printer_code_text, so a slot holding only zero bytes shows an
  // empty line.
  open_dialog_window(ui, kCodeWindowTop, kCodeWindowRows);
  show_at(ui, std::string(kCodeTitle.text) + " " + std::to_string(k) + " ", kCodeTitle.row,
          kCodeTitle.column, ui.attrs.normal_attr);
  show_at(ui, std::string(kDescriptionLabel.text) + slot.description, kDescriptionLabel.row,
          kDescriptionLabel.column, ui.attrs.normal_attr);
  show_at(ui, kCurrentCodeLabel, ui.attrs.normal_attr);
  show_at(ui, printer_code_text(slot.code), kCodeBytesRow, kCodeBytesColumn,
          ui.attrs.normal_attr);
}

// The entry line of a code or description: the hints, box 34 gone, the prompt and the field.
TypedLine ask_entry(UiState& ui, const ScreenText& prompt, int width) {
  show_at(ui, kEntryHint, ui.attrs.normal_attr);
  erase_menu_box(ui, kCodeMenuBox);
  show_at(ui, prompt, ui.attrs.normal_attr);
  set_cursor(ui.console, prompt.row, prompt_end(prompt));
  return input_text(ui, width);
}

void enter_code(UiState& ui, PrinterCodeSetting& slot) {
  for (;;) {
    // F2 clears the slot's code to zero bytes; F3 or an empty entry asks again; anything else is
    // parsed and stored.
    const TypedLine typed = ask_entry(ui, kCodePrompt, kCodeEntryWidth);
    if (ended_with_char(typed, key_char::kEsc)) return;
    if (ended_with_scan(typed, scan::kF2)) {
      slot.code = std::string(kPrinterCodeLength, '\0');
      return;
    }
    if (ended_with_scan(typed, scan::kF3) || typed.text.empty()) continue;
    slot.code = printer_code_from_entry(typed.text);
    return;
  }
}

void enter_description(UiState& ui, PrinterCodeSetting& slot) {
  for (;;) {
    const TypedLine typed = ask_entry(ui, kDescriptionPrompt, kDescriptionWidth);
    if (ended_with_char(typed, key_char::kEsc)) return;
    if (ended_with_scan(typed, scan::kF2)) {
      // A cleared description is blanks, not zero bytes, unlike a cleared code.
      slot.description = std::string(kPrinterDescriptionLength, ' ');
      return;
    }
    if (typed.text.empty()) continue;
    slot.description = padded(typed.text, kPrinterDescriptionLength);
    return;
  }
}

void setup_codes(UiState& ui, ConfigRecord& config) {
  // k is 1-based; the slot is config.printer_codes[k - 1], looked up again each pass because k
  // changes.
  int k = 1;  // the code on show starts at 1 each time
  for (;;) {
    PrinterCodeSetting& slot = config.printer_codes[static_cast<std::size_t>(k - 1)];
    draw_code_window(ui, slot, k);
    draw_menu_box(ui, kCodeMenuBox);
    draw_menu_items(ui, kCodeMenuBox);
    hide_cursor(ui.console);
    switch (run_menu_bar(ui, kCodeMenuBox)) {
      // With N slots, Next from N gives N % N + 1 = 1, and from 3 gives 4.
      case kNext: k = k % kPrinterCodeSlots + 1; break;
      case kPrevious: k = k == 1 ? kPrinterCodeSlots : k - 1; break;
      case kCode: enter_code(ui, slot); break;
      case kDescription: enter_description(ui, slot); break;
      // Esc, or any item but the four, ends the screen; edits already made stay in config.
      default: return;
    }
  }
}

}  // namespace

std::string printer_code_from_entry(const std::string& typed) {
  std::string_view rest = typed;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::string code;
  // At most kPrinterCodeLength values are kept; any words after that are ignored.
  while (!rest.empty() && code.size() < kPrinterCodeLength) {
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    // A blank at the very end leaves rest empty, so the loop stops there without reaching this
    // break.
    if (word.empty()) break;  // two blanks in a row
    const double typed_value = leading_decimal(word);
    // The range is tested before rounding so that a huge value is never rounded into an int; a
    // value between -1 and 256 is rounded and then must land in 0-255.
    if (typed_value < -1 || typed_value > kLargestCodeByte + 1) break;  // rounding cannot help
    const int value = rounded_to_whole(typed_value);
    if (value < 0 || value > kLargestCodeByte) break;
    code += static_cast<char>(value);
    // npos means the last word was just read.
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  }
  return padded(code, kPrinterCodeLength, '\0');
}

std::string printer_code_text(const std::string& code) {
  std::string shown;
  // Zero bytes are skipped wherever they stand, not only at the end: bytes 27, 64 and then zeros
  // show as " 27  64 ".
  for (char byte : code.substr(0, kPrinterCodeLength)) {
    if (byte == '\0') continue;
    char cell[8];
    // The cast to unsigned char prints bytes above 127 as 128-255 instead of negative numbers;
    // "255 " and its terminator fit in the 8-byte cell.
    std::snprintf(cell, sizeof cell, "%3d ", static_cast<unsigned char>(byte));
    shown += cell;
  }
  return shown;
}

void printer_defaults(UiState& ui, ConfigRecord& config) {
  draw_menu_box(ui, kPrinterBox);
  draw_menu_items(ui, kPrinterBox);
  switch (run_menu_bar(ui, kPrinterBox)) {
    case kPageNumbers: page_numbers(ui, config); break;
    case kSetupCode: setup_codes(ui, config); break;
    case kLaserPrinter:
      // An empty optional from ask_setting leaves the setting as it was.
      if (std::optional<int> value = ask_setting(ui, config.laser_printer)) {
        config.laser_printer = *value;
      }
      break;
    case kReports: report_settings(ui, config); break;
    default: break;
  }
}

}  // namespace qv
