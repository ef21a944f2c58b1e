// Reading the text sources of an import: lines, list-input values and fixed-length records from
// a file read front to back through a buffer.
//
// A source can come from anywhere, so nothing it holds decides how much memory is used: a line
// or value is kept only up to a limit (what the destination's field can use) and the rest of
// it is read and passed over. A line of 200 MB without a line end costs a buffer of 64 KB.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/text_charset.h"

namespace qv {

// A source file read in order. A source in UTF-8 is read as its code page 437 text, so that the
// formats' widths count characters.
struct SourceFile {
  File file;
  std::uint64_t file_offset = 0;  // the next byte of the file to read
  bool from_utf8 = false;
  Utf8Decoder decoder;
  std::string raw;                // a piece of the file before its conversion
  std::string buffer;             // its first `filled` bytes: the text still to be taken
  std::size_t filled = 0;
  std::size_t position = 0;       // next byte in buffer
};

// Opens an existing file for reading (QvError 53 when it is missing). Unless QV_CHARSET asks
// for code page 437, a file that is valid UTF-8 and not plain ASCII is converted as it is read;
// any other file is taken as the code page 437 bytes it holds.
SourceFile open_source_file(const std::string& file_name);

// Characters of a UTF-8 source that code page 437 does not have: each was read as "?".
long long unmapped_characters(const SourceFile& source);

// True when every byte has been read.
bool at_end(SourceFile& source);

// The next line without its line end (CR LF, LF or a lone CR) into `line`, at most `limit` of
// its bytes: the rest of a longer line is passed over. A last line without a line end counts
// as a line.
void read_line(SourceFile& source, std::string& line, std::size_t limit);

// The next value of list input into `value`, at most `limit` of its bytes (the rest is passed
// over): blanks before it are skipped; a value beginning with a double quote runs to the next
// double quote (commas and line ends inside it belong to it; two double quotes in a row stand
// for one), and what follows the closing quote up to the separator is ignored; any other value runs to the next comma or line end and
// loses its trailing blanks. The comma or line end after the value is taken with it.
void read_list_value(SourceFile& source, std::string& value, std::size_t limit);

// The next `length` bytes; fewer when the file ends first. `length` is the caller's bound.
std::string read_bytes(SourceFile& source, std::size_t length);

// Passes over the next `count` bytes; returns how many there were (fewer at the file's end).
std::uint64_t skip_bytes(SourceFile& source, std::uint64_t count);

// The length of the file's first line without its line end, counted without keeping it;
// QvError 62 for an empty file.
std::uint64_t first_line_length(const std::string& file_name);

}  // namespace qv
