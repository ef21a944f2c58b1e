// Constant texts of the report definitions, the report directory and the printer codes, as
// their screens show them.
#pragma once

namespace qv::qv2_text {

// The slot list.
inline constexpr const char* kNotDefined = "Not Defined";

// Define a report.
inline constexpr const char* kDefineReportTitle = "Define Report";
inline constexpr const char* kSelectReportToUse = "Select report to use";
inline constexpr const char* kReportNamePrompt = "Report Name? ";
inline constexpr const char* kStatisticalSummaryPrompt = "Statistical Summary? ";
inline constexpr const char* kCopying = "Copying";

// Print defined report and Get directory.
inline constexpr const char* kReportFilesTitle = "Report Files";
inline constexpr const char* kSelectReportToPrint = "Select report to print";
inline constexpr const char* kHeaderLine1Label = "Header line 1   ";
inline constexpr const char* kHeaderLine2Label = "Header line 2";
inline constexpr const char* kUsePresetLabel = "Use preset file selection data:  ";
inline constexpr const char* kSelectReportToView = "Select report format to view";
inline constexpr const char* kReportWord = "Report";
inline constexpr const char* kPrintFieldsWord = "Print Fields";

// Send printer code.
inline constexpr const char* kSelectCodeToSend = "Select code to send";

}  // namespace qv::qv2_text
