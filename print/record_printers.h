// The record printers: what the print run calls to put records on paper, one row per printing
// command. The run chooses the records, their order and the copies; the record printer of the
// command decides what a record looks like on the page and what ends a copy. A new layout
// (labels, vertical format, forms) is a new row of the table in record_printers.cpp; counters
// that start afresh with every copy (as a row of labels does) belong in PageCounters, which
// the run resets before each copy.
//
// | Entry         | Called                                                | Column report       |
// |---------------|-------------------------------------------------------|---------------------|
// | lay_out_job   | once before the first copy (nullptr: nothing to do)   | lay_out_report      |
// | print_record  | for every record printed, after the counter and sums  | print_report_record |
// | print_summary | after the last record of a copy, when statistics are  | print_summary       |
// |               | on and a record was printed (nullptr: no statistics)  |                     |
// | end_copy      | at the end of every copy: the closing block and the   | print_report_end    |
// |               | page end                                              |                     |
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

using JobLayout = void (*)(PrintJob& job, const LoadedDatabase& database,
                           const PrintStatistics& statistics);
using RecordPrint = void (*)(const PrintoutParts& parts, int record_number);
using CopyMaterial = void (*)(const PrintoutParts& parts);

struct RecordPrinter {
  JobLayout lay_out_job = nullptr;
  RecordPrint print_record = nullptr;
  CopyMaterial print_summary = nullptr;
  CopyMaterial end_copy = nullptr;
};

// The record printer of a printing command. A command without one is error 5 (illegal
// function call): only printing commands reach the run.
const RecordPrinter& record_printer_of(PrintCommand command);

}  // namespace qv
