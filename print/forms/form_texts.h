// Constant texts of the Forms command, as its screens show them and its printouts write them.
#pragma once

namespace qv::qv2_text {

// The Forms menu and the forms list.
inline constexpr const char* kFormsTitle = "Forms";
inline constexpr const char* kFormNotDefined = "Not defined";
inline constexpr const char* kFormNotNamed = "Not named";
inline constexpr const char* kSelectFormToUse = "Select form to use";
inline constexpr const char* kSelectFormToPrint = "Select form to print";

// The designer.
inline constexpr const char* kFormWord = "Form";
inline constexpr const char* kDesignFormTitle = "Design Form";
inline constexpr const char* kLineWord = "Line";
inline constexpr const char* kDesignerHelp =
    "\\ End of form    @ Date   Esc-Exit   F5-Print   F6-Name   F7-Save   F8-Clear";
inline constexpr const char* kTypeFormName = "Type in name of form";
inline constexpr const char* kSavingForm = "Saving form";
inline constexpr const char* kFormCleared = "Form cleared..";

// The written-out date of the "[" marker: three letters per month.
inline constexpr const char* kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

}  // namespace qv::qv2_text
