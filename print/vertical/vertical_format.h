// Vertical format: every record as a block of lines, one line per field ("name:  value", the
// names padded to the longest), the Note field wrapped into lines of 50 characters and a line
// with the record number. A block is never split across pages.
//
// | Block line          | Printed                                                       |
// |---------------------|---------------------------------------------------------------|
// | one per field       | name, blanks to the longest name, ":  ", the value (invisible |
// | (but the Note)      | fields one blank; dates mm-dd-yy or mm-dd-yyyy; else stored)  |
// | note_lines lines    | the Note field wrapped at blanks, 50 characters each          |
// | record line         | "#", the record number after a blank, the deletion flag       |
// | blank line          | one blank                                                     |
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/print_state.h"
#include "print/record_printers.h"

namespace qv {

inline constexpr int kNoteLineWidth = 50;

// The "Vertical format" command: the settings screen (pause between pages, page length), then
// the record selection and the print run. Esc returns to the Print menu.
void run_vertical_command(PrintState& state);

// A Note field's stored text (as long as the field) in `line_count` lines of exactly 50
// characters, broken at blanks; a word that does not fit in 51 positions leaves the lines from
// there on blank but the last, which shows the text from that word on. Text that does not fit
// is lost at the end of the last line.
std::vector<std::string> wrap_note(std::string_view text, int line_count);

// The record printer: the page rule, then the record's block.
void print_vertical_record(const PrintoutParts& parts, int record_number);
// End of a copy: the end of the page.
void end_vertical_copy(const PrintoutParts& parts);

}  // namespace qv
