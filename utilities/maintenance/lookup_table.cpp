// "Lookup table" on the screen: the pages, the cell editor, F2's printout and the save.
#include "utilities/maintenance/lookup_table.h"

#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/toolbox/toolbox.h"
#include "platform/printer.h"
#include "platform/text_charset.h"
#include "utilities/program_state.h"

namespace qv {

namespace {

constexpr int kPageEntries = 20;
// PgDn and PgUp compare `first` with this value exactly, so `first` must move in steps of 20 from
// 0 and land on it: 0, 20, ..., 180.
constexpr int kLastPageStart = kLookupEntryCount - kPageEntries;  // p = 180

// The page: a dialog window over rows 2-23, entry p + k on row k + 2.
constexpr int kWindowTop = 2;
constexpr int kWindowRows = kPageEntries;
constexpr ScreenText kHeading{"Input item           Lookup item", 2, 22};  // on the top line
constexpr int kFirstEntryRow = 3;
constexpr int kNumberColumn = 12;      // number in 3 columns, then 6 blanks
constexpr int kNumberWidth = 3;
constexpr const char* kAfterNumber = "      ";  // 6 blanks, on the screen and printed
constexpr int kInputItemColumn = 21;
constexpr int kLookupItemColumn = 42;
constexpr ScreenText kHelp{"\x18\x19   \x11\xC4\xD9   Esc-Exit   F2-Print   PgUp   PgDn", 25, 17};

constexpr int kSaveBox = 9;  // prompt position row 25, column 18
constexpr const char* kSaveChanges = "Save changes? ";

// The printout.
constexpr const char* kPrintHeading = "Number    Input item                    Lookup item";
constexpr int kPrintRuleLength = 70;
constexpr int kPrintInputWidth = 20;  // the input item filled with blanks to this
constexpr char kFormFeed = 12;

// Blanks go on the left up to `width`, and a longer number is not cut: 7 with width 3 gives "  7",
// and 200 gives "200".
std::string right_aligned(int number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

void show_entry(UiState& ui, const LookupEntry& entry, int row) {
  show_at(ui, padded(entry.input_item, kInputItemWidth), row, kInputItemColumn,
          ui.attrs.normal_attr);
  show_at(ui, padded(entry.lookup_item, kLookupItemWidth), row, kLookupItemColumn,
          ui.attrs.normal_attr);
}

// Redraws the whole screen and reads entries `first` to `first` + 19, so `entries` must hold at
// least `first` + 20 items; lookup_table resizes the vector for this.
void draw_page(UiState& ui, const std::vector<LookupEntry>& entries, int first) {
  clear_screen(ui);
  draw_desktop(ui);
  open_dialog_window(ui, kWindowTop, kWindowRows);
  show_at(ui, kHeading, ui.attrs.normal_attr);
  for (int k = 0; k < kPageEntries; ++k) {
    const int row = kFirstEntryRow + k;
    show_at(ui, right_aligned(first + k + 1, kNumberWidth) + kAfterNumber, row, kNumberColumn,
            ui.attrs.normal_attr);
    show_entry(ui, entries[static_cast<std::size_t>(first + k)], row);
  }
}

void show_help(UiState& ui) {
  clear_status_line(ui);
  show_at(ui, kHelp, ui.attrs.normal_attr);
}

// F2: the whole table to the printer; a beep when it is not ready.
void print_table(UiState& ui, const std::vector<LookupEntry>& entries, bool laser_printer) {
  // The check comes before the printout is built, so a printer that is not ready gets nothing and
  // the user hears only the beep.
  if (!printer_ready(1)) {
    beep(ui.console);
    return;
  }
  const std::string printout = lookup_table_printout(entries, laser_printer);
  PrinterOutput printer = PrinterOutput::open();
  // The printout is code page 437 text. It is converted to UTF-8 only when the exchanged charset
  // asks for it; otherwise its bytes go out unchanged.
  if (exchanged_text_charset() == TextCharset::kUtf8) {
    std::string converted;
    append_cp437_as_utf8(converted, printout);
    printer.write(converted);
  } else {
    printer.write(printout);
  }
  printer.close();
}

}  // namespace

std::string lookup_table_printout(const std::vector<LookupEntry>& entries, bool laser_printer) {
  std::string out = std::string(kPrintHeading) + "\r\n" +
                    std::string(kPrintRuleLength, '-') + "\r\n";
  // There are always kLookupEntryCount lines, whatever the vector's size: a number past its end
  // prints as an empty LookupEntry.
  for (int number = 1; number <= kLookupEntryCount; ++number) {
    const LookupEntry entry = static_cast<std::size_t>(number) <= entries.size()
                                  ? entries[static_cast<std::size_t>(number - 1)]
                                  : LookupEntry{};
    // For entry 5 with input item "ABC", this gives "  5", then 6 blanks, "ABC" and 17 filling
    // blanks. An input item longer than 20 is not cut and pushes the lookup item to the right.
    out += right_aligned(number, kNumberWidth) + kAfterNumber + entry.input_item;
    if (static_cast<int>(entry.input_item.size()) < kPrintInputWidth) {
      out += std::string(kPrintInputWidth - entry.input_item.size(), ' ');
    }
    out += entry.lookup_item + "\r\n";
  }
  if (laser_printer) out += kFormFeed;
  return out;
}

void lookup_table(ProgramState& state) {
  UiState& ui = state.ui;
  clear_status_line(ui);
  std::vector<LookupEntry> entries = read_lookup_table();
  // With this, every index of every page is valid: a shorter table gains empty entries and a
  // longer one is cut to kLookupEntryCount.
  entries.resize(kLookupEntryCount);

  // `first` stays a multiple of 20 from 0 to 180, and `line` stays from 0 to 19, so first + line
  // always indexes inside `entries`.
  int first = 0;       // the page shows entries first + 1 to first + 20
  int line = 0;        // the cursor's entry on the page, 0-19
  bool input_column = true;
  draw_page(ui, entries, first);
  show_help(ui);
  for (;;) {
    // The reference is taken again on each pass because `first` and `line` change between passes.
    LookupEntry& entry = entries[static_cast<std::size_t>(first + line)];
    const int row = kFirstEntryRow + line;
    const TypedLine typed =
        input_column
            ? input_text_at(ui, row, kInputItemColumn, kInputItemWidth, entry.input_item)
            : input_text_at(ui, row, kLookupItemColumn, kLookupItemWidth, entry.lookup_item);
    // Whatever ends the edit, the text is kept first.
    if (input_column) entry.input_item = upper_cased(typed.text);
    else entry.lookup_item = typed.text;
    // Redraws the field with the stored text, padded to its width; for the input item this shows
    // the upper-cased form.
    show_entry(ui, entry, row);

    const KeyPress& key = typed.ending;
    if (ended_with_char(typed, key_char::kEnter)) {
      // Enter switches between the two columns of the same entry and never moves to another line.
      input_column = !input_column;
    } else if (ended_with_char(typed, key_char::kEsc)) {
      clear_status_line(ui);  // the help line would show around the question
      if (ask_yes_no_at(ui, kSaveBox, kSaveChanges) == YesNoAnswer::kYes) {
        clear_status_line(ui);
        write_lookup_table(entries);
      }
      // The program restarts whatever the answer; on any answer but Yes the edits are dropped
      // without being written.
      throw Restart{};
    } else if (key.key_scan == scan::kUp || key.key_scan == scan::kDown) {
      // Up on the first line and Down on the last do nothing. The arrows never change the page,
      // and the cursor goes back to the input item.
      if (key.key_scan == scan::kUp && line > 0) --line;
      if (key.key_scan == scan::kDown && line < kPageEntries - 1) ++line;
      input_column = true;
    } else if (key.key_scan == scan::kPgDn || key.key_scan == scan::kPgUp) {
      // The pages wrap around: PgDn from 180 goes to 0, and PgUp from 0 goes to 180.
      if (key.key_scan == scan::kPgDn) first = first == kLastPageStart ? 0 : first + kPageEntries;
      else first = first == 0 ? kLastPageStart : first - kPageEntries;
      line = 0;
      input_column = true;
      draw_page(ui, entries, first);
      show_help(ui);
    } else if (key.key_scan == scan::kF2) {
      // A nonzero laser_printer setting adds a form feed after the printout.
      print_table(ui, entries, state.config.laser_printer != 0);
      show_help(ui);
    }
  }
}

}  // namespace qv
