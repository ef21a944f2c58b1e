// "Password protect": the passwords of a database's four access levels, kept in line 36 of its
// definition file as the protection block (definition_file.h) with line 36's subtype as the
// flag that a password is set. The data-entry program grants the rights of the level whose
// password is typed; this command only stores them, guarded by the master password.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/database/definition_file.h"

namespace qv {

struct ProgramState;

// Why a database cannot carry the block: line 36's picture and subtype belong to field 36
// when it is a date field (negative subtype) or a numeric one (a real mask in its picture; a
// protection block already there does not count).
enum class ProtectionRefusal { kNone, kDateField, kNumericField };
ProtectionRefusal protection_refusal(const StoredField& line_36);

// Passwords of levels 1-4 ("Full" to "Read only"), each 6 characters, blank-filled.
using LevelPasswords = std::array<std::string, 4>;

// A password as typed becomes the stored one: upper-cased, blank-filled to 6 characters.
// Nothing when it holds character 221, which the block would store as a double quote, a
// character no string of the definition file can hold.
std::optional<std::string> level_password_of(const std::string& typed);

// Line 36 carries the block of the passwords and its flag; every other value stays.
void put_protection(StoredDefinition& stored, const LevelPasswords& passwords);

// The main-menu command. Esc at the master password goes back to the main menu
// (BackToMainMenu); everything else ends with a restart.
void password_protect(ProgramState& state);

}  // namespace qv
