/*
 * Edits, prints and saves the keystroke macros held in state.macros, ten keys each for the Shift,
 * Ctrl and Alt groups. Macro m, counted from 1, sits at index m - 1 of both texts and
 * descriptions, with its group at (m - 1) / 10 and its key at (m - 1) % 10 + 1. edit_macros
 * changes the table in place and sets macros_changed when a field differs; save_macros writes the
 * table and clears that flag, which save_defaults tests.
 */
#include "utilities/defaults/macros.h"

#include "common/config/macro_file.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/printer.h"
#include "platform/text_charset.h"

namespace qv {

namespace {

// The editor's dialog window: rows 14-21 (6 inner rows), columns 10-71.
constexpr int kEditorTopRow = 14;
constexpr int kEditorInnerRows = 6;
constexpr int kEditorBottomRow = kEditorTopRow + kEditorInnerRows + 1;
constexpr int kKeysHintColumn = 26;  // the keys on the bottom frame line
constexpr const char* kKeysHint = "\x18\x19    Esc    PgUp    PgDn";
constexpr ScreenText kMacroLabel{"Macro:", 15, 12};
constexpr ScreenText kDescriptionLabel{"Description:", 18, 12};
constexpr int kKeyNameRow = 15;  // the macro's key, behind "Macro:"
constexpr int kKeyNameColumn = 20;
constexpr int kTextRow = 16;
constexpr int kDescriptionRow = 19;
constexpr int kFieldColumn = 11;
constexpr int kFieldWidth = 60;

constexpr const char* kGroupNames[] = {"Shift", "Ctrl", "Alt"};
constexpr int kKeysPerGroup = 10;

// The key number within its group: 1-10.
int key_number(int macro) { return (macro - 1) % kKeysPerGroup + 1; }
// Macro 11 is Ctrl key 1 and macro 30 is Alt key 10.
const char* group_name(int macro) { return kGroupNames[(macro - 1) / kKeysPerGroup]; }
// A number as the editor and the printout write it: a blank, the digits, a blank.
std::string spaced_number(int number) { return number_with_leading_blank(number) + " "; }

// Fields are always written exactly 60 wide, so a shorter value covers what a longer one left:
// longer text is cut to 60, shorter text is filled with blanks.
std::string padded(const std::string& text) {
  return text.size() >= kFieldWidth ? text.substr(0, kFieldWidth)
                                    : text + std::string(kFieldWidth - text.size(), ' ');
}

void show_macro(UiState& ui, const MacroTable& macros, int macro) {
  put_text(ui.console, padded(macros.texts[macro - 1]), kTextRow, kFieldColumn,
           ui.attrs.normal_attr);
  put_text(ui.console, padded(macros.descriptions[macro - 1]), kDescriptionRow, kFieldColumn,
           ui.attrs.normal_attr);
  // The trailing blanks let a shorter key name, such as Alt after Shift, cover the end of the one
  // shown before.
  put_text(ui.console,
           std::string(group_name(macro)) + "  F" + spaced_number(key_number(macro)) + "   ",
           kKeyNameRow, kKeyNameColumn, ui.attrs.normal_attr);
}

}  // namespace

void edit_macros(ProgramState& state) {
  UiState& ui = state.ui;
  open_dialog_window(ui, kEditorTopRow, kEditorInnerRows);
  show_at(ui, kKeysHint, kEditorBottomRow, kKeysHintColumn, ui.attrs.normal_attr);
  show_at(ui, kMacroLabel, ui.attrs.normal_attr);
  show_at(ui, kDescriptionLabel, ui.attrs.normal_attr);

  int macro = 1;
  bool on_text = true;
  show_macro(ui, state.macros, macro);
  for (;;) {
    // stored refers into state.macros, so assigning the typed text changes the table directly; it
    // is taken again on each pass as macro and on_text change.
    std::string& stored = on_text ? state.macros.texts[macro - 1]
                                  : state.macros.descriptions[macro - 1];
    const TypedLine typed = input_text_at(ui, on_text ? kTextRow : kDescriptionRow,
                                          kFieldColumn, kFieldWidth, stored);
    // The flag is set only when the text really differs, so passing over a field without a change
    // does not ask for a save of the macros.
    if (typed.text != stored) state.macros_changed = true;
    stored = typed.text;
    // The whole text table is copied to ui.macro_keys after every entry, so a macro key played
    // later uses the edited text even before any save.
    ui.macro_keys.texts = state.macros.texts;  // the keys play what is stored

    if (ended_with_char(typed, key_char::kEsc)) return;
    // ENTER, Up and Down all just switch between the text and the description of the same macro.
    if (ended_with_char(typed, key_char::kEnter) || ended_with_scan(typed, scan::kUp) ||
        ended_with_scan(typed, scan::kDown)) {
      on_text = !on_text;
    } else if (ended_with_scan(typed, scan::kPgUp) || ended_with_scan(typed, scan::kPgDn)) {
      // PgUp steps by kMacroCount - 1, which is one back modulo kMacroCount: from macro 1, (0 +
      // kMacroCount - 1) % kMacroCount + 1 gives kMacroCount, the last macro, and PgDn from the
      // last gives 1.
      const int step = ended_with_scan(typed, scan::kPgUp) ? kMacroCount - 1 : 1;
      macro = (macro - 1 + step) % kMacroCount + 1;
      on_text = true;
      show_macro(ui, state.macros, macro);
    }
    // F2 edits the same field again.
  }
}

void print_macros(ProgramState& state) {
  // When the printer is not ready there is only a beep and nothing is printed.
  if (!printer_ready()) {
    beep(state.ui.console);
    return;
  }
  std::string page;
  // Each group starts with its heading and ends with a form feed; each key takes a line with its
  // number and text, a line with its description and a blank line.
  for (int group = 0; group < 3; ++group) {
    page += std::string(kGroupNames[group]) + " F1-F10\r\n";
    for (int key = 1; key <= kKeysPerGroup; ++key) {
      const int macro = group * kKeysPerGroup + key;
      page += spaced_number(key) + state.macros.texts[macro - 1] + "\r\n";
      page += state.macros.descriptions[macro - 1] + "\r\n";
      page += "\r\n";
    }
    page += "\f";
  }
  std::string bytes;
  // The page is built in the program's own character set and converted to UTF-8 only when the
  // exchanged charset is UTF-8.
  if (exchanged_text_charset() == TextCharset::kUtf8) append_cp437_as_utf8(bytes, page);
  else bytes = page;
  PrinterOutput printer = PrinterOutput::open();
  printer.write(bytes);
  printer.close();
}

void save_macros(ProgramState& state) {
  write_macro_file(state.macros);
  // Cleared only after the write, so save_defaults writes the macros again only after new edits.
  state.macros_changed = false;
}

}  // namespace qv
