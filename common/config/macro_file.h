// QV.MAC: the keystroke macros of Shift-F1 to Alt-F10, shared by the whole package, in the
// current folder. The utilities program edits and saves them from its Defaults; the print
// program reads the macro texts at start-up.
//
// A text file of 60 lines, each ended by CR LF:
//
// | Line    | Content                                                                   |
// |---------|---------------------------------------------------------------------------|
// | 1 - 10  | macro texts 1-10: Shift-F1 to Shift-F10                                   |
// | 11 - 20 | macro texts 11-20: Ctrl-F1 to Ctrl-F10                                    |
// | 21 - 30 | macro texts 21-30: Alt-F1 to Alt-F10                                      |
// | 31 - 60 | the descriptions of macros 1-30, in the same order                        |
//
// A line is taken as it stands: no quoting, no trimming; its text is what the macro types,
// tokens such as <ENTER> or &DATEYY& unexpanded. Macro number = the key's scan code - 83.
//
// Readers accept LF line ends as well. A missing file holds 30 empty macros; lines missing at
// the end of a short file are empty, lines after line 60 are not read.
#pragma once

#include <array>
#include <string>

namespace qv {

inline constexpr char kMacroFileName[] = "QV.MAC";
inline constexpr int kMacroCount = 30;

// texts[n - 1] and descriptions[n - 1] belong to macro n.
struct MacroTable {
  std::array<std::string, kMacroCount> texts;
  std::array<std::string, kMacroCount> descriptions;

  bool operator==(const MacroTable&) const = default;
};

// The file's 60 lines. A line feed inside a text would split its line: it is written as a
// blank (the macro editor cannot type one).
std::string format_macro_file(const MacroTable& macros);
// The lines of a file's bytes, as the table above; never fails.
MacroTable parse_macro_file(const std::string& bytes);

// Writes QV.MAC in the current folder through a temporary file, so that a failure leaves the
// old file as it was; errors are the file layer's QvErrors.
void write_macro_file(const MacroTable& macros);
// QV.MAC in the current folder; empty macros when there is none. Read errors are the file
// layer's QvErrors.
MacroTable read_macro_file();

}  // namespace qv
