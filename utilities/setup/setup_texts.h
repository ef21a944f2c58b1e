// Texts of file setup and the field definition editor, as the screens show them.
#pragma once

namespace qv::setup_text {

inline constexpr const char* kTitle = "File Setup";
inline constexpr const char* kNamePrompt = "Name of file to create  ";
inline constexpr const char* kCancelHint = "Esc-Cancel";
inline constexpr const char* kDisplayFilesHint = "   F2-Display files";
inline constexpr const char* kDataFilePattern = "*.QV";
inline constexpr const char* kFileExists = "File exists";
inline constexpr const char* kWriteOver = "Write over old file? ";
inline constexpr const char* kExitWithoutSaving = "Exit without saving? ";
inline constexpr const char* kInvalidField = "Invalid definition field";
inline constexpr const char* kSavingFile = "Saving File";
inline constexpr const char* kError = "Error";

// Mailing labels design.
inline constexpr const char* kSelect = "Select ";
inline constexpr const char* kLabelSizePrompt = "label size (6-48 lines):  ";
inline constexpr const char* kDesignLabelTitle = "Design Label";
inline constexpr const char* kSaveAndExitHint = "    F2-Save and exit";

// Field definition list.
inline constexpr const char* kListHeadingName = "Field name";
inline constexpr const char* kListHeadingLength = "Length";
inline constexpr const char* kListHeadingType = "Type";
inline constexpr const char* kListHeadingPlaces = "Places";
inline constexpr const char* kListKeysHint = "   Esc-Exit   F3-Toggle screen";
inline constexpr const char* kCreateFieldDefinition = " to create field definition";

// Field form.
inline constexpr const char* kFormKeysHint = "    Esc    PgUp    PgDn";
inline constexpr const char* kFormTitle = "Field";

}  // namespace qv::setup_text
