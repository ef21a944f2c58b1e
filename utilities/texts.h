// Constant texts of the utilities program.
#pragma once

namespace qv::utilities_text {

// Fixed English texts of the utilities program: the main menu title, Esc hints in short and long
// forms, a selection prefix, a calculator label, and word tables for protection levels and field
// attributes.
inline constexpr const char* kMainMenuTitle = "Utilities";
inline constexpr const char* kCancelHint = "Esc-Cancel";
inline constexpr const char* kExitHint = "Esc-Exit";
// The long hints begin and end with a space, so they sit apart from text joined on either side.
inline constexpr const char* kLongCancelHint = " or Esc to Cancel ";
inline constexpr const char* kLongExitHint = " or Esc to Exit ";
inline constexpr const char* kSelectPrefix = "Select ";
inline constexpr const char* kCalc = "Calc";
inline constexpr const char* kProtectionLevels[] = {
    "No protection", "Full", "Global update", "Edit, add, delete, condense", "Read only"};
// Most words end in a space; Note, Uppercase and 1stCaps do not.
inline constexpr const char* kFieldAttributeWords[] = {
    "Note", "Numeric ", "Year ", "Date ", "Update ", "Invisible ", "Protected ", "Uppercase",
    "1stCaps"};

}  // namespace qv::utilities_text
