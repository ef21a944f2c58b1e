// Texts of the screen builder, the tabular screens and the printed definition, as the screens
// and the printout show them.
#pragma once

namespace qv::builder_text {

// Builder menu and its modes.
inline constexpr const char* kScreenTitle = "Screen";
// The blanks at the start or end of these texts are part of them, so a text keeps its gap from
// whatever is shown beside it; trimming one would run the two together.
inline constexpr const char* kAddFieldTitle = "Add Field";
inline constexpr const char* kDeleteFieldTitle = "Delete Field";
inline constexpr const char* kInsertLineTitle = "Insert Line";
inline constexpr const char* kRemoveLineTitle = "Remove Line";
inline constexpr const char* kTextEntryTitle = "Text Entry";
inline constexpr const char* kSelectField = "Select field ";
inline constexpr const char* kOrEscToCancel = " or Esc to Cancel ";
inline constexpr const char* kPositionCursor = "Position cursor and ";
inline constexpr const char* kTypeText = "type text";
inline constexpr const char* kOrEscToExit = " or Esc to Exit ";
// Ends with a blank, so the typed Y or N sits one column after the parenthesis.
inline constexpr const char* kConfirm = "Confirm (Y/N) ";
inline constexpr const char* kRepeatKey = "F2 = ";

// Tabular screen.
inline constexpr const char* kTabularScreen = "Tabular screen";
// Shown on the tabular screen as the only key it names.
inline constexpr const char* kListEscExit = "Esc-Exit";

// Print file definitions.
inline constexpr const char* kPrinterRetry = "Printer not ready...retry? ";
inline constexpr const char* kFile = "File: ";
inline constexpr const char* kFields = "Fields";
// The trailing blank separates this text from whatever follows it.
inline constexpr const char* kDecimalPlaces = "decimal places ";
// Opens the bracket that kValidatedEnd closes, with the validation text between the two.
inline constexpr const char* kValidated = ":Validated [";
inline constexpr const char* kValidatedEnd = "]";
inline constexpr const char* kLookupFrom = ":Lookup from";
inline constexpr const char* kDataKeys = "Data Keys";
inline constexpr const char* kNotDefined = "Not defined";
inline constexpr const char* kEquations = "Equations";
inline constexpr const char* kEquationField = "Field";
inline constexpr const char* kEquals = "= ";

}  // namespace qv::builder_text
