// Small routines both programs call from everywhere: in-place text changes, splitting a text
// into pieces, and the file and printer services. Texts are bytes (code page 437); positions
// are 1-based, as the screens and file formats count them.
//
// The file services take DOS names (drive prefix, "\" or "/", any letter case) and come from the
// platform's file layer, included here:
//   file_exists(name)            true when the file can be opened for reading; a folder is not
//                                a file; a name is taken up to a character 0
//   delete_file(name)            deletes; a failure is only reported by the bool, which the
//                                programs ignore
//   rename_file(old, new)        renames or moves within the file system; refuses a new name
//                                that is empty or longer than 64 characters, and never
//                                overwrites an existing file
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"

namespace qv {

// Upper case as both programs know it: letters a-z become A-Z; every other byte (accented
// letters included) stays. Written without a branch, so that a loop over a whole record
// upper-cases many bytes at once.
inline char upper_case(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return static_cast<char>(byte - ((static_cast<unsigned char>(byte - 'a') < 26) << 5));
}
// Every byte of a text, or of a run of bytes, through upper_case.
void upcase_in_place(std::string& text);
void upcase_bytes(char* bytes, std::size_t count);
std::string upper_cased(std::string text);
// Every byte equal to from_code becomes to_code's low byte; a from_code outside 0-255 matches
// nothing.
void replace_char_in_place(std::string& text, int from_code, int to_code);
// Every byte is XORed with the key's low byte (the password scrambling uses 255).
void xor_in_place(std::string& text, int key);
// Removes the character at the 1-based position, moves the rest left and adds a blank at the
// end, so the length stays. Position 0 or beyond the text does nothing.
void delete_char_at(std::string& text, int position);

// A piece of a text: 1-based start and length. A piece that does not exist has length 0 (and
// start 0); an empty piece between two delimiters has its real start and length 0.
struct FieldSpan {
  int start = 0;
  int length = 0;
};
// The n-th piece of the text between delimiter characters (only the delimiter text's first
// character counts; an empty delimiter makes the whole text piece 1).
FieldSpan nth_field(const std::string& text, const std::string& delimiter, int n);
// The text of that piece.
std::string nth_field_text(const std::string& text, const std::string& delimiter, int n);

// Number of files matching a DOS file-name pattern with wildcards ("*.QV", "C:\DATA\CUST?"),
// 0 when none.
int count_files(const std::string& pattern);
// The matching file names in directory order, each left-justified and blank-padded to 12
// characters (a longer host name is kept whole).
std::vector<std::string> read_file_names(const std::string& pattern);

// True when printer port (1 = LPT1) can take output. Only LPT1 exists; it is the destination
// named by QV_PRINTER (platform/printer.h).
bool printer_ready(int port);

// Texts in fixed-width fields: the text cut or padded with the pad byte to width, and a text
// without its trailing blanks.
std::string padded(const std::string& text, std::size_t width, char pad = ' ');
std::string without_trailing_blanks(const std::string& text);
// A name stored as last name, ", ", first name, as labels and forms print it: when the value
// holds ", " its trailing blanks go and the text after ", " comes first, then a blank, then
// the text before ("Smith, John  " prints "John Smith", "Smith,  " prints " Smith"); any
// other value as stored.
std::string first_name_first(std::string_view stored);
// A number as the screens and printouts usually write it: a blank (or "-") before the digits.
std::string number_with_leading_blank(long number);
// "Y" or "N".
std::string yes_no(bool value);
// A day as the programs write dates: MM-DD-YYYY and MM-DD-YY.
struct DateTexts {
  std::string long_form;
  std::string short_form;
};
DateTexts date_texts(const LocalTime& day);

// Numbers in texts. The number a text begins with is an optional sign, then digits with at most
// one decimal point; reading stops at the first other character, and a text that does not
// begin with a number reads as 0. The readers differ in the blanks they pass over and in the
// exponent:
//   leading_decimal                blanks anywhere are passed over ("- 1 2" is -12): stored
//                                  Numeric values and the print program's number entries
//   leading_decimal_with_exponent  as leading_decimal, then an optional exponent ("E", a sign,
//                                  digits: "1.5E3" is 1500); too large is an infinity, too
//                                  small 0: the search's comparisons, totals, filter files,
//                                  the export's delimiter code
//   leading_decimal_to_blank       blanks only before the number; a blank ends it ("1 2" is
//                                  1): the field form's length and places
double leading_decimal(std::string_view text);
double leading_decimal_with_exponent(std::string_view text);
double leading_decimal_to_blank(std::string_view text);
// A number as an entry takes it: to the nearest whole number, a half to the even neighbour;
// 0 for a billion or more either way (and for no number at all), which no entry can hold.
int rounded_to_whole(double value);
// A text that is nothing but a whole number from -32768 to 32767 (an optional sign and
// digits); nothing for any other text (empty, a blank, a point, out of range).
std::optional<std::int16_t> whole_int16(std::string_view text);

}  // namespace qv
