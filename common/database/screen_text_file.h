// The screen text file (base name + "V"): the background text of the data-entry screen.
//
// A random-access file of one record of 1680 bytes: 21 lines of 80 characters. Line L (1 to 21)
// is characters (L - 1) * 80 + 1 to L * 80 and is shown on screen row L + 1, character c of
// the line in column c; the text covers rows 2 to 22. Field labels are not part of it.
//
// The file is written only when the text holds a character other than blank or NUL; the
// definition file's screen_text_flag (99 or 0) tells whether the database has screen text, so
// an older file left under the same name does not count when the flag is 0.
#pragma once

#include <string>

namespace qv {

inline constexpr int kScreenTextLines = 21;
inline constexpr int kScreenTextLineWidth = 80;
inline constexpr int kScreenTextLength = kScreenTextLines * kScreenTextLineWidth;  // 1680
inline constexpr int kScreenTextFirstRow = 2;  // row of line 1

// base name + "V".
std::string screen_text_file_name(const std::string& base_name);

// A new database's screen text: 1680 blanks.
std::string blank_screen_text();

// Writes the text (cut or blank-padded to 1680) as record 1 when it is not empty and returns
// true; an empty text writes nothing and returns false.
bool write_screen_text_file(const std::string& base_name, const std::string& screen_text);

// Record 1 of the file; 1680 blanks when there is no file. Bytes missing from a short file
// read as blanks. Other failures are the file layer's errors.
std::string read_screen_text_file(const std::string& base_name);

}  // namespace qv
