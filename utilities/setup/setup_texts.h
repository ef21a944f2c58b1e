// Texts of file setup and the field definition editor, as the screens show them.
#pragma once

namespace qv::setup_text {

// The setup menu shows this in title_attr at row 9, column 35.
inline constexpr const char* kTitle = "File Setup";
// The two trailing blanks are part of the prompt as shown.
inline constexpr const char* kNamePrompt = "Name of file to create  ";
inline constexpr const char* kCancelHint = "Esc-Cancel";
inline constexpr const char* kDisplayFilesHint = "   F2-Display files";
inline constexpr const char* kDataFilePattern = "*.QV";
inline constexpr const char* kFileExists = "File exists";
inline constexpr const char* kWriteOver = "Write over old file? ";
// Asked in box 16 only when unsaved_changes is set; a yes leaves file setup.
inline constexpr const char* kExitWithoutSaving = "Exit without saving? ";
inline constexpr const char* kInvalidField = "Invalid definition field";
inline constexpr const char* kSavingFile = "Saving File";
// The error report shows this, a blank, the error number and a blank at row 25, column 28, then
// puts the cursor just past them.
inline constexpr const char* kError = "Error";

// Mailing labels design.
inline constexpr const char* kSelect = "Select ";
// Like kSelect before it, the prompt ends in blanks, which are part of the text.
inline constexpr const char* kLabelSizePrompt = "label size (6-48 lines):  ";
inline constexpr const char* kDesignLabelTitle = "Design Label";
inline constexpr const char* kSaveAndExitHint = "    F2-Save and exit";

// Field definition list.
inline constexpr const char* kListHeadingName = "Field name";
inline constexpr const char* kListHeadingLength = "Length";
inline constexpr const char* kListHeadingType = "Type";
inline constexpr const char* kListHeadingPlaces = "Places";
// The leading blanks are part of the text as shown, as in the other hints.
inline constexpr const char* kListKeysHint = "   Esc-Exit   F3-Toggle screen";
inline constexpr const char* kCreateFieldDefinition = " to create field definition";

// Field form.
inline constexpr const char* kFormKeysHint = "    Esc    PgUp    PgDn";
inline constexpr const char* kFormTitle = "Field";

// Calculated fields.
inline constexpr const char* kCalculatedFieldsTitle = "Calculated Fields";
inline constexpr const char* kFieldToDefine = "Field to Define";
// Starts and ends with a blank, which are part of the text as shown.
inline constexpr const char* kOrEscToCancel = " or Esc to Cancel ";
inline constexpr const char* kOperatorsHint =
    "+ Add   - Subtract   * Multiply   / Divide   $ Multiply by a value";
inline constexpr const char* kTypeInEquation = "Type in equation";
inline constexpr const char* kEquationSign = "=  ";
inline constexpr const char* kInvalidEquation = "Invalid equation";
inline constexpr const char* kListField = "Field";
inline constexpr const char* kListEquals = "= ";
inline constexpr const char* kNoneDefined = "None defined";

// Validate.
inline constexpr const char* kValidateTitle = "Validate";
inline constexpr const char* kFieldToValidate = "field to validate";
// Starts and ends with a blank, which are part of the text as shown.
inline constexpr const char* kOrEscToExit = " or Esc to Exit ";
inline constexpr const char* kValidationOpen = "Validation = [";
inline constexpr const char* kValidationClose = "]";
inline constexpr const char* kEraseHint = "   F2-Erase";
// Ends in a blank, which is part of the text as shown.
inline constexpr const char* kTypeNewValidation = "Type new validation: ";

// Lookup.
inline constexpr const char* kLookupTitle = "Define lookup field";
inline constexpr const char* kLookupFieldOrDelete = "lookup field or F2 to delete";
inline constexpr const char* kSourceField = "source field";
inline constexpr const char* kFieldToDelete = "field to delete";

// Data keys.
inline constexpr const char* kEscExitHint = "Esc-Exit";
inline constexpr const char* kDataKeysTitle = "Data Keys";
inline constexpr const char* kKey = "key";
inline constexpr const char* kTypeInDataForKey = "Type in data for key: ";

}  // namespace qv::setup_text
