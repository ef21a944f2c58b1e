/*
 * Shows the twelve report settings in a window, lets the user move a pointer over them and edits
 * one setting at a time. kSettings ties each setting number (1-12) to its label, screen row, kind
 * of entry and a member pointer into ConfigRecord, so show_value, accepted_number and edit_setting
 * work through that table rather than through code for each setting. After each edit every value
 * is redrawn, which also shows printed lines lowered by a change of page length.
 */
#include "utilities/defaults/report_settings.h"

#include <iterator>
#include <string>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// The window over rows 8-23.
constexpr int kWindowTop = 8;
constexpr int kWindowRows = 14;
constexpr ScreenText kTitle{"Report Settings", 8, 33};
constexpr int kLabelColumn = 12;
constexpr int kValueColumn = 43;   // characters, Y/N and the entries
// Numbers start one column to the left because number_with_leading_blank puts a blank first, so
// the digits begin at column 43 like the other values.
constexpr int kNumberColumn = 42;  // numbers, with their leading blank
constexpr int kPointerColumn = 11;
// The pointer marks the row under edit; kNoPointer writes a blank over it when it moves.
constexpr const char* kPointer = "\x10";  // character 16
constexpr const char* kNoPointer = " ";
constexpr int kHelpRow = 25;
constexpr int kHelpColumn = 20;

enum class Entry { kCharacter, kYesNo, kPageLength, kPrintedLines, kLeftMargin,
                   kColumnSpacing, kLineSpacing };

// Separators use character and the rest use number; the other member pointer is nullptr.
struct ReportSetting {
  const char* label;
  int row;
  Entry entry;
  std::uint8_t ConfigRecord::*character;  // separators
  int ConfigRecord::*number;              // every other setting
  int width;                              // cells of the entry
  // For example, "Pause between pages" stores 8 for Y and 0 for N, and "Print date" stores -1 for
  // Y and 1 for N.
  int yes_value;                          // Y/N settings: stored for Y ...
  int no_value;                           // ... and for N
  // Page length 112 shows as " 112" in columns 42-45; 24 then shows as " 24" and its two blanks
  // overwrite the old last digit at column 45.
  const char* after;                      // blanks after a number: clear a longer old one
};

constexpr ReportSetting kSettings[] = {
    {"Total separator", 10, Entry::kCharacter, &ConfigRecord::total_separator, nullptr, 1, 0, 0, ""},
    {"Subtotal separator", 11, Entry::kCharacter, &ConfigRecord::subtotal_separator, nullptr, 1,
     0, 0, ""},
    {"Field names underline", 12, Entry::kCharacter, &ConfigRecord::names_underline, nullptr, 1,
     0, 0, ""},
    {"Pause between pages", 13, Entry::kYesNo, nullptr, &ConfigRecord::pause_between_pages, 1, 8,
     0, ""},
    {"Page length", 14, Entry::kPageLength, nullptr, &ConfigRecord::page_length, 3, 0, 0, "  "},
    {"Printed lines/page", 15, Entry::kPrintedLines, nullptr, &ConfigRecord::printed_lines, 3, 0,
     0, "  "},
    {"Left margin (0-25)", 16, Entry::kLeftMargin, nullptr, &ConfigRecord::left_margin, 2, 0, 0,
     " "},
    {"Spaces between columns (1-9)", 17, Entry::kColumnSpacing, nullptr,
     &ConfigRecord::column_spacing, 1, 0, 0, ""},
    {"Line spacing (1-2)", 18, Entry::kLineSpacing, nullptr, &ConfigRecord::line_spacing, 1, 0, 0,
     ""},
    {"Print record number", 19, Entry::kYesNo, nullptr, &ConfigRecord::print_record_number, 1, 16,
     0, ""},
    {"Print page numbers", 20, Entry::kYesNo, nullptr, &ConfigRecord::print_page_numbers, 1, 4, 0,
     ""},
    {"Print date", 21, Entry::kYesNo, nullptr, &ConfigRecord::print_date, 1, -1, 1, ""},
};
constexpr int kSettingCount = static_cast<int>(std::size(kSettings));
// The twelfth entry, "Print date", whose N value 1 is nonzero, so only a negative value can mean
// Y.
constexpr int kPrintDate = 12;  // shows Y for a negative value, not for any but 0

constexpr int kShortestPage = 24, kLongestPage = 112;
constexpr int kFewestLines = 8;
constexpr int kPageLinesLeftOver = 6;  // printed lines are at most page length - 6
constexpr int kWidestMargin = 25;

std::string help_line() {
  return std::string(utilities_text::kExitHint) + "  \x18\x19-Select   " + kEnterSymbol +
         " Change";
}

// number is 1-based and is not checked; every caller passes 1 to kSettingCount.
const ReportSetting& setting(int number) { return kSettings[number - 1]; }

void show_value(UiState& ui, const ConfigRecord& config, int number) {
  const ReportSetting& s = setting(number);
  const std::uint8_t attr = ui.attrs.normal_attr;
  switch (s.entry) {
    case Entry::kCharacter:
      show_at(ui, std::string(1, static_cast<char>(config.*s.character)), s.row, kValueColumn,
              attr);
      break;
    case Entry::kYesNo: {
      const int value = config.*s.number;
      // With the general value != 0 test, Print date stored as 1 (N) would show as Y.
      show_at(ui, yes_no(number == kPrintDate ? value < 0 : value != 0), s.row, kValueColumn,
              attr);
      break;
    }
    default:
      show_at(ui, number_with_leading_blank(config.*s.number) + s.after, s.row, kNumberColumn,
              attr);
  }
}

// Whether a typed number may be stored in the setting.
bool accepted_number(const ReportSetting& s, const ConfigRecord& config, const TypedLine& typed) {
  // Only the numeric kinds reach this; separators and Y/N answers are checked in edit_setting.
  const int value = typed_whole_number(typed);
  switch (s.entry) {
    case Entry::kPageLength: return value >= kShortestPage && value <= kLongestPage;
    case Entry::kPrintedLines:
      // The upper bound follows the current page length: with a page length of 66, printed lines
      // may be 8-60.
      return value >= kFewestLines && value <= config.page_length - kPageLinesLeftOver;
    case Entry::kLeftMargin:
      // An empty entry or one ended with F2 is refused here, although a typed 0 is an accepted
      // margin.
      return !typed.text.empty() && !ended_with_scan(typed, scan::kF2) && value >= 0 &&
             value <= kWidestMargin;
    // Only 0 is refused; any other value the one-cell field takes is stored.
    case Entry::kColumnSpacing: return value != 0;
    case Entry::kLineSpacing: return value == 1 || value == 2;
    default: return false;
  }
}

// Step 5: the entry at the setting's row, asked again until accepted or Esc.
void edit_setting(UiState& ui, ConfigRecord& config, int number) {
  const ReportSetting& s = setting(number);
  for (;;) {
    set_cursor(ui.console, s.row, kValueColumn);
    // Separators and Y/N answers use text entry; the other settings use number entry of the
    // table's width.
    const bool numeric = s.entry != Entry::kCharacter && s.entry != Entry::kYesNo;
    const TypedLine typed = numeric ? input_number(ui, s.width) : input_text(ui, s.width);
    if (ended_with_char(typed, key_char::kEsc)) return;
    switch (s.entry) {
      case Entry::kCharacter:
        // A blank is dropped by the editor: the entry is empty and asked again.
        if (typed.text.empty()) continue;
        // Only the first character is kept.
        config.*s.character = static_cast<std::uint8_t>(typed.text[0]);
        return;
      case Entry::kYesNo: {
        const std::string answer = upper_cased(typed.text);
        // y and n count as Y and N; anything else asks again.
        if (answer != "Y" && answer != "N") continue;
        config.*s.number = answer == "Y" ? s.yes_value : s.no_value;
        return;
      }
      default:
        if (!accepted_number(s, config, typed)) continue;
        config.*s.number = typed_whole_number(typed);
        if (s.entry == Entry::kPageLength &&
            config.page_length - kPageLinesLeftOver < config.printed_lines) {
          config.printed_lines = config.page_length - kPageLinesLeftOver;
        }
        return;
    }
  }
}

}  // namespace

void report_settings(UiState& ui, ConfigRecord& config) {
  open_dialog_window(ui, kWindowTop, kWindowRows);
  show_at(ui, kTitle, ui.attrs.normal_attr);
  for (const ReportSetting& s : kSettings) {
    show_at(ui, s.label, s.row, kLabelColumn, ui.attrs.normal_attr);
  }
  hide_cursor(ui.console);
  // The pointer starts on the first setting each time the screen opens.
  int current = 1;
  for (;;) {
    // Every value is redrawn after each edit, so a change made to another setting is shown too.
    for (int number = 1; number <= kSettingCount; ++number) show_value(ui, config, number);
    show_at(ui, help_line(), kHelpRow, kHelpColumn, ui.attrs.normal_attr);
    for (;;) {
      show_at(ui, kPointer, setting(current).row, kPointerColumn, ui.attrs.normal_attr);
      read_menu_key(ui);
      int moved = current;
      // Up and Down stop at the first and last setting; they do not wrap round.
      if (is_extended_key(ui, scan::kUp) && current > 1) moved = current - 1;
      if (is_extended_key(ui, scan::kDown) && current < kSettingCount) moved = current + 1;
      // Esc leaves at once; edits already made stay in config.
      if (is_ordinary_key(ui, key_char::kEsc)) return;
      if (is_ordinary_key(ui, key_char::kEnter)) break;
      // The old pointer is blanked before current moves, so only one row shows it.
      if (moved != current) {
        show_at(ui, kNoPointer, setting(current).row, kPointerColumn, ui.attrs.normal_attr);
        current = moved;
      }
    }
    clear_status_line(ui);
    edit_setting(ui, config, current);
    // The entry leaves the cursor shown; it is hidden again while the pointer moves.
    hide_cursor(ui.console);
  }
}

}  // namespace qv
