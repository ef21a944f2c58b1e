/*
 * Checks the toolbox helpers with tables of cases, so each failure message names its input.
 * Covered are: case changes limited to a to z, byte replacement, XOR, deletion that keeps the
 * length, lookup of delimited pieces, DOS-style names mapped onto host files, the printer check
 * through QV_PRINTER, three readers of a leading number, rounding, int16 parsing, and the texts
 * screens write for numbers, dates and names. Tests that touch files run inside a TempFolder, so
 * relative names resolve in a fresh empty folder.
 */
#include "common/toolbox/toolbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/printer.h"
#include "tests/common/temp_folder.h"

namespace qv {
namespace {

using testing::TempFolder;
using testing::write_host_file;

TEST(Toolbox, UpcaseChangesOnlyTheLettersAToZ) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc xyz", "ABC XYZ"},
      {"a1-b2.c3!{}`~@[", "A1-B2.C3!{}`~@["},       // digits and punctuation stay
      {"caf\x82 \x81" "ber \xa4", "CAF\x82 \x81" "BER \xa4"},  // code-page-437 accents stay
      {"", ""},
  };
  // Each pair is copied, because upcase_in_place changes the text it is given.
  for (auto [text, expected] : cases) {
    upcase_in_place(text);
    EXPECT_EQ(text, expected);
  }
}

TEST(Toolbox, UpperCaseOfSingleBytesAndRuns) {
  // The high-bit bytes 0xE1 and 0xFA stay unchanged, so upper_case has to test the whole byte, not
  // its low seven bits.
  const std::pair<char, char> bytes[] = {
      {'a', 'A'}, {'z', 'Z'}, {'m', 'M'},
      {'`', '`'}, {'{', '{'},            // the neighbours of a-z
      {'A', 'A'}, {'Z', 'Z'}, {'@', '@'}, {'[', '['},
      {'\xE1', '\xE1'}, {'\xFA', '\xFA'},  // a and z with the high bit set
      {'\0', '\0'}, {'\xFF', '\xFF'},
  };
  for (auto [byte, upper] : bytes) {
    EXPECT_EQ(upper_case(byte), upper) << static_cast<int>(static_cast<unsigned char>(byte));
  }
  std::string record = "abc def";
  // Only the four bytes from index 1 change: "bc d" becomes "BC D", and the 'a' and the 'f'
  // outside the run stay lower case.
  upcase_bytes(record.data() + 1, 4);  // only the run given
  EXPECT_EQ(record, "aBC Def");
  const std::string typed = "cust.qv";
  EXPECT_EQ(upper_cased(typed), "CUST.QV");
  EXPECT_EQ(typed, "cust.qv");
}

TEST(Toolbox, ReplaceCharTurnsEveryMatchingByte) {
  struct Case {
    std::string text;
    int from, to;
    std::string expected;
  };
  // from and to are ints. A from of 300 matches no byte, and a to of 0x141 puts its low byte 0x41,
  // which is 'A'.
  const Case cases[] = {
      {"#R#ENTER#", '#', 27, "\x1bR\x1b" "ENTER\x1b"},  // a custom menu script
      {"a\xb0" "b\xb0", 176, ' ', "a b "},                // bytes above 127 compare as codes
      {"abc", 'x', 'y', "abc"},
      {"abc", 300, 'y', "abc"},                          // no byte has that code
      {"aaa", 'a', 0x141, "AAA"},                        // only the low byte is put
  };
  for (Case c : cases) {
    replace_char_in_place(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(Toolbox, XorTwiceGivesTheTextBack) {
  // The length 11 is given so the NUL and the bytes after it stay in the string.
  const std::string original = std::string("PASSWORD\0\xff\x80", 11);
  for (int key : {255, 0, 1, 0x1ff, -1}) {
    std::string text = original;
    xor_in_place(text, key);
    // A key whose low byte is 0, such as key 0, leaves the text as it is, so the check that the
    // text changed is skipped for it.
    if ((key & 0xFF) != 0) {
      EXPECT_NE(text, original) << key;
    }
    xor_in_place(text, key);
    EXPECT_EQ(text, original) << key;
  }
  std::string blank = "  ";
  xor_in_place(blank, 255);
  EXPECT_EQ(blank, "\xdf\xdf");  // 32 XOR 255 = 223
}

TEST(Toolbox, DeleteCharKeepsTheLength) {
  struct Case {
    std::string text;
    int position;
    std::string expected;
  };
  // Positions are 1-based. The character is removed and a blank is added at the end, so "abcd" at
  // 2 becomes "acd ". Positions outside 1 to the length leave the text unchanged.
  const Case cases[] = {
      {"abcd", 1, "bcd "}, {"abcd", 2, "acd "}, {"abcd", 4, "abc "},
      {"abcd", 0, "abcd"}, {"abcd", 5, "abcd"}, {"abcd", -3, "abcd"}, {"", 1, ""},
  };
  for (Case c : cases) {
    delete_char_at(c.text, c.position);
    EXPECT_EQ(c.text, c.expected) << c.position;
  }
}

TEST(Toolbox, NthFieldFindsPiecesBetweenDelimiters) {
  struct Case {
    std::string text, delimiter;
    int n;
    int start, length;
  };
  // start is 1-based, and a piece past the last gives 0, 0. An empty piece still has a start: "27
  // 64" piece 2 starts at 4 with length 0.
  const Case cases[] = {
      {"27 64", " ", 1, 1, 2},
      {"27 64", " ", 2, 4, 2},
      {"27 64", " ", 3, 0, 0},      // beyond the last
      {"27  64", " ", 2, 4, 0},     // between adjacent delimiters
      {"27  64", " ", 3, 5, 2},
      {"27 ", " ", 2, 4, 0},        // after a delimiter at the end
      {"a,b;c", ",;", 2, 3, 3},     // only the first delimiter character counts
      {"", " ", 1, 1, 0},
      {"abc", " ", 0, 0, 0},
      {"abc", " ", -1, 0, 0},
      {"a b", "", 1, 1, 3},         // no delimiter: one piece
  };
  for (const Case& c : cases) {
    FieldSpan span = nth_field(c.text, c.delimiter, c.n);
    EXPECT_EQ(span.start, c.start) << c.text << " #" << c.n;
    EXPECT_EQ(span.length, c.length) << c.text << " #" << c.n;
  }
  // nth_field_text returns the piece itself, and "" past the last piece.
  EXPECT_EQ(nth_field_text("27 40 115", " ", 3), "115");
  EXPECT_EQ(nth_field_text("27 40 115", " ", 4), "");
}

TEST(Toolbox, FileServicesUseDosNames) {
  TempFolder temp;
  std::filesystem::create_directory("Data");
  for (const char* name : {"Data/CUST.QV", "Data/cust1.qv", "Data/CUSTX", "Data/a_very_long_name.qv"}) {
    write_host_file(name, "x");
  }
  // Drive letter, case and backslashes are all mapped onto the host folder Data.
  EXPECT_TRUE(file_exists("c:data\\cust.qv"));
  EXPECT_TRUE(file_exists(std::string("DATA\\CUST.QV\0\0\0", 15)));  // cut at character 0
  EXPECT_FALSE(file_exists("DATA"));
  EXPECT_FALSE(file_exists("DATA\\NONE.QV"));
  EXPECT_FALSE(file_exists(""));

  EXPECT_EQ(count_files("DATA\\*.QV"), 3);
  EXPECT_EQ(count_files("data/cust?"), 1);
  EXPECT_EQ(count_files("NOPE\\*.*"), 0);
  std::vector<std::string> names = read_file_names("data\\*.qv");
  std::sort(names.begin(), names.end());
  // 8.3 names are padded to 12 characters ("CUST.QV" gets five blanks), while a host name that
  // does not fit 8.3 is listed as it is.
  EXPECT_EQ(names, (std::vector<std::string>{"CUST.QV     ", "a_very_long_name.qv",
                                             "cust1.qv    "}));
  // After the sort, names[2] is "cust1.qv    ", so a name with its trailing padding still opens.
  EXPECT_TRUE(file_exists("DATA\\" + names[2]));  // a listed name opens with its padding

  struct RenameCase {
    std::string from, to;
    bool done;
  };
  // The limit shows in the two long targets. "DATA\\" plus 60 characters is 65 and fails, while 5
  // + 8 + 1 + 50 = 64 succeeds. An empty target and an existing one also fail.
  const RenameCase renames[] = {
      {"DATA\\CUSTX", "", false},
      {"DATA\\CUSTX", "DATA\\" + std::string(60, 'N'), false},  // 65 characters
      {"DATA\\CUSTX", "DATA\\CUST.QV", false},                  // would overwrite
      {"DATA\\CUSTX", "DATA\\" + std::string(8, 'N') + "." + std::string(50, 'E'), true},  // 64
  };
  for (const RenameCase& r : renames) {
    EXPECT_EQ(rename_file(r.from, r.to), r.done) << r.to;
  }
  EXPECT_EQ(count_files("DATA\\CUSTX"), 0);

  // Names match without regard to case, so "CUST1.QV" deletes the file written as cust1.qv.
  EXPECT_TRUE(delete_file("data\\CUST1.QV"));
  EXPECT_FALSE(delete_file("data\\CUST1.QV"));  // already gone: reported, not thrown
  EXPECT_EQ(count_files("DATA\\*.QV"), 2);
}

TEST(Toolbox, PrinterReadyOnlyForLpt1WithAWritableDestination) {
  TempFolder temp;
  std::filesystem::create_directory("folder");
  // The old value is saved so that the end of the test can restore or unset QV_PRINTER for later
  // tests.
  const char* previous = std::getenv("QV_PRINTER");
  const std::string saved = previous ? previous : "";

  ::setenv("QV_PRINTER", (temp.path / "OUT.PRN").c_str(), 1);
  // Only printer 1 is ready when QV_PRINTER names a path that can be written. Printers 0 and 2
  // never are.
  EXPECT_TRUE(printer_ready(1));
  EXPECT_FALSE(printer_ready(2));
  EXPECT_FALSE(printer_ready(0));
  ::setenv("QV_PRINTER", (temp.path / "folder").c_str(), 1);  // switched off
  EXPECT_FALSE(printer_ready(1));

  if (previous) {
    ::setenv("QV_PRINTER", saved.c_str(), 1);
  } else {
    ::unsetenv("QV_PRINTER");
  }
}

// The three readers of the number a text begins with, side by side: they differ only in the
// blanks they pass over and in the exponent.
TEST(Toolbox, LeadingNumbersOfTexts) {
  struct Case {
    std::string text;
    double decimal;        // leading_decimal
    double with_exponent;  // leading_decimal_with_exponent
    double to_blank;       // leading_decimal_to_blank
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"   12.50", 12.5, 12.5, 12.5},
      {"  42   ", 42, 42, 42},        // blanks after the number
      {"123456789012.345", 123456789012.345, 123456789012.345, 123456789012.345},
      {"1234567890123456", 1234567890123456.0, 1234567890123456.0, 1234567890123456.0},
      {"-3", -3, -3, -3},
      {"+7", 7, 7, 7},
      {".5", 0.5, 0.5, 0.5},
      {"-.25", -0.25, -0.25, -0.25},
      {"12ABC", 12, 12, 12},
      {"1.2.3", 1.2, 1.2, 1.2},
      {"3-4", 3, 3, 3},
      {"ABC", 0, 0, 0},
      {"", 0, 0, 0},
      {"        ", 0, 0, 0},
      {"  -", 0, 0, 0},
      {"1 000", 1000, 1000, 1},   // blanks inside the number
      {"- 1 2", -12, -12, 0},
      {"1.5E3", 1.5, 1500, 1.5},  // the exponent
      {"2e-1", 2, 0.2, 2},
      {"2.5E+1", 2.5, 25, 2.5},
      {"1 E 2", 1, 100, 1},
      {"1E", 1, 1, 1},            // an exponent without digits is no exponent
      {"1E999", 1, inf, 1},       // too large and too small for a double
      {"-1E999", -1, -inf, -1},
      {"1E-999", 1, 0, 1},
  };
  // Each text goes through all three readers, so a single row shows where they differ.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(leading_decimal(c.text), c.decimal) << c.text;
    EXPECT_DOUBLE_EQ(leading_decimal_with_exponent(c.text), c.with_exponent) << c.text;
    EXPECT_DOUBLE_EQ(leading_decimal_to_blank(c.text), c.to_blank) << c.text;
  }
}

TEST(Toolbox, EntriesRoundToWholeNumbers) {
  // 999999999.4 still rounds to its whole value, while 1e9 in either sign gives 0.
  const std::pair<double, int> cases[] = {
      {2.5, 2},  {3.5, 4},   {-2.5, -2},  {2.49, 2}, {-0.4, 0},  // a half to the even neighbour
      {999999999.4, 999999999}, {1e9, 0}, {-1e9, 0},          // beyond an entry: 0
      {std::numeric_limits<double>::infinity(), 0}, {std::nan(""), 0},
  };
  for (auto [value, whole] : cases) EXPECT_EQ(rounded_to_whole(value), whole) << value;
}

TEST(Toolbox, WholeInt16TakesOnlyATextThatIsOne) {
  // Only the whole text is accepted, with an optional sign, digits only and within -32768 to
  // 32767. Blanks, a decimal point or an exponent give no value.
  const std::pair<std::string, std::optional<std::int16_t>> cases[] = {
      {"0", 0},          {"+12", 12},       {"007", 7},
      {"32767", 32767},  {"-32768", -32768},
      {"32768", {}},     {"-32769", {}},    {"99999999999999999999", {}},
      {"", {}},          {"-", {}},         {" 5", {}},  {"5 ", {}},
      {"1 2", {}},       {"1.0", {}},       {"1E2", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(whole_int16(text), value) << text;
}

TEST(Toolbox, NumbersAndDatesAsTheScreensWriteThem) {
  // Non-negative numbers get a blank where the sign would go, so " 7" and "-7" are the same width.
  const std::pair<long, std::string> numbers[] = {
      {0, " 0"}, {7, " 7"}, {32767, " 32767"}, {-7, "-7"},
  };
  for (const auto& [number, text] : numbers) EXPECT_EQ(number_with_leading_blank(number), text);
  EXPECT_EQ(yes_no(true), "Y");
  EXPECT_EQ(yes_no(false), "N");

  struct DateCase {
    LocalTime day;
    std::string long_form, short_form;
  };
  const DateCase dates[] = {
      {{.year = 2024, .month = 3, .day = 5}, "03-05-2024", "03-05-24"},
      {{.year = 1999, .month = 12, .day = 31}, "12-31-1999", "12-31-99"},
      {{.year = 5, .month = 1, .day = 2}, "01-02-0005", "01-02-05"},
  };
  for (const DateCase& d : dates) {
    const DateTexts texts = date_texts(d.day);
    EXPECT_EQ(texts.long_form, d.long_form);
    EXPECT_EQ(texts.short_form, d.short_form);
  }
}

TEST(Toolbox, NamesStoredLastNameFirstAreTurnedRound) {
  struct NameCase {
    std::string stored;
    std::string printed;
  };
  // A name turns round only where ", " is present. The part after it, with trailing blanks
  // dropped, comes first, then a blank, then the part before it. Names left unturned keep their
  // trailing blanks.
  const NameCase names[] = {
      {"Smith, John         ", "John Smith"},
      {"John Smith          ", "John Smith          "},
      {"Smith,John          ", "Smith,John          "},
      {"van Dam, Anna Maria ", "Anna Maria van Dam"},
      {"Smith,              ", " Smith"},  // ", " is there before the blanks go
      {"Smith,", "Smith,"},
  };
  for (const NameCase& c : names) EXPECT_EQ(first_name_first(c.stored), c.printed) << c.stored;
}

TEST(Toolbox, FixedWidthTexts) {
  // padded cuts the text to the width or fills it out, by default with blanks and otherwise with
  // the given character, here NUL.
  EXPECT_EQ(padded("abc", 5), "abc  ");
  EXPECT_EQ(padded("abcdef", 3), "abc");
  EXPECT_EQ(padded("\x1b", 3, '\0'), std::string("\x1b\0\0", 3));
  EXPECT_EQ(without_trailing_blanks("C:\\DATA   "), "C:\\DATA");
  EXPECT_EQ(without_trailing_blanks("   "), "");
  EXPECT_EQ(without_trailing_blanks(" a b "), " a b");
}

}  // namespace
}  // namespace qv
