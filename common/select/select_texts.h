// Texts and screen places of record selection and the sort, for both programs.
#pragma once

namespace qv::select_text {

// Search dialog.
inline constexpr const char* kSearch = "Search";
inline constexpr const char* kLevel = "Level";
// The Utilities and Print forms of this prompt differ only in the trailing blank after "Cancel".
// Use the form that belongs to the program showing it.
inline constexpr const char* kSelectSearchFieldUtilities = "Select search field or Esc to Cancel ";
inline constexpr const char* kSelectSearchFieldPrint = "Select search field or Esc to Cancel";
inline constexpr const char* kSearchType = "Search type";
// This form has two trailing blanks, against one in kSearchForPrint. It is the same
// Utilities/Print split as the field prompts above.
inline constexpr const char* kSearchForUtilities = "Search for:  ";
inline constexpr const char* kSearchForPrint = "Search for: ";
inline constexpr const char* kSearchFilters = "Search Filters";

// Filter file lines.
inline constexpr const char* kEndFilter = "ENDFILTER";
inline constexpr const char* kOrMarker = "*OR*";
inline constexpr const char* kSharedFilterFile = "QORVALEX.FLT";
inline constexpr const char* kFilterExtension = ".FLT";

// Sort progress.
inline constexpr const char* kConfiguring = "Configuring";
inline constexpr const char* kReading = "Reading";
inline constexpr const char* kSorting = "Sorting";
inline constexpr const char* kWriting = "Writing";
inline constexpr const char* kMerging = "Merging";
// These two are file names, not progress words, although they sit under this heading. Both use the
// .Q_V extension.
inline constexpr const char* kPointerFile = "POINT.Q_V";
inline constexpr const char* kScratchFile = "SCR.Q_V";

}  // namespace qv::select_text
