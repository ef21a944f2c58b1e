// The database definition file NAMEX: how the records of NAME.QV are cut into fields, each
// field's type and attributes, and the settings of file setup (data keys, equations, screen
// positions, lookup links, validations, label design, update field, protection block).
//
// Text form: 37 lines ended by CR LF, values separated by commas. Integers are plain decimal
// ("-2", "32000"); strings stand between double quotes and run to the closing quote (they may
// hold commas and any control code, CR and LF included, but never a double quote); the one
// single-precision value of a field line is decimal text of at most 7 significant digits.
// Values are taken by position; line ends separate values like commas.
//
// Header line, 8 integers:
//   1 record_width         sum of the lengths of fields 1 to field_count
//   2 0
//   3 record_capacity      always 32000
//   4 0
//   5 longest_name_length  longest name among fields 1 to field_count
//   6 0
//   7 field_count          0 to 36
//   8 screen_text_flag     99 when the screen text holds a character other than blank or NUL
//
// Field line n (1 to 36), 11 values:
//   1 length           integer  0 for an empty field
//   2 picture          string   numeric mask; char 30 + allowed characters of a validated
//                               field; line 1: the label design; line 36: maybe the
//                               protection block
//   3 extra_text       string   lines 1-26: data key A-Z; lines 27-36: equation of slot n - 26
//   4 name             string
//   5 kind             integer  1 plain, 2 calculated, 3 update stamp, 4 validated
//   6 subtype          integer  0 plain, -1 Date/Update, -2 Year, 2 Uppercase, 3 Note,
//                               4 1stCaps, 27-36 calculated (26 + slot); line 36: 1 when the
//                               protection block holds a password
//   7 screen_position  integer  row * 80 + column of the field's label, 0 = not on the screen
//   8 factor           single   the "$" constant of a calculated field; line 1: the number of
//                               the Update field
//   9 attribute        integer  0 normal, 1 invisible, 2 protected
//  10 lookup_target    integer
//  11 lookup_source    integer
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kFieldSlots = 36;
inline constexpr int kDataKeyCount = 26;
inline constexpr int kEquationSlots = 10;
inline constexpr int kFirstEquationLine = 27;  // line of equation slot 1
inline constexpr std::int16_t kRecordCapacity = 32000;
inline constexpr int kMaxFieldLength = 750;
inline constexpr int kTypeDescriptionWidth = 22;
inline constexpr std::int16_t kScreenTextInUse = 99;
inline constexpr int kProtectionBlockLength = 25;
inline constexpr int kProtectionPasswordLength = 6;
inline constexpr char kValidationMarker = 30;  // first character of a validated field's picture

enum class FieldType { kCharacter, kDate, kUpdate, kYear, kNote, kNumeric };

// One field as the editors see it.
struct FieldDefinition {
  std::string name;              // "" = empty field
  std::int16_t length = 0;       // 0 to 750
  std::int16_t places = 0;       // Numeric only, less than length
  FieldType type = FieldType::kCharacter;
  bool uppercase = false;        // Character only; at most one of uppercase, first_capitals
  bool first_capitals = false;
  bool is_protected = false;     // at most one of is_protected, invisible
  bool invisible = false;
  std::string validation;        // allowed characters of a validated field, "" = not validated
  std::int16_t lookup_source = 0;
  std::int16_t lookup_target = 0;
  std::int16_t screen_position = 0;
  std::int16_t calculation_slot = 0;  // 1 to 10 for a calculated Numeric field
  float factor = 0;                   // the "$" constant of a calculated field

  bool operator==(const FieldDefinition&) const = default;
};

// A whole definition. fields[n - 1] is field n, data_keys[0] is key A, equations[0] slot 1.
struct DatabaseDefinition {
  std::int16_t record_width = 0;
  std::int16_t record_capacity = kRecordCapacity;
  std::int16_t longest_name_length = 0;
  std::int16_t field_count = 0;
  std::int16_t screen_text_flag = 0;
  std::array<FieldDefinition, kFieldSlots> fields;
  std::array<std::string, kDataKeyCount> data_keys;
  std::array<std::string, kEquationSlots> equations;  // encoded equations, "" = free slot
  std::string label_design;      // "" or char 3, the lines each ended by char 30
  std::int16_t update_field = 0; // number of the Update field, 0 = none
  std::string protection_block;  // line 36 picture when it holds the block, else ""

  bool operator==(const DatabaseDefinition&) const = default;
};
// The number of fields in use: field_count kept within the 36 slots, which a damaged or
// hand-made definition may leave.
int fields_in_use(const DatabaseDefinition& definition);

// What the print program keeps of a definition, with its Note field.
struct PrintDefinition {
  DatabaseDefinition definition;
  std::int16_t note_field = 0;   // number of the last Note field, 0 = none
  std::int16_t note_lines = 0;   // its length in lines of 50, a remainder counting as one
};

// ---- The text form, column by column ----

struct StoredField {
  std::int16_t length = 0;
  std::string picture;
  std::string extra_text;
  std::string name;
  std::int16_t kind = 1;
  std::int16_t subtype = 0;
  std::int16_t screen_position = 0;
  float factor = 0;
  std::int16_t attribute = 0;
  std::int16_t lookup_target = 0;
  std::int16_t lookup_source = 0;

  bool operator==(const StoredField&) const = default;
};

struct StoredDefinition {
  std::int16_t record_width = 0;
  std::int16_t record_capacity = kRecordCapacity;
  std::int16_t longest_name_length = 0;
  std::int16_t field_count = 0;
  std::int16_t screen_text_flag = 0;
  std::array<StoredField, kFieldSlots> lines;  // lines[n - 1] is field line n

  bool operator==(const StoredDefinition&) const = default;
};

// Reads the 37 lines by position. A file that ends before the last value, or a string whose
// closing quote is missing, throws QvError 62 (input past end); a value that is not a number
// where one belongs, or a number outside 16 bits, throws QvError 5. So do header values that
// would send a reader of the data file out of bounds: a field count outside 0-36, a field
// length outside 0-750, a record width smaller than the fields it holds.
StoredDefinition parse_definition_text(std::string_view bytes);
// The file's bytes. A double quote inside a string is written as an apostrophe: it would end
// the string early.
std::string format_definition_text(const StoredDefinition& stored);

// The single-precision value as written: at most 7 significant digits, no zero before the
// point (0, 3, 1.5, .25, -.5), exponent form when plain digits would need more than 7 positions
// (1.234568E+07, 1.5E-08).
std::string format_single(float value);
// Reads plain and exponent forms; throws QvError 5 for anything else.
float parse_single(std::string_view text);

// ---- Encoding and decoding ----

// Mask of a Numeric field: length "#", with "." at position length - places when places > 0.
std::string numeric_mask(int length, int places);
// Digits after the first "." of a mask, 0 without one.
int places_of_mask(std::string_view picture);
// A picture that a reader takes as a numeric mask: it compares greater than a single blank.
bool is_numeric_picture(std::string_view picture);

// The encoding steps of one field; the caller fills extra_text and line 1's factor.
StoredField encode_field(const FieldDefinition& field);
// The decoding steps of one field line; the label design (line 1) and the protection block
// (line 36) must already be out of its picture.
FieldDefinition decode_field(const StoredField& line);

// Whole definitions. Encoding computes the derived header values, gives the default screen
// positions when no field is placed, puts the label design into line 1 and the protection block
// with its flag into line 36. Throws QvError 5 for a field count outside 0-36.
StoredDefinition encode_definition(const DatabaseDefinition& definition);
// The utilities program's reading: every column.
DatabaseDefinition decode_definition(const StoredDefinition& stored);
// The print program's reading: header values 1, 5 and 7 and each field's length, picture, name,
// subtype and attribute (with the label design); the rest stays at its defaults.
PrintDefinition decode_definition_for_print(const StoredDefinition& stored);

// record_width, longest_name_length and record_capacity from fields 1 to field_count.
void update_derived_values(DatabaseDefinition& definition);
// When no field is placed: fields 1 to min(field_count, 18), Note fields excepted, at row n + 4,
// column 5 (80 * n + 325). Otherwise nothing changes.
void assign_default_screen_positions(DatabaseDefinition& definition);
// 99 when the screen text holds a character other than blank or NUL, else 0.
std::int16_t screen_text_flag_of(std::string_view screen_text);
// The number of the last field that has a name.
std::int16_t last_named_field(const DatabaseDefinition& definition);
// The field list's 22-character description ("Numeric Protected Calc", "Date Invisible").
std::string type_description(const FieldDefinition& field);

// ---- Protection block (line 36 picture) ----

// 25 bytes beginning with 224 (the marker 31 scrambled) or 31.
bool is_protection_block(std::string_view picture);
// Char 31 and the four passwords, each upper-cased and blank-filled to 6, every byte then
// taken exclusive-or 255.
std::string make_protection_block(const std::array<std::string, 4>& passwords);
// The four passwords of a block; four blank passwords when it is not one.
std::array<std::string, 4> passwords_of_protection_block(std::string_view block);
// Line 36 subtype written with a block: 1 when a password is set, else 0.
std::int16_t protection_flag_of(std::string_view block);

// ---- Files ----

// base name + "X".
std::string definition_file_name(const std::string& base_name);
// The file read whole; errors as parse_definition_text, plus those of the file layer (53 when
// the file is missing).
DatabaseDefinition read_definition_file(const std::string& base_name);
PrintDefinition read_definition_file_for_print(const std::string& base_name);
// Encodes and writes the whole file through a temporary file, so a failure leaves the old one.
void write_definition_file(const std::string& base_name, const DatabaseDefinition& definition);

}  // namespace qv
