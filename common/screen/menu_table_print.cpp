// The menu table of the print program.
#include "common/screen/menu_tables.h"

namespace qv {

namespace {

// Box, row, column, height, width, items, hot keys ("_" = Esc), box whose texts are shared.
const std::vector<MenuTableRow>& print_menu_rows() {
  static const std::vector<MenuTableRow> rows = {
      // print menu: no Esc item, Esc does nothing here
      {1, 10, 27, 11, 24,
       {"Report", "Labels", "Print defined report", "Vertical format", "Define a report",
        "Get directory", "Forms", "Send printer code", "Exit printer"},
       "RLPVDGFSE"},
      // record choice with statistics
      {2, 9, 9, 11, 25,
       {"1  search", "2  sort", "3  fast sort", "4  search + sort", "5  fast search + sort",
        "6  all records", "7  statistics", "Esc=exit"},
       "1234567_"},
      // record choice
      {3, 9, 9, 10, 25,
       {"1  search", "2  sort", "3  fast sort", "4  search + sort", "5  fast search + sort",
        "6  all records", "Esc=exit"},
       "123456_"},
      // search comparison; Esc (past the last item) goes back to the field pointer
      {4, 10, 57, 9, 20,
       {"Included in", "Less than", "Greater than", "Equal to", "Not equal", "Does not include"},
       "ILGEND_"},
      // search continuation
      {5, 15, 46, 6, 26,
       {"Done", "Next search item  AND", "Z=Next search item  OR", "Esc=cancel"}, "DNZ_"},
      {6, 15, 46, 6, 26, {"Done", "Next search item  AND", "Esc=cancel"}, "DN_"},
      {7, 15, 46, 6, 26, {"Done", "Z=Next search item  OR", "Esc=cancel"}, "DZ_"},
      {8, 15, 46, 6, 26, {"Done", "Esc=cancel"}, "D_"},
      // forms
      {9, 6, 23, 7, 18, {"Design", "Print", "Esc=cancel"}, "DP_"},
      // sort order, with and without cancel
      {10, 16, 20, 6, 18, {"Ascending", "Descending", "Esc=cancel"}, "AD_"},
      {11, 16, 20, 6, 18, {"Ascending", "Descending"}, "AD", 10},
      // confirmation
      {12, 10, 20, 6, 16, {"OK", "Esc=cancel"}, "O_"},
      // send printer code
      {13, 14, 46, 10, 23, {"1", "2", "3", "4", "5", "6", "Esc-exit"}, "123456_"},
      // print options
      {14, 6, 17, 10, 35,
       {"Go print", "Output to printer", "Print to disk file", "Skip deleted records",
        "Include deleted records", "Record number to start", "Number of copies", "Esc=cancel"},
       "GOPSIRN_"},
      // search method
      {15, 15, 23, 7, 34, {"Use a search filter", "Enter the search criteria", "Esc=cancel"},
       "UE_"},
  };
  return rows;
}

}  // namespace

MenuTable load_print_menu_table() { return build_menu_table(print_menu_rows()); }

}  // namespace qv
