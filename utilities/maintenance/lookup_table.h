// "Lookup table": the package-wide LOOKUP.TBL (common/config/lookup_table_file.h) edited on
// pages of 20 entries, printed whole with F2, and saved sorted by input item.
#pragma once

#include <string>
#include <vector>

#include "common/config/lookup_table_file.h"

namespace qv {

struct ProgramState;

// The printout of the 200 entries (empty ones included): a heading, a rule of 70 "-", one
// line per entry (number in 3 columns, 6 blanks, the input item filled to 20 with blanks, the
// lookup item), each ended by CR LF; a form feed after them for a laser printer.
std::string lookup_table_printout(const std::vector<LookupEntry>& entries, bool laser_printer);

// The main-menu command; ends with a restart.
void lookup_table(ProgramState& state);

}  // namespace qv
