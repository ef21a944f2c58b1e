// LOOKUP.TBL: the package-wide lookup table in the current folder, up to 200 pairs of an input
// item (a short code, upper-cased) and a lookup item (its text). The data-entry program uses
// it; the utilities program's "Lookup table" edits, prints and saves it.
//
// A text file of lines ended by CR LF (readers accept LF too):
//
// | Line(s)         | Content                                                            |
// |-----------------|--------------------------------------------------------------------|
// | 1               | the number n of entries, a blank (the sign's place) and the digits |
// | 2 to n + 1      | the input items of entries 1 to n                                  |
// | n + 2 to 2n + 1 | the lookup items of entries 1 to n, in the same order              |
//
// Lines are taken whole, blanks included. The entries are stored in ascending byte order of
// their input items, and only entries with an input item are stored.
//
// A damaged file never fails to read: a count that is not a whole number, or is negative, is
// an empty table; a count above 200 gives the first 200 entries, each input item still paired
// with the lookup item at its position (line n + 1 + k for entry k); lines missing at the end
// are empty items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr char kLookupTableFileName[] = "LOOKUP.TBL";
inline constexpr int kLookupEntryCount = 200;  // entries the table holds
inline constexpr int kInputItemWidth = 12;
inline constexpr int kLookupItemWidth = 24;

struct LookupEntry {
  std::string input_item;   // "" = a free entry
  std::string lookup_item;

  bool operator==(const LookupEntry&) const = default;
};

// The entries of a file's bytes, at most 200, in file order.
std::vector<LookupEntry> parse_lookup_table(std::string_view bytes);
// The file's bytes for the entries as they are given.
std::string format_lookup_table(const std::vector<LookupEntry>& entries);
// What a save keeps: the entries with an input item, in ascending byte order of it (equal
// input items keep their order).
std::vector<LookupEntry> entries_to_save(const std::vector<LookupEntry>& entries);

// LOOKUP.TBL read: no entries when there is no file; errors of the file layer otherwise.
std::vector<LookupEntry> read_lookup_table();
// LOOKUP.TBL written with entries_to_save(entries), through a temporary file, so that a
// failure leaves the old one.
void write_lookup_table(const std::vector<LookupEntry>& entries);

}  // namespace qv
