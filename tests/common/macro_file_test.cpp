// QV.MAC: 30 macro texts, then their 30 descriptions, one CR LF line each.
#include "common/config/macro_file.h"

#include <gtest/gtest.h>

#include "tests/common/temp_folder.h"

namespace qv {
namespace {

using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Lines of a file, each followed by CR LF.
std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(MacroFile, WrittenAsSixtyLinesTextsFirst) {
  TempFolder folder;
  MacroTable macros;
  macros.texts[0] = "<esc>1<Enter>";          // Shift-F1
  macros.texts[11] = "&DATEYY&";              // Ctrl-F2
  macros.texts[29] = "  kept as typed  ";     // Alt-F10
  macros.descriptions[0] = "Escape, one, Enter";
  macros.descriptions[29] = "Alt-F10";
  write_macro_file(macros);

  // Sixty empty strings: every macro left unset still takes its own CR LF line, so the file always
  // has exactly 60 lines.
  std::vector<std::string> lines(60);
  lines[0] = "<esc>1<Enter>";
  lines[11] = "&DATEYY&";
  lines[29] = "  kept as typed  ";
  lines[30] = "Escape, one, Enter";
  lines[59] = "Alt-F10";
  EXPECT_EQ(read_host_file("QV.MAC"), crlf_lines(lines));
  // Reading the file back gives the same table, blanks and tokens included.
  EXPECT_EQ(read_macro_file(), macros);
}

TEST(MacroFile, ReadingMissingShortLongAndLfFiles) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: no QV.MAC
    std::string bytes;
    std::string text_1, text_30, description_1, description_30;
  };
  // A 61st line lies past the 60 that are read and changes nothing.
  std::vector<std::string> sixty_one(61);
  sixty_one[0] = "first";
  sixty_one[29] = "thirtieth";
  sixty_one[30] = "about the first";
  sixty_one[59] = "about the thirtieth";
  sixty_one[60] = "not read";
  std::vector<std::string> lf_lines = sixty_one;
  // Keeping 31 lines leaves all 30 texts and only the first description, so description 30 is
  // expected empty. LF alone is accepted as a line end.
  lf_lines.resize(31);
  std::string lf_only;
  for (const std::string& line : lf_lines) lf_only += line + "\n";
  // A missing or empty file gives empty macros without an error. A file that ends early leaves the
  // rest empty, so two lines fill only text 1 (and text 2).
  const Case cases[] = {
      {"no file", nullptr, "", "", "", "", ""},
      {"empty file", "QV.MAC", "", "", "", "", ""},
      {"one line without its line end", "QV.MAC", "<F2>", "<F2>", "", "", ""},
      {"the print program's 30 lines", "QV.MAC", crlf_lines({"a", "b"}), "a", "", "", ""},
      {"61 lines", "QV.MAC", crlf_lines(sixty_one), "first", "thirtieth", "about the first",
       "about the thirtieth"},
      {"LF line ends", "QV.MAC", lf_only, "first", "thirtieth", "about the first", ""},
      {"the name in lower case", "qv.mac", crlf_lines({"lower"}), "lower", "", "", ""},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so no case reads a file left by the one before.
    TempFolder folder;
    if (c.file != nullptr) write_host_file(c.file, c.bytes);
    const MacroTable macros = read_macro_file();
    EXPECT_EQ(macros.texts[0], c.text_1) << c.what;
    EXPECT_EQ(macros.texts[29], c.text_30) << c.what;
    EXPECT_EQ(macros.descriptions[0], c.description_1) << c.what;
    EXPECT_EQ(macros.descriptions[29], c.description_30) << c.what;
  }
}

TEST(MacroFile, ALineFeedInATextCannotSplitItsLine) {
  MacroTable macros;
  macros.texts[4] = "one\ntwo";
  macros.descriptions[0] = "first description";
  MacroTable expected = macros;
  expected.texts[4] = "one two";
  // A line feed inside a text is written as a blank. The first description still reads back in its
  // place, which shows the line count stayed at 60.
  EXPECT_EQ(parse_macro_file(format_macro_file(macros)), expected);
}

}  // namespace
}  // namespace qv
