// The menu table of the utilities program.
#include "common/screen/menu_tables.h"

namespace qv {

namespace {

// Box, row, column, height, width, items, hot keys ("_" = Esc), box whose texts are shared.
const std::vector<MenuTableRow>& utilities_menu_rows() {
  static const std::vector<MenuTableRow> rows = {
      // main menu
      {1, 6, 25, 13, 29,
       {"Setup a new data file", "Check file for duplicates", "Reorganize a data file",
        "Export file", "Lookup table", "Import file", "Defaults", "Use existing format",
        "File recover", "Password protect", "Esc=exit utilities"},
       "SCRELIDUFP_"},
      // duplicate check
      {2, 5, 17, 7, 20, {"Flag records", "Print duplicates", "Deletion report", "Esc-exit"},
       "FPD_"},
      // Defaults
      {3, 2, 6, 14, 18,
       {"Macros", "Safeguard", "View commands", "Help colors", "Printer", "Color", "Background",
        "Time", "Drive/path", "New password", "Esc-exit"},
       "MSVHPCBTDN_"},
      // export format
      {4, 7, 24, 11, 33,
       {"1  User defined delimiter", "2  Professional Write merge", "3  Fixed length",
        "4  Peachtext", "5  Comma delimited", "6  Word Perfect merge", "7  Text editor",
        "8  Microsoft Word merge", "Esc-exit"},
       "12345678_"},
      // export record choice
      {5, 4, 9, 7, 22, {"Order", "All", "Search", "Esc=cancel"}, "OAS_"},
      // search comparison; Esc (past the last item) goes back to the field pointer
      {6, 10, 57, 9, 20,
       {"Included in", "Less than", "Greater than", "Equal to", "Not equal", "Does not include"},
       "ILGEND_"},
      // password protect window
      {7, 6, 16, 14, 50, {}, "0"},
      // page number dialogs
      {8, 11, 21, 5, 42, {}, "0"},
      // prompt positions: "Save changes? ", reorganize, unused
      {9, 25, 18, 0, 0, {"Yes", "No"}, "YN"},
      {10, 24, 19, 0, 0, {"Yes", "No"}, "YN", 9},
      {11, 23, 38, 0, 0, {"Yes", "No"}, "YN", 9},
      // search continuation
      {12, 15, 46, 6, 26,
       {"Done", "Next search item  AND", "Z=Next search item  OR", "Esc=cancel"}, "DNZ_"},
      {13, 15, 46, 6, 26, {"Done", "Next search item  AND", "Esc=cancel"}, "DN_"},
      {14, 15, 46, 6, 26, {"Done", "Z=Next search item  OR", "Esc=cancel"}, "DZ_"},
      {15, 15, 46, 6, 26, {"Done", "Esc=cancel"}, "D_"},
      // prompt position (file setup)
      {16, 25, 24, 0, 0, {"Yes", "No"}, "YN", 9},
      // colour settings
      {17, 4, 10, 16, 29,
       {"Normal text", "Normal background", "Menu text", "Menu background", "Menu border",
        "Menu title", "Time", "Screen field names", "Screen text", "Screen data",
        "Tabular data", "Note", "Preview", "Esc=exit"},
       "NNMMMMTSSSTNP_"},
      // not used
      {18, 22, 31, 3, 30, {"Yes", "No"}, "YN", 9},
      // printer defaults
      {19, 10, 8, 7, 18, {"Page numbers", "Setup code", "Laser printer", "Reports", "Esc=cancel"},
       "PSLR_"},
      // reorganize (new layout)
      {20, 9, 26, 9, 26,
       {"Field definitions", "Calculated fields", "Build screen", "Print file definitions",
        "Save file", "Lookup", "Esc-exit"},
       "FCBPSL_"},
      // file setup
      {21, 9, 27, 14, 26,
       {"Field definitions", "Calculated fields", "Mailing labels design", "Build screen",
        "Data keys", "Print file definitions", "Save file", "Lookup", "Validate",
        "Tabular screen", "Rename file", "Esc-exit"},
       "FCMBDPSLVTR_"},
      // build screen
      {22, 16, 50, 8, 16,
       {"Add field", "Delete field", "Insert line", "Remove line", "Text entry", "Esc-exit"},
       "ADIRT_"},
      // prompt position (file setup)
      {23, 15, 20, 0, 0, {"Yes", "No"}, "YN", 9},
      // prompt position (password protect)
      {24, 24, 10, 0, 0, {"  OK  ", "Esc=cancel"}, "YN"},
      // file setup frame, label design frames
      {25, 1, 18, 23, 35, {}, "0"},
      {26, 2, 1, 20, 30, {}, "0"},
      {27, 11, 32, 11, 49, {}, "0"},
      {28, 2, 32, 8, 49, {}, "0"},
      // tabular screen
      {29, 10, 57, 9, 20, {"Add", "Delete", "Header", "Switch", "List", "Esc-exit"}, "ADHSL_"},
      // import format; "Qorvale" is the system's own data-file format. Esc lies past the
      // last item: it is returned without a bar.
      {30, 4, 29, 8, 24, {"Peachtext", "Fixed length", "Comma delimited", "Text editor", "Qorvale"},
       "PFCTQ_"},
      // drive/path; also the colour preview sample
      {31, 11, 21, 6, 23, {"Data files", "Import/export files", "Temporary files", "Esc-exit"},
       "DIT_"},
      // file setup
      {32, 13, 23, 7, 18, {"Define", "List", "Esc-exit"}, "DL_"},
      // yes/no setting dialog (its items are not drawn)
      {33, 14, 20, 4, 38, {"Yes", "No", "Esc=cancel"}, "YN_"},
      // printer setup codes
      {34, 5, 55, 8, 16, {"Next", "Previous", "Code", "Description", "Esc-exit"}, "NPCD_"},
      // page numbers
      {35, 13, 15, 6, 16, {"Position", "Format", "Esc=cancel"}, "PF_"},
      // field definition form (labels only)
      {36, 4, 17, 17, 43,
       {"", "Field name", "Length", "Places", "Character", "Date", "Update", "Year", "Note",
        "Numeric", "Protected", "Invisible", "Uppercase", "1stCaps"},
       "0"},
      // macros
      {37, 10, 8, 7, 18, {"Edit macros", "Print macros", "Esc=cancel"}, "EP_"},
  };
  return rows;
}

}  // namespace

MenuTable load_utilities_menu_table() { return build_menu_table(utilities_menu_rows()); }

}  // namespace qv
