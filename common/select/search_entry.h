// The interactive search dialog of both programs and the print program's search filters.
//
// Boxes used (menu table of the running program):
//   utilities: 6 "Search type", 12-15 continuation (Done / AND / OR / Esc=cancel)
//   print:     4 "Search type", 5-8 continuation, 15 "Use a search filter" / "Enter the
//              search criteria" / "Esc=cancel"
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/database/definition_file.h"
#include "common/screen/ui_state.h"
#include "common/select/search_criteria.h"

namespace qv {

enum class SearchOutcome { kDone, kCancelled };

// Draws the running program's two-column list of the 36 field slots (show_field_columns in
// the look the program gives it); the dialog points on it and shows the chosen name in inverse
// video at its place.
using FieldListPainter = std::function<void(UiState& ui, const DatabaseDefinition& definition)>;

// The dialog that builds the criteria: point at a field, choose the search type, type the
// value, then Done, the next AND item or the next OR level. Starts from cleared criteria; Esc at
// the field pointer clears them and cancels.
SearchOutcome enter_criteria(UiState& ui, const DatabaseDefinition& definition,
                             SearchCriteria& criteria, const FieldListPainter& show_field_list);

// ---- Search filter files (print program) ----

// The filter file of a database: base name + ".FLT" when it exists, else QORVALEX.FLT in the
// current folder when that exists, else "".
std::string find_search_filter_file(const std::string& base_name);
// Line 1 of a filter file: 1 offers the choice between a filter and typed criteria first.
int read_filter_offer_mode(const std::string& filter_file);

// A filter file's lines: offer mode, N, N names, then the bodies each ended by "ENDFILTER".
struct SearchFilterFile {
  int offer_mode = 0;
  std::vector<std::string> names;   // as written; the list shows the first 25 characters
  std::vector<std::string> bodies;  // every line after the names
};
// Read without checks: a missing count or fewer names than announced give fewer names.
SearchFilterFile parse_search_filter_file(const std::string& bytes);

// Loads filter number `chosen` (1 to the number of names) into the criteria and prepares its
// values as the dialog does. A body that ends before "ENDFILTER" ends at the end of the file; a
// field number outside 1 to field_count, a comparison outside 1 to 6, or an item cut short by
// the end of the body makes an empty slot; criteria after slot 40 are ignored.
void load_search_filter(const SearchFilterFile& file, int chosen,
                        const DatabaseDefinition& definition, SearchCriteria& criteria);

// Shows the filter names in a pick list and loads the chosen filter; Esc in the list goes on
// with enter_criteria, whose outcome is returned.
SearchOutcome choose_filter(UiState& ui, const std::string& filter_file,
                            const DatabaseDefinition& definition, SearchCriteria& criteria,
                            const FieldListPainter& show_field_list);

// Where the print program asks for a search.
enum class SearchRequestFrom { kSelectionMenu, kReportDefinition };

// Without a filter file: enter_criteria. With one: from the record-selection menu an offer
// mode of 1 shows box 15 first and any other goes straight to choose_filter; from the
// report-definition dialog box 15 is always shown. "Esc=cancel" cancels.
SearchOutcome ask_for_search(UiState& ui, const std::string& filter_file, int offer_mode,
                             SearchRequestFrom from, const DatabaseDefinition& definition,
                             SearchCriteria& criteria, const FieldListPainter& show_field_list);

}  // namespace qv
