// Fields to columns and back, the derived header values, the default screen positions, the
// protection block and the type descriptions of the field list.
#include <algorithm>
#include <cmath>

#include "common/database/definition_file.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"

namespace qv {
namespace {

// Kind column values; kind 1, plain, is StoredField's default and needs no name here.
constexpr std::int16_t kKindCalculated = 2;
constexpr std::int16_t kKindUpdate = 3;
constexpr std::int16_t kKindValidated = 4;

// Subtype values; a calculated field's subtype is instead its equation line, 26 + slot, which
// encode_field computes.
constexpr std::int16_t kSubtypeDate = -1;  // Date and Update
constexpr std::int16_t kSubtypeYear = -2;
constexpr std::int16_t kSubtypeUppercase = 2;
constexpr std::int16_t kSubtypeNote = 3;
constexpr std::int16_t kSubtypeFirstCapitals = 4;

// Attribute column, 0 normal. encode_field sets invisible after protected, so a field with both
// flags stores only invisible.
constexpr std::int16_t kAttributeInvisible = 1;
constexpr std::int16_t kAttributeProtected = 2;

// make_protection_block flips every byte, this marker included, so a finished block starts with
// 224; an unflipped block keeps 31.
constexpr char kProtectionMarker = 31;
constexpr unsigned char kScrambledProtectionMarker = 224;  // 31 exclusive-or 255

// Field n goes to row n + 4, so 18 fields fill rows 5 to 22.
constexpr int kDefaultPlacedFields = 18;  // rows 5 to 22 at column 5
// A Note of length 120 prints as (120 + 49) / 50 = 3 lines.
constexpr int kNoteLineWidth = 50;

// Most words end in a blank so the next word follows with a space; Note, Uppercase, 1stCaps and
// Calc come last in their descriptions and carry none.
struct TypeWords {
  const char* note;
  const char* update;
  const char* date;
  const char* year;
  const char* numeric;
  const char* invisible;
  const char* is_protected;
  const char* uppercase;
  const char* first_capitals;
  const char* calculated;
};
constexpr TypeWords kTypeWords = {"Note", "Update ", "Date ", "Year ", "Numeric ",
                                  "Invisible ", "Protected ", "Uppercase", "1stCaps", "Calc"};

std::int16_t field_number_of_factor(float factor) {
  return static_cast<std::int16_t>(std::lround(std::clamp(factor, -32768.0f, 32767.0f)));
}

std::string& extra_text_of(DatabaseDefinition& definition, int line_number) {
  return line_number < kFirstEquationLine ? definition.data_keys[line_number - 1]
                                          : definition.equations[line_number - kFirstEquationLine];
}

}  // namespace

// Length 6 with 2 places gives "###.##": index 6 - 2 - 1 = 3 becomes the point, so the point takes
// one of the length's positions. When places leave no room for it, the mask stays all "#".
std::string numeric_mask(int length, int places) {
  if (length <= 0) return "";
  std::string mask(static_cast<std::size_t>(length), '#');
  if (places > 0 && length - places >= 1) mask[static_cast<std::size_t>(length - places - 1)] = '.';
  return mask;
}

// Counts every character after the first point: "###.##" gives 2.
int places_of_mask(std::string_view picture) {
  const std::size_t point = picture.find('.');
  if (point == std::string_view::npos) return 0;
  return static_cast<int>(picture.size() - (point + 1));
}

// "#" masks sort above a blank; "", " " and a picture starting with a control code such as char 30
// do not.
bool is_numeric_picture(std::string_view picture) {
  return picture.compare(" ") > 0;  // byte order: compares unsigned characters
}

// The plain columns are copied as they are; the type columns are then set step by step. A field
// with both uppercase and first_capitals stores subtype 4. Kind 4 (validated) replaces kind 2
// (calculated), and the numeric mask, written last, replaces a validation picture on a Numeric
// field.
StoredField encode_field(const FieldDefinition& field) {
  StoredField line;
  line.length = field.length;
  line.name = field.name;
  line.screen_position = field.screen_position;
  line.factor = field.factor;
  line.lookup_target = field.lookup_target;
  line.lookup_source = field.lookup_source;

  // Later steps overwrite earlier ones.
  if (field.type == FieldType::kDate) line.subtype = kSubtypeDate;
  if (field.type == FieldType::kYear) line.subtype = kSubtypeYear;
  if (field.uppercase) line.subtype = kSubtypeUppercase;
  if (field.type == FieldType::kNote) line.subtype = kSubtypeNote;
  if (field.first_capitals) line.subtype = kSubtypeFirstCapitals;
  if (field.type == FieldType::kUpdate) {
    line.kind = kKindUpdate;
    line.subtype = kSubtypeDate;
  }
  if (field.calculation_slot > 0) {
    line.kind = kKindCalculated;
    // Slot 3 gives subtype 26 + 3 = 29, replacing any type subtype set above.
    line.subtype = static_cast<std::int16_t>(kFirstEquationLine - 1 + field.calculation_slot);
  }
  if (!field.validation.empty()) {
    line.kind = kKindValidated;
    line.picture = kValidationMarker + field.validation;
  }
  if (field.is_protected) line.attribute = kAttributeProtected;
  if (field.invisible) line.attribute = kAttributeInvisible;
  if (field.type == FieldType::kNumeric) line.picture = numeric_mask(field.length, field.places);
  return line;
}

// The subtype decides first, then the picture. Note wins over everything; kind 3 separates Update
// from Date, which share subtype -1. A validated line's picture is emptied, so it decodes as
// Character unless its subtype names another type.
FieldDefinition decode_field(const StoredField& line) {
  FieldDefinition field;
  field.name = line.name;
  field.length = line.length;
  field.screen_position = line.screen_position;
  field.factor = line.factor;
  field.lookup_target = line.lookup_target;
  field.lookup_source = line.lookup_source;

  std::string_view picture = line.picture;
  if (line.kind == kKindValidated) {
    // The first character is the char 30 marker that encode_field put before the allowed
    // characters.
    if (!picture.empty()) field.validation = std::string(picture.substr(1));
    picture = {};
  }
  if (line.subtype == kSubtypeNote) {
    field.type = FieldType::kNote;
  } else if (line.subtype == kSubtypeDate && line.kind == kKindUpdate) {
    field.type = FieldType::kUpdate;
  } else if (line.subtype == kSubtypeDate) {
    field.type = FieldType::kDate;
  } else if (line.subtype == kSubtypeYear) {
    field.type = FieldType::kYear;
  } else if (is_numeric_picture(picture)) {
    field.type = FieldType::kNumeric;
    field.places = static_cast<std::int16_t>(places_of_mask(picture));
    // Inverse of encode_field: subtype 29 gives slot 3; a plain subtype 0 gives -26 and is
    // dropped, as is any slot outside 1 to 10.
    const int slot = line.subtype - (kFirstEquationLine - 1);
    if (line.kind == kKindCalculated && slot >= 1 && slot <= kEquationSlots) {
      field.calculation_slot = static_cast<std::int16_t>(slot);
    }
  } else {
    field.type = FieldType::kCharacter;
    field.uppercase = line.subtype == kSubtypeUppercase;
    field.first_capitals = line.subtype == kSubtypeFirstCapitals;
  }
  // Only the exact codes 1 and 2 set a flag; any other attribute leaves both false.
  field.invisible = line.attribute == kAttributeInvisible;
  field.is_protected = line.attribute == kAttributeProtected;
  return field;
}

// The work is done on a copy, so the caller's definition keeps its header values and positions.
// Derived values and default positions are computed before the header columns are copied out of
// the copy. All 36 lines are encoded, unused ones too.
StoredDefinition encode_definition(const DatabaseDefinition& definition) {
  if (definition.field_count < 0 || definition.field_count > kFieldSlots) {
    throw QvError(error::kIllegalFunctionCall);
  }
  DatabaseDefinition saved = definition;
  update_derived_values(saved);
  assign_default_screen_positions(saved);

  StoredDefinition stored;
  stored.record_width = saved.record_width;
  stored.record_capacity = saved.record_capacity;
  stored.longest_name_length = saved.longest_name_length;
  stored.field_count = saved.field_count;
  stored.screen_text_flag = saved.screen_text_flag;

  // Taken from the field types, not from update_field; with several Update fields the
  // highest-numbered one wins.
  std::int16_t update_field = 0;
  for (int n = 1; n <= kFieldSlots; ++n) {
    const FieldDefinition& field = saved.fields[n - 1];
    StoredField& line = stored.lines[n - 1];
    line = encode_field(field);
    line.extra_text = extra_text_of(saved, n);
    if (field.type == FieldType::kUpdate) update_field = static_cast<std::int16_t>(n);
  }
  // Line 1 cannot be calculated: its factor and picture carry the update field and the label.
  stored.lines[0].factor = update_field;
  stored.lines[0].picture = saved.label_design;
  // Written after the field loop, so the block replaces whatever picture and subtype field 36
  // encoded.
  if (!saved.protection_block.empty()) {
    StoredField& last = stored.lines[kFieldSlots - 1];
    last.picture = saved.protection_block;
    last.subtype = protection_flag_of(saved.protection_block);
  }
  return stored;
}

DatabaseDefinition decode_definition(const StoredDefinition& stored) {
  DatabaseDefinition definition;
  definition.record_width = stored.record_width;
  definition.record_capacity = stored.record_capacity;
  definition.longest_name_length = stored.longest_name_length;
  definition.field_count = stored.field_count;
  definition.screen_text_flag = stored.screen_text_flag;

  for (int n = 1; n <= kFieldSlots; ++n) {
    StoredField line = stored.lines[n - 1];
    extra_text_of(definition, n) = line.extra_text;
    if (n == 1) {
      definition.label_design = line.picture;
      definition.update_field = field_number_of_factor(line.factor);
      line.picture.clear();
      line.factor = 0;
    }
    // Only a picture with the block's length and marker is taken as the block; any other picture
    // stays the field's.
    if (n == kFieldSlots && is_protection_block(line.picture)) {
      definition.protection_block = line.picture;
      line.picture.clear();
    }
    definition.fields[n - 1] = decode_field(line);
  }
  return definition;
}

// Decodes fully, then copies the kept columns into a fresh definition; everything else stays at
// its defaults.
PrintDefinition decode_definition_for_print(const StoredDefinition& stored) {
  const DatabaseDefinition full = decode_definition(stored);
  PrintDefinition print;
  DatabaseDefinition& kept = print.definition;
  kept.record_width = full.record_width;
  kept.longest_name_length = full.longest_name_length;
  kept.field_count = full.field_count;
  kept.label_design = full.label_design;
  for (int n = 1; n <= kFieldSlots; ++n) {
    const FieldDefinition& from = full.fields[n - 1];
    FieldDefinition& to = kept.fields[n - 1];
    to.name = from.name;
    to.length = from.length;
    to.places = from.places;
    to.type = from.type;
    to.uppercase = from.uppercase;
    to.first_capitals = from.first_capitals;
    to.is_protected = from.is_protected;
    to.invisible = from.invisible;
    // A later Note field overwrites an earlier one, so the last one is kept.
    if (to.type == FieldType::kNote) {
      print.note_field = static_cast<std::int16_t>(n);
      print.note_lines = static_cast<std::int16_t>((to.length + kNoteLineWidth - 1) / kNoteLineWidth);
    }
  }
  return print;
}

int fields_in_use(const DatabaseDefinition& definition) {
  // A negative count gives 0 and one above 36 gives 36, so loops never run past the fields array.
  return std::clamp<int>(definition.field_count, 0, kFieldSlots);
}

// Only fields 1 to field_count count. The int16 cast holds the largest sum, 36 * 750 = 27000.
void update_derived_values(DatabaseDefinition& definition) {
  int width = 0;
  std::size_t longest = 0;
  for (int n = 1; n <= fields_in_use(definition); ++n) {
    const FieldDefinition& field = definition.fields[n - 1];
    width += field.length;
    longest = std::max(longest, field.name.size());
  }
  definition.record_width = static_cast<std::int16_t>(width);
  definition.longest_name_length = static_cast<std::int16_t>(longest);
  // Reset to the constant whatever the definition held.
  definition.record_capacity = kRecordCapacity;
}

// A nonzero position on any of the 36 slots, even one past field_count, leaves every position
// unchanged.
void assign_default_screen_positions(DatabaseDefinition& definition) {
  for (const FieldDefinition& field : definition.fields) {
    if (field.screen_position != 0) return;
  }
  const int placed = std::min(fields_in_use(definition), kDefaultPlacedFields);
  for (int n = 1; n <= placed; ++n) {
    FieldDefinition& field = definition.fields[n - 1];
    if (field.type != FieldType::kNote) {
      // Field 1 gets 80 + 325 = 405, that is row 5 * 80 + column 5. A Note keeps 0 and stays off
      // the screen, yet still uses up its row.
      field.screen_position = static_cast<std::int16_t>(80 * n + 325);  // row n + 4, column 5
    }
  }
}

std::int16_t screen_text_flag_of(std::string_view screen_text) {
  for (char c : screen_text) {
    // NUL counts as blank, so an empty or all-NUL text gives 0.
    if (c != ' ' && c != '\0') return kScreenTextInUse;
  }
  return 0;
}

// field_count is ignored; all 36 slots are searched from the end.
std::int16_t last_named_field(const DatabaseDefinition& definition) {
  for (int n = kFieldSlots; n >= 1; --n) {
    if (!definition.fields[n - 1].name.empty()) return static_cast<std::int16_t>(n);
  }
  return 0;
}

// An unnamed field gives 22 blanks. A Note never shows a flag, and an Update field never shows
// Protected.
std::string type_description(const FieldDefinition& field) {
  std::string text;
  if (!field.name.empty()) {
    const std::string invisible = field.invisible ? kTypeWords.invisible : "";
    const std::string is_protected = field.is_protected ? kTypeWords.is_protected : "";
    switch (field.type) {
      case FieldType::kNote:
        text = kTypeWords.note;
        break;
      case FieldType::kUpdate:
        text = kTypeWords.update + invisible;
        break;
      case FieldType::kDate:
        text = kTypeWords.date + invisible + is_protected;
        break;
      case FieldType::kYear:
        text = kTypeWords.year + invisible + is_protected;
        break;
      case FieldType::kCharacter:
        text = invisible + is_protected;
        if (field.uppercase) text += kTypeWords.uppercase;
        if (field.first_capitals) text += kTypeWords.first_capitals;
        break;
      case FieldType::kNumeric:
        text = kTypeWords.numeric + invisible + is_protected;
        if (field.calculation_slot > 0) text += kTypeWords.calculated;
        break;
    }
  }
  // Pads with blanks or cuts longer text to exactly 22.
  text.resize(kTypeDescriptionWidth, ' ');
  return text;
}

bool is_protection_block(std::string_view picture) {
  // The marker is accepted scrambled or as typed.
  return picture.size() == kProtectionBlockLength &&
         (static_cast<unsigned char>(picture[0]) == kScrambledProtectionMarker ||
          picture[0] == kProtectionMarker);
}

// The marker plus four passwords of 6 make the 25 bytes that is_protection_block expects.
std::string make_protection_block(const std::array<std::string, 4>& passwords) {
  std::string block(1, kProtectionMarker);
  for (const std::string& password : passwords) {
    block += padded(upper_cased(password), kProtectionPasswordLength);
  }
  for (char& c : block) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xFF);
  return block;
}

std::array<std::string, 4> passwords_of_protection_block(std::string_view block) {
  std::array<std::string, 4> passwords;
  passwords.fill(std::string(kProtectionPasswordLength, ' '));
  if (!is_protection_block(block)) return passwords;
  // The marker tells the form: scrambled (224) or as typed (31).
  const bool scrambled = static_cast<unsigned char>(block[0]) == kScrambledProtectionMarker;
  for (std::size_t i = 0; i < passwords.size(); ++i) {
    for (std::size_t k = 0; k < kProtectionPasswordLength; ++k) {
      // Password i occupies bytes 1 + 6i to 6 + 6i: the second password, i = 1, is bytes 7 to 12.
      const auto byte = static_cast<unsigned char>(block[1 + i * kProtectionPasswordLength + k]);
      passwords[i][k] = static_cast<char>(scrambled ? byte ^ 0xFF : byte);
    }
  }
  return passwords;
}

std::int16_t protection_flag_of(std::string_view block) {
  for (const std::string& password : passwords_of_protection_block(block)) {
    // A password counts as set when it holds any nonblank character.
    if (password.find_first_not_of(' ') != std::string::npos) return 1;
  }
  return 0;
}

}  // namespace qv
