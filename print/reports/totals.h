// Statistics of a column report: grand totals, running totals and averages of chosen numeric
// print fields, and in a sorted report subtotals whenever the subtotal field changes, with the
// repeated key values blanked out (an indented first column) and a new page after each group.
//
// A totalled field's column is widened by D = record_number_digits positions; its sums are
// printed with D digit positions in front of the field's own picture, L + D characters wide.
//
// Subtotal block, total block and averages line share one layout: the left margin, then per
// print field a cell, the blanks up to a longer name, the column spacing unless it is the last
// column, and for a running total (not in the last column) L + D + spacing blanks:
//
// | Line          | Totalled field (TOTAL set)                  | Other field                   |
// |---------------|---------------------------------------------|-------------------------------|
// | rule line     | L + D rule characters                       | L blanks                      |
// | values line   | the sum (then set to 0)                     | L blanks                      |
// | averages line | flags 3, 7: the average; 2, 6: L + D blanks | flags 1: the average, L wide; |
// |               |                                             | flags 0: L blanks             |
//
// Each line ends with a single blank.
#pragma once

#include <string>
#include <string_view>

#include "print/print_state.h"
#include "print/record_printers.h"

namespace qv {

// Total flags all 0, the job's grouping options back to none, statistics off.
void clear_statistics(PrintStatistics& statistics);

// The total-field screen: phases Total, running total and Average on the field list, then the
// confirmation with the test printout (the job's columns laid out with the totals). True when
// accepted; false when cancelled, after which the caller switches the statistics off.
bool select_total_fields(UiState& ui, PrintStatistics& statistics, PrintJob& job,
                         const LoadedDatabase& database, const ConfigRecord& config);

// The subtotal dialog of a sorted report: print subtotals, their key field, an indented first
// column, a new page after subtotals. True when accepted (the options then take effect).
bool edit_subtotal_options(UiState& ui, PrintStatistics& statistics, const PrintJob& job,
                           const DatabaseDefinition& definition);

// Before the first record of a run: the subtotal field's value of "the record before" is
// blanks.
void blank_previous_key(PrintStatistics& statistics, const RecordLayout& layout);

// Called for every printed record when statistics are on, after the record counter was
// increased and before the record line: the subtotal block when the record starts a new group,
// then its numeric values added to the sums.
void accumulate_record(const PrintoutParts& parts);

// After the last record of a copy: the last group's subtotal block, the grand totals and the
// averages.
void print_summary(const PrintoutParts& parts);

// For the record line: whether the first column of this record is printed as blanks (its key
// repeats the previous record's).
bool first_column_blanked(const PrintStatistics& statistics, const PrintJob& job,
                          const DataFile& data);
// The subtotal field's value in the record buffer ("" without a subtotal field).
std::string_view subtotal_key_of_record(const PrintStatistics& statistics, const DataFile& data);

// Whether any field has one of the flags.
bool any_field_has(const PrintStatistics& statistics, int flag);
// A field whose definition has a numeric picture (only those are totalled or averaged).
bool has_numeric_picture(const DatabaseDefinition& definition, int field);

}  // namespace qv
