// What the print run hands the printing of a record: the parts of the state a printout is made
// from.
#pragma once

#include "print/print_state.h"

namespace qv {

// What the run hands a record printer: the parts of the state a printout is made from. The
// record to print is in data.record.
struct PrintoutParts {
  UiState& ui;                     // the write-error dialogue and the pause between pages
  const ConfigRecord& config;      // form feeds, rule characters, the page-number column
  const PrintoutTexts& texts;      // the page-number format and today's date
  const LoadedDatabase& database;  // the definition, the Note field
  const PrintJob& job;
  PrintStatistics& statistics;
  PrintOutput& output;
  const DataFile& data;
};

// A line of the printout to the output's channel.
inline void print_line(const PrintoutParts& parts, std::string_view text) {
  print_line(parts.ui, parts.output.channel, text);
}

}  // namespace qv
