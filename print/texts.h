// Constant texts of the print program, as its screens show them.
#pragma once

namespace qv::qv2_text {

// Shared by the screens.
inline constexpr const char* kCancelHint = " or Esc to Cancel";
inline constexpr const char* kEscCancelLabel = "Esc  Cancel";
inline constexpr const char* kEscCancelOk = "Esc-Cancel    F2-OK   ";
inline constexpr const char* kPressPrompt = "Press ";

// Start-up and the Print menu.
inline constexpr const char* kUsage = "usage: qv2 NAME   (NAME: the base name of a database)";
inline constexpr const char* kPrintMenuTitle = "Printer";
inline constexpr const char* kPrinterDevice = "LPT1:";
// Appended to the database's base name at start-up to form its own custom-menu file name, which is
// tried before the shared one.
inline constexpr const char* kCustomMenuSuffix = "P.ATO";
// The shared custom menu; start-up takes the first of the two names that exists, so this file is
// used only when the database has no menu of its own.
inline constexpr const char* kSharedCustomMenu = "QORVALEP.ATO";
inline constexpr const char* kErrorTrapPrompt = "...press ";

// Print channel.
inline constexpr const char* kDiskFilePrompt = "Name for disk file  ";
inline constexpr const char* kPrinterNotReady = "Printer not ready...retry? Y/N";
inline constexpr const char* kEndOfPage = "End of page:    F3-Continue     Esc-Abort";
inline constexpr const char* kPrintingStatus =
    "Printing......     F2-Stop    F3-Continue    Esc-Abort ";

// Report settings screen.
inline constexpr const char* kReportSettingsTitle = "Print Report";
// Eleven labels, one per setting; the ranges in parentheses are only displayed text, and no limits
// are set here.
inline constexpr const char* kReportSettingLabels[] = {
    "Header line 1",       "Header line 2",      "Pause between pages",
    "Page length",         "Printed lines/page", "Left margin (0-25)",
    "Spaces between columns (1-9)", "Line spacing (1-2)", "Print record number",
    "Print page numbers",  "Print date"};
inline constexpr const char* kSelectChange = "-Select   ";
inline constexpr const char* kChange = " Change";

// Field list and print-field selection.
inline constexpr const char* kSelectFields = "Select Field(s) to ";
inline constexpr const char* kPrintWord = "Print";
inline constexpr const char* kF2ForAll = "Press F2 for ALL  ";
// Shown at row 24, column 31 after each sort key is chosen, once that row has been blanked; F2
// ends the choice only after at least one key.
inline constexpr const char* kF2WhenDone = "Press F2 when done";
inline constexpr const char* kTestPrintout = " F3-Test printout";

// Total fields and the subtotal dialog.
inline constexpr const char* kTotalWord = "Total";
inline constexpr const char* kRunningTotalWord = "print running total";
inline constexpr const char* kAverageWord = "Average";
inline constexpr const char* kAverageBlanks = "            ";  // erases the longer prompt before
inline constexpr const char* kInvalidEntry = "Invalid Entry ";
inline constexpr const char* kNotAPrintField = "Not a print field";
// Single-letter marks for the total, running-total and average choices of a field.
inline constexpr const char* kTotalMark = "T";
inline constexpr const char* kRunningMark = "R";
inline constexpr const char* kAverageMark = "A";
inline constexpr const char* kSubtotalTitle = "Report";
// Four labels of the subtotal dialog that the sort setup shows first for a Report.
inline constexpr const char* kSubtotalLabels[] = {"Print subtotals", "Key field for subtotals",
                                                  "Indent 1st column",
                                                  "New page after subtotals"};
inline constexpr const char* kSelectKeyField = "Select key field for subtotals";

// Printed report.
inline constexpr const char* kCountLabel = "Count:";

// Labels.
inline constexpr const char* kLabelKeys = "F2-OK     F3-Print test";
inline constexpr const char* kLabelsAcrossLabel = "Number of labels across (1-5)";
inline constexpr const char* kLabelWidthPrefix = "Width of label in columns (";
inline constexpr const char* kLabelWidthSuffix = "84)";
inline constexpr const char* kLabelTypeLabel = "Label type (3,4,D)";
inline constexpr const char* kLabelCount = "Label count:";

// Vertical format.
inline constexpr const char* kVerticalTitle = "Print Vertical";

// Record selection and print options.
inline constexpr const char* kPrintTitlePrefix = "Print ";
inline constexpr const char* kStatisticsLabel = "Statistics: ";
inline constexpr const char* kPrintToPrefix = "Print to ";
inline constexpr const char* kStartRecordPrompt = "Record number to start printing  ";
inline constexpr const char* kCopiesPrompt = "Number of copies  ";
inline constexpr const char* kNotFound = "Not Found";
// Joined after kSelectFields and before kCancelHint for the sort prompt at row 22, column 10:
// "Select Field(s) to sort or Esc to Cancel".
inline constexpr const char* kSortWord = "sort";
// Written in the first mark cell left of a chosen sort field, beside the key's position in the
// second cell; kDescendingMark takes its place when the direction menu returns "Descending".
inline constexpr const char* kAscendingMark = "A";
inline constexpr const char* kDescendingMark = "D";
// Shown at row 13, column 20 once the sorted record pointers have been read back; a database with
// no records returns before the sort and never shows it.
inline constexpr const char* kSortDone = "Done";

}  // namespace qv::qv2_text
