#include "common/database/definition_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/char_codes.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

using testing::chars;
using testing::error_number_of;

// The line written for a slot with nothing in it: length 0, empty picture, key and name, kind 1,
// and zeros elsewhere.
const std::string kEmptyLine = "0,\"\",\"\",\"\",1,0,0,0,0,0,0\r\n";

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Full writing path: the definition is encoded to stored lines, which are then formatted as text.
std::string definition_text(const DatabaseDefinition& definition) {
  return format_definition_text(encode_definition(definition));
}

// Full reading path, the reverse of definition_text; any error from parsing or decoding reaches
// the caller.
DatabaseDefinition read_back(const std::string& text) {
  return decode_definition(parse_definition_text(text));
}

// The file's lines; only for definitions whose strings hold no line ends.
std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only pieces ended by CR LF are kept, so a trailing piece without one is dropped. On the
  // 37-line files here that leaves the header at index 0 and field line n at index n.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Gives the error number raised while reading the text; DamagedFiles expects 0 for a valid file.
int qv_error_of(const std::string& text) {
  return error_number_of([&] { read_back(text); });
}

// Only name and length are set and every other member keeps its default, which the tests read back
// as a character field with no attributes.
FieldDefinition character(std::string name, int length) {
  FieldDefinition f;
  f.name = std::move(name);
  f.length = static_cast<std::int16_t>(length);
  return f;
}

// Length is the full printed width; for numeric fields places counts digits after the point, so
// length 8 with 2 places gives the mask #####.##.
FieldDefinition typed(std::string name, int length, FieldType type, int places = 0) {
  FieldDefinition f = character(std::move(name), length);
  f.type = type;
  f.places = static_cast<std::int16_t>(places);
  return f;
}

// A label design: char 3, each designed line followed by char 30, then one char 30 for each
// further line of the label's height.
std::string label_design(const std::vector<std::string>& lines, int height) {
  // Height must be at least lines.size(). Example: three lines and height 6 give char 3, the three
  // lines each ended by char 30, then three more char 30, six in all.
  std::string design(1, '\x03');
  for (const std::string& line : lines) design += line + '\x1E';
  design += std::string(static_cast<std::size_t>(height) - lines.size(), '\x1E');
  return design;
}

// Every field type and attribute, lookup links, both kinds of extra text, a label design that
// names fields 10 and 13 (codes LF and CR), and a protection block.
DatabaseDefinition every_kind_of_field() {
  DatabaseDefinition d;
  FieldDefinition name = character("NAME", 30);
  name.first_capitals = true;
  name.lookup_target = 3;
  // Explicit positions on fields 1, 2 and 7 mean the writer keeps positions as given instead of
  // filling defaults.
  name.screen_position = 405;
  FieldDefinition code = character("CODE", 1);
  code.validation = "YN";
  code.is_protected = true;
  code.screen_position = 490;
  // The comma inside the quoted name checks that a string is not split at its commas.
  FieldDefinition city = character("CITY, STATE", 20);
  city.uppercase = true;
  city.invisible = true;
  city.lookup_source = 1;
  FieldDefinition born = typed("BORN", 8, FieldType::kDate);
  born.is_protected = true;
  FieldDefinition stamp = typed("STAMP", 8, FieldType::kUpdate);
  stamp.invisible = true;
  FieldDefinition since = typed("SINCE", 10, FieldType::kYear);
  since.invisible = true;
  FieldDefinition price = typed("PRICE", 8, FieldType::kNumeric, 2);
  price.is_protected = true;
  price.screen_position = 1685;
  FieldDefinition total = typed("TOTAL", 10, FieldType::kNumeric, 2);
  total.calculation_slot = 1;
  total.factor = 1.5f;
  total.invisible = true;
  FieldDefinition memo = typed("MEMO", 150, FieldType::kNote);
  FieldDefinition quantity = typed("QTY", 9, FieldType::kNumeric);
  quantity.calculation_slot = 10;
  // This is the value read back from 1.234568E+07, the seven-digit text of 12345678, so the factor
  // survives a round trip unchanged.
  quantity.factor = 12345680.0f;
  FieldDefinition rate = typed("RATE", 5, FieldType::kNumeric, 4);
  rate.calculation_slot = 3;
  rate.factor = .25f;
  FieldDefinition spare = character("SPARE", 3);
  spare.validation = "ABC";
  spare.invisible = true;
  d.fields = {name, code, city, born, stamp, since, price, total, memo, quantity, rate, spare};
  // The count matches the twelve filled slots, and update_field 5 is STAMP, the one Update field.
  d.field_count = 12;
  d.update_field = 5;
  d.screen_text_flag = kScreenTextInUse;
  d.data_keys[0] = "Smith, J";
  // A key holding CR LF is why text_lines is not used on this definition.
  d.data_keys[25] = "two\r\nlines";
  // Equations 0, 2 and 9 pair with the calculation slots 1, 3 and 10 given to TOTAL, RATE and QTY.
  d.equations[0] = "+G$_";
  d.equations[2] = "+G*J$_";
  d.equations[9] = "+J/K$_";
  // Bytes 1, 10, 13 and 2 are field numbers inside the design; 10 and 13 share their codes with LF
  // and CR, and the round trip shows they stay inside the quoted string.
  d.label_design = label_design({chars({1}), chars({10, ' ', 13}), "Tel. " + chars({2})}, 6);
  d.protection_block = make_protection_block({"boss", "", "", "look"});
  // Fills record width, longest name and capacity so the value compares equal to what the reader
  // produces.
  update_derived_values(d);
  return d;
}

TEST(DefinitionText, SmallDefinitionIsWrittenByteForByte) {
  DatabaseDefinition d;
  FieldDefinition name = character("NAME", 20);
  name.uppercase = true;
  FieldDefinition amount = typed("AMOUNT", 8, FieldType::kNumeric, 2);
  amount.is_protected = true;
  d.fields[0] = name;
  d.fields[1] = amount;
  d.field_count = 2;
  d.data_keys[0] = "Smith, J";
  d.equations[9] = "+B$_";

  // Header: 28 is the record width (20 + 8), 6 the longest name (AMOUNT), 2 the field count. Each
  // field line is length, picture, key or equation, name, kind, subtype, screen position, factor,
  // then three more numbers. NAME's subtype 2 means Uppercase; AMOUNT's ninth value 2 means
  // Protected and its places live only in the mask; 405 and 485 are the defaults 80 × n + 325. The
  // 36th field line carries equations[9].
  const std::string expected =
      "28,0,32000,0,6,0,2,0\r\n"
      "20,\"\",\"Smith, J\",\"NAME\",1,2,405,0,0,0,0\r\n"
      "8,\"#####.##\",\"\",\"AMOUNT\",1,0,485,0,2,0,0\r\n" +
      repeat(kEmptyLine, 33) +
      "0,\"\",\"+B$_\",\"\",1,0,0,0,0,0,0\r\n";
  EXPECT_EQ(definition_text(d), expected);
}

TEST(DefinitionText, RoundTripKeepsEveryTypeAndAttribute) {
  const DatabaseDefinition d = every_kind_of_field();
  const std::string text = definition_text(d);
  const DatabaseDefinition back = read_back(text);
  // Whole-definition equality first, then slot by slot, so a failure names the field that differs.
  EXPECT_EQ(back, d);
  for (int n = 1; n <= kFieldSlots; ++n) {
    EXPECT_EQ(back.fields[n - 1], d.fields[n - 1]) << "field " << n;
  }
  // And the file it gives is the same again.
  EXPECT_EQ(definition_text(back), text);
}

TEST(DefinitionText, OneFieldDatabase) {
  DatabaseDefinition d;
  d.fields[0] = character("NAME", 17);
  d.field_count = 1;
  d.data_keys[1] = "key B";
  d.equations[0] = "+A";
  const std::vector<std::string> lines = text_lines(definition_text(d));
  ASSERT_EQ(lines.size(), 37u);
  // Header for one field: width 17, longest name 4, count 1.
  EXPECT_EQ(lines[0], "17,0,32000,0,4,0,1,0");
  EXPECT_EQ(lines[1], "17,\"\",\"\",\"NAME\",1,0,405,0,0,0,0");
  EXPECT_EQ(lines[2], "0,\"\",\"key B\",\"\",1,0,0,0,0,0,0");
  EXPECT_EQ(lines[27], "0,\"\",\"+A\",\"\",1,0,0,0,0,0,0");
  for (int n : {3, 26, 28, 36}) EXPECT_EQ(lines[n] + "\r\n", kEmptyLine) << "line " << n;
}

TEST(DefinitionText, NumericMasksAreAsWideAsTheField) {
  // Mask width always equals the length: places digits after the point and the rest as #, with no
  // # before the point when length is places + 1, as 5/4 gives .####.
  struct Case { int length, places; std::string mask; };
  const Case cases[] = {
      {5, 0, "#####"},  {5, 4, ".####"}, {8, 2, "#####.##"},
      {1, 0, "#"},      {3, 1, "#.#"},   {20, 9, "##########.#########"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numeric_mask(c.length, c.places), c.mask) << c.length << "/" << c.places;
    DatabaseDefinition d;
    d.fields[0] = character("KEY", 1);
    d.fields[1] = typed("N", c.length, FieldType::kNumeric, c.places);
    d.field_count = 2;
    const std::string text = definition_text(d);
    // The mask must appear as a whole quoted value in the written text.
    EXPECT_NE(text.find(",\"" + c.mask + "\","), std::string::npos);
    const FieldDefinition back = read_back(text).fields[1];
    EXPECT_EQ(back.type, FieldType::kNumeric);
    EXPECT_EQ(back.places, c.places) << c.mask;
  }
}

TEST(DefinitionText, CalculatedFieldInSlotThree) {
  DatabaseDefinition d;
  d.fields[0] = character("ITEM", 10);
  d.fields[1] = typed("PRICE", 7, FieldType::kNumeric, 2);
  d.fields[2] = typed("TOTAL", 9, FieldType::kNumeric, 2);
  d.fields[2].calculation_slot = 3;
  d.fields[2].factor = 1.5f;
  d.equations[2] = "+B$_";
  d.field_count = 3;
  const std::vector<std::string> lines = text_lines(definition_text(d));
  // A calculated field gets kind 2 and subtype 26 + slot, here 29 (slot 10 gives 36 in
  // StepsOverwriteInOrder); 565 is the default 80 × 3 + 325, and the factor is written as 1.5.
  EXPECT_EQ(lines[3], "9,\"######.##\",\"\",\"TOTAL\",2,29,565,1.5,0,0,0");
  EXPECT_EQ(lines[29], "0,\"\",\"+B$_\",\"\",1,0,0,0,0,0,0");

  const DatabaseDefinition back = read_back(definition_text(d));
  EXPECT_EQ(back.fields[2].calculation_slot, 3);
  EXPECT_EQ(back.equations[2], "+B$_");
  // The description is padded with spaces to its full width.
  EXPECT_EQ(type_description(back.fields[2]), "Numeric Calc          ");
}

TEST(DefinitionText, LabelDesignsWithFieldCodesTenAndThirteen) {
  struct Case { int height; int designed_lines; };
  // One tall label with nine designed lines and one with five of six lines used.
  for (const Case c : {Case{20, 9}, Case{6, 5}}) {
    std::vector<std::string> lines;
    for (int i = 0; i < c.designed_lines; ++i) {
      // Each designed line starts with field number 1 + i and also names fields 10 and 13; the
      // comma and the double quotes test how the design fares inside a quoted string.
      lines.push_back(chars({1 + i, ' ', 10, ',', 13, ' '}) + "\"x\" " + std::to_string(i));
    }
    DatabaseDefinition d;
    d.fields[0] = character("NAME", 20);
    d.fields[1] = character("CITY", 15);
    d.field_count = 2;
    d.label_design = label_design(lines, c.height);
    const DatabaseDefinition back = read_back(definition_text(d));
    // The quotes in the design were written as apostrophes; everything else is kept.
    std::string expected = d.label_design;
    std::replace(expected.begin(), expected.end(), '"', '\'');
    EXPECT_EQ(back.label_design, expected);
    // The count of char 30 still equals the label height, so no line was lost or added.
    EXPECT_EQ(std::count(back.label_design.begin(), back.label_design.end(), '\x1E'), c.height);
    EXPECT_EQ(back.fields[0].type, FieldType::kCharacter);
    EXPECT_EQ(back.fields[1].name, "CITY");
    // 35 is 20 + 15 from the two fields.
    EXPECT_EQ(read_back(definition_text(d)).record_width, 35);
    // The print reader keeps the label design as well.
    EXPECT_EQ(decode_definition_for_print(parse_definition_text(definition_text(d))).definition
                  .label_design, expected);
  }
}

TEST(SingleValues, WrittenWithSevenDigitsAndNoLeadingZero) {
  struct Case { float value; std::string text; };
  // Seven significant digits with any zero before the point dropped: 12345678 rounds to
  // 1.234568E+07, 9999999 stays plain while 1E+07 does not, 1/3 gives .3333333, and tiny values
  // such as 1.5E-08 use a two-digit exponent.
  const Case cases[] = {
      {0.0f, "0"},        {3.0f, "3"},          {1.5f, "1.5"},
      {.25f, ".25"},      {-.5f, "-.5"},        {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},    {1234567.0f, "1234567"}, {9999999.0f, "9999999"},
      {.001f, ".001"},    {1.5e-8f, "1.5E-08"}, {36.0f, "36"},
      {-2.75f, "-2.75"},  {1234.567f, "1234.567"}, {1.0f / 3.0f, ".3333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_single(c.value), c.text) << c.value;
}

TEST(SingleValues, ReadInPlainAndExponentForm) {
  struct Case { std::string text; float value; };
  // Reading also accepts a leading zero or plus sign, a trailing point, lower-case e and D as the
  // exponent letter; an exponent too small for a single reads as 0.
  const Case cases[] = {
      {"0", 0.0f},   {"3", 3.0f},    {"1.5", 1.5f},  {".25", .25f},   {"-.5", -.5f},
      {"0.25", .25f}, {"+3", 3.0f},  {"1.234568E+07", 12345680.0f},   {"1.5e-8", 1.5e-8f},
      {"1D2", 100.0f}, {"5.", 5.0f}, {"1E-999", 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_single(c.text), c.value) << c.text;

  // Empty text, a lone sign or point, repeated points, an exponent without digits, letters, a
  // comma or space inside, and a value too large for a single are all refused with Illegal
  // function call.
  for (const std::string bad : {"", "-", ".", "1.2.3", "1E", "1E+", "abc", "1,5", "1 5", "1E99"}) {
    try {
      parse_single(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const QvError& e) {
      EXPECT_EQ(e.number, error::kIllegalFunctionCall) << bad;
    }
  }
}

TEST(DefinitionText, ReaderTakesBlanksAndPlainLineFeeds) {
  DatabaseDefinition d;
  d.fields[0] = character("NAME", 20);
  d.fields[1] = typed("PRICE", 7, FieldType::kNumeric, 2);
  d.fields[1].calculation_slot = 1;
  d.fields[1].factor = 12345680.0f;
  d.field_count = 2;
  const std::string text = definition_text(d);
  std::string loose;
  // Drops every CR and puts spaces around each comma, so lines end in LF alone.
  for (char c : text) {
    if (c == '\r') continue;
    loose += c == ',' ? std::string(" , ") : std::string(1, c);
  }
  EXPECT_EQ(parse_definition_text(loose), parse_definition_text(text));
  // The exponent-form factor, now with spaces around it, still reads as 12345680.
  EXPECT_EQ(read_back(loose).fields[1].factor, 12345680.0f);
}

TEST(DefinitionText, DoubleQuotesAreWrittenAsApostrophes) {
  DatabaseDefinition d;
  // Each double quote in a name or key is written as an apostrophe and reads back that way; field
  // 2 decoding correctly shows the string boundaries were kept.
  d.fields[0] = character("O\"NEIL", 20);
  d.fields[1] = character("B", 1);
  d.field_count = 2;
  d.data_keys[0] = "say \"hi\"";
  const DatabaseDefinition back = read_back(definition_text(d));
  EXPECT_EQ(back.fields[0].name, "O'NEIL");
  EXPECT_EQ(back.data_keys[0], "say 'hi'");
  EXPECT_EQ(back.fields[1].name, "B");
}

TEST(DefinitionText, DamagedFilesEndInAnErrorNumber) {
  DatabaseDefinition d;
  d.fields[0] = character("NAME", 20);
  d.fields[1] = typed("AMOUNT", 8, FieldType::kNumeric, 2);
  d.field_count = 2;
  const std::string good = definition_text(d);
  ASSERT_EQ(qv_error_of(good), 0);
  // Offset of the first field line, just past the header's CR LF.
  const std::size_t second_line = good.find("\r\n") + 2;
  // Offset of AMOUNT inside its quotes, so amount + 6 is the closing quote removed below.
  const std::size_t amount = good.find("AMOUNT\"");

  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case { const char* what; std::string text; int error; };
  // Text cut short gives Input past end; text that is present but malformed or out of range gives
  // Illegal function call. An unclosed last string runs to the end of input, while an unclosed
  // string mid-file is refused as malformed.
  const Case cases[] = {
      {"empty file", "", error::kInputPastEnd},
      {"header only", good.substr(0, second_line), error::kInputPastEnd},
      {"36 lines", good.substr(0, good.size() - kEmptyLine.size()), error::kInputPastEnd},
      {"last string not closed", good.substr(0, good.rfind('"')) + good.substr(good.rfind('"') + 1),
       error::kInputPastEnd},
      {"string not closed mid-file", good.substr(0, amount + 6) + good.substr(amount + 7),
       error::kIllegalFunctionCall},
      {"letter in a number", replaced("28,0,32000", "28,0,32O00"), error::kIllegalFunctionCall},
      {"empty number", replaced("28,0,", "28,,"), error::kIllegalFunctionCall},
      {"malformed factor", replaced(",485,0,", ",485,1.5.5,"), error::kIllegalFunctionCall},
      {"number beyond 16 bits", replaced("28,0,", "32768,0,"), error::kIllegalFunctionCall},
      {"text after a string", replaced("\"AMOUNT\"", "\"AMOUNT\"X"), error::kIllegalFunctionCall},
      {"string for a number", replaced("8,\"#####.##\"", "\"8\",\"#####.##\""),
       error::kIllegalFunctionCall},
      {"field count 37", replaced(",0,2,0\r\n", ",0,37,0\r\n"), error::kIllegalFunctionCall},
      {"negative length", replaced("8,\"#####.##\"", "-8,\"#####.##\""),
       error::kIllegalFunctionCall},
      {"length 751", replaced("\r\n0,\"\"", "\r\n751,\"\""), error::kIllegalFunctionCall},
      {"record narrower than its fields", replaced("28,0,", "27,0,"),
       error::kIllegalFunctionCall},
  };
  // Changing 28 to 27 makes the record narrower than 20 + 8 and is refused; 751 as the length in
  // the first empty line is refused, while PrintReading encodes a 750-long note.
  for (const Case& c : cases) EXPECT_EQ(qv_error_of(c.text), c.error) << c.what;

  // Cut anywhere before its last value, the file is input past its end.
  for (std::size_t size = 0; size + 2 < good.size(); ++size) {
    // The loop stops before the last two bytes, so every cut loses at least part of the final
    // value; every such prefix, the empty one included, must give Input past end.
    ASSERT_EQ(qv_error_of(good.substr(0, size)), error::kInputPastEnd) << size;
  }
}

TEST(DefinitionText, AnyDamagedByteIsReadOrRefusedCleanly) {
  // Each byte of the richest definition is replaced in turn by nine bytes chosen to disturb
  // strings, numbers, line ends and the character range.
  const std::string good = definition_text(every_kind_of_field());
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const char byte : {'"', ',', '\r', '\n', '-', '9', 'x', '\0', '\xE0'}) {
      std::string text = good;
      text[i] = byte;
      // Reading, print reading, describing and rewriting may fail only with QvError; any other
      // exception or a crash fails the test, while a QvError is accepted.
      try {
        const StoredDefinition stored = parse_definition_text(text);
        const DatabaseDefinition d = decode_definition(stored);
        decode_definition_for_print(stored);
        for (const FieldDefinition& f : d.fields) type_description(f);
        format_definition_text(encode_definition(d));
      } catch (const QvError&) {
      }
    }
  }
}

TEST(Encoding, StepsOverwriteInOrder) {
  // decodes_back is false where the encoding loses information.
  struct Case { const char* what; FieldDefinition field; StoredField line; bool decodes_back = true; };
  auto field = [](FieldType type, auto&& change) {
    // Notes get length 100, every other type 8.
    FieldDefinition f = typed("F", type == FieldType::kNote ? 100 : 8, type);
    change(f);
    return f;
  };
  auto line = [](int kind, int subtype, int attribute, std::string picture = "") {
    StoredField l;
    l.kind = static_cast<std::int16_t>(kind);
    l.subtype = static_cast<std::int16_t>(subtype);
    l.attribute = static_cast<std::int16_t>(attribute);
    l.picture = std::move(picture);
    return l;
  };
  // Uppercase is subtype 2, 1stCaps 4, Note 3, Date -1 and Year -2; Protected is attribute 2 and
  // Invisible 1, and with both only Invisible is kept. Validation gives kind 4 with char 30 and
  // the allowed letters as picture, and Update gives kind 3.
  const Case cases[] = {
      {"plain", field(FieldType::kCharacter, [](auto&) {}), line(1, 0, 0)},
      {"uppercase protected", field(FieldType::kCharacter, [](auto& f) {
         f.uppercase = true;
         f.is_protected = true;
       }), line(1, 2, 2)},
      {"1stCaps invisible", field(FieldType::kCharacter, [](auto& f) {
         f.first_capitals = true;
         f.invisible = true;
       }), line(1, 4, 1)},
      {"invisible wins over protected", field(FieldType::kCharacter, [](auto& f) {
         f.is_protected = true;
         // Protected is lost here, so this case is not decoded back.
         f.invisible = true;
       }), line(1, 0, 1), false},
      {"validated", field(FieldType::kCharacter, [](auto& f) { f.validation = "YN"; }),
       line(4, 0, 0, "\x1EYN")},
      {"date", field(FieldType::kDate, [](auto&) {}), line(1, -1, 0)},
      {"update", field(FieldType::kUpdate, [](auto& f) { f.invisible = true; }), line(3, -1, 1)},
      {"year", field(FieldType::kYear, [](auto& f) { f.is_protected = true; }), line(1, -2, 2)},
      {"note", field(FieldType::kNote, [](auto&) {}), line(1, 3, 0)},
      {"numeric", field(FieldType::kNumeric, [](auto& f) { f.places = 3; }),
       line(1, 0, 0, "####.###")},
      {"calculated", field(FieldType::kNumeric, [](auto& f) { f.calculation_slot = 10; }),
       line(2, 36, 0, "########")},
  };
  for (const Case& c : cases) {
    // Each field is encoded alone, without a definition around it.
    const StoredField got = encode_field(c.field);
    EXPECT_EQ(got.kind, c.line.kind) << c.what;
    EXPECT_EQ(got.subtype, c.line.subtype) << c.what;
    EXPECT_EQ(got.attribute, c.line.attribute) << c.what;
    EXPECT_EQ(got.picture, c.line.picture) << c.what;
    if (c.decodes_back) {
      EXPECT_EQ(decode_field(got), c.field) << c.what;
    }
  }
}

TEST(Encoding, LineOneFactorNamesTheUpdateField) {
  DatabaseDefinition d;
  d.fields[0] = character("NAME", 20);
  d.fields[1] = character("CITY", 20);
  d.fields[2] = typed("STAMP", 8, FieldType::kUpdate);
  d.fields[2].invisible = true;
  d.field_count = 3;
  d.update_field = 0;  // stale: the writer finds the field itself
  EXPECT_EQ(encode_definition(d).lines[0].factor, 3.0f);
  EXPECT_EQ(read_back(definition_text(d)).update_field, 3);

  d.fields[2] = character("ZIP", 5);
  d.update_field = 3;
  // With no Update field left the factor is 0 although update_field still says 3.
  EXPECT_EQ(encode_definition(d).lines[0].factor, 0.0f);
}

TEST(Encoding, DefaultScreenPositionsOnlyWhenNothingIsPlaced) {
  DatabaseDefinition d;
  for (int n = 1; n <= 20; ++n) d.fields[n - 1] = character("F" + std::to_string(n), 5);
  d.fields[2] = typed("MEMO", 100, FieldType::kNote);
  d.field_count = 20;
  const StoredDefinition stored = encode_definition(d);
  for (int n = 1; n <= kFieldSlots; ++n) {
    // Defaults are 80 × n + 325 for fields 1 to 18 except the note, so field 1 gets 405 and field
    // 18 gets 1765; fields 19 and 20 and every empty slot get 0.
    const int expected = n <= 18 && n != 3 ? 80 * n + 325 : 0;
    EXPECT_EQ(stored.lines[n - 1].screen_position, expected) << "field " << n;
  }
  EXPECT_EQ(stored.lines[17].screen_position, 22 * 80 + 5);

  // Once any field has a position no defaults are filled: field 5 keeps 1000 and all others are 0.
  d.fields[4].screen_position = 1000;
  const StoredDefinition placed = encode_definition(d);
  for (int n = 1; n <= kFieldSlots; ++n) {
    EXPECT_EQ(placed.lines[n - 1].screen_position, n == 5 ? 1000 : 0) << "field " << n;
  }
}

TEST(Encoding, DerivedHeaderValues) {
  DatabaseDefinition d;
  d.fields[0] = character("NAME", 20);
  d.fields[1] = character("A LONGER NAME", 7);
  d.fields[2] = character("NOT COUNTED AT ALL", 9);  // beyond field_count
  d.field_count = 2;
  // Stale width and capacity, which update_derived_values overwrites.
  d.record_width = 1;
  d.record_capacity = 5;
  update_derived_values(d);
  // Only the first field_count lengths count, 20 + 7, and the longest name likewise ignores field
  // 3.
  EXPECT_EQ(d.record_width, 27);
  EXPECT_EQ(d.longest_name_length, 13);
  EXPECT_EQ(d.record_capacity, kRecordCapacity);
  // last_named_field looks past field_count, since field 3 still has a name.
  EXPECT_EQ(last_named_field(d), 3);

  // The flag is set only when the 1680 characters hold something other than spaces or NUL.
  EXPECT_EQ(screen_text_flag_of(std::string(1680, ' ')), 0);
  EXPECT_EQ(screen_text_flag_of(std::string(1679, ' ') + '\0'), 0);
  EXPECT_EQ(screen_text_flag_of(std::string(1679, ' ') + 'x'), kScreenTextInUse);

  // 37 is beyond the 36 slots, and encoding refuses it instead of writing.
  d.field_count = 37;
  try {
    encode_definition(d);
    ADD_FAILURE() << "field count 37 encoded";
  } catch (const QvError& e) {
    EXPECT_EQ(e.number, error::kIllegalFunctionCall);
  }
}

TEST(Encoding, TypeDescriptions) {
  struct Case { FieldDefinition field; std::string text; };
  auto with = [](FieldDefinition f, auto&& change) {
    change(f);
    return f;
  };
  // Typed fields give the type name then attributes; characters give attributes then the case
  // word; plain characters give empty text; Calc comes last.
  const Case cases[] = {
      {FieldDefinition{}, ""},
      {character("NAME", 20), ""},
      {with(character("NAME", 20), [](auto& f) { f.uppercase = true; f.invisible = true; }),
       "Invisible Uppercase"},
      {with(character("NAME", 20), [](auto& f) { f.first_capitals = true; f.is_protected = true; }),
       "Protected 1stCaps"},
      {typed("M", 100, FieldType::kNote), "Note"},
      {with(typed("U", 8, FieldType::kUpdate), [](auto& f) { f.invisible = true; }),
       "Update Invisible"},
      {with(typed("D", 8, FieldType::kDate), [](auto& f) { f.is_protected = true; }),
       "Date Protected"},
      {typed("Y", 10, FieldType::kYear), "Year"},
      {with(typed("N", 8, FieldType::kNumeric, 2), [](auto& f) {
         f.is_protected = true;
         f.calculation_slot = 2;
       }), "Numeric Protected Calc"},
      {with(typed("N", 8, FieldType::kNumeric), [](auto& f) {
         f.invisible = true;
         f.is_protected = true;  // never both in a saved definition: cut at 22
         f.calculation_slot = 2;
       }), "Numeric Invisible Prot"},
  };
  for (const Case& c : cases) {
    std::string expected = c.text;
    // Descriptions are padded with spaces to kTypeDescriptionWidth, 22 as "Numeric Calc" plus ten
    // spaces shows.
    expected.resize(kTypeDescriptionWidth, ' ');
    EXPECT_EQ(type_description(c.field), expected) << c.text;
  }
}

TEST(ProtectionBlock, ScrambledPasswordsInLine36) {
  const std::string block = make_protection_block({"", "", "", "abc"});
  // A block is 25 bytes: a first byte of 224, then four 6-byte passwords.
  ASSERT_EQ(block.size(), 25u);
  EXPECT_EQ(static_cast<unsigned char>(block[0]), 224);
  EXPECT_EQ(block.substr(1, 18), std::string(18, static_cast<char>(223)));
  // Passwords are upper-cased, padded to 6 with spaces and stored as 255 minus each byte, so a
  // space becomes 223 and the three empty passwords are all 223.
  EXPECT_EQ(block.substr(19), chars({255 - 'A', 255 - 'B', 255 - 'C', 223, 223, 223}));
  // Reading back undoes the scramble, keeping the upper case and the padding.
  EXPECT_EQ(passwords_of_protection_block(block)[3], "ABC   ");

  DatabaseDefinition d;
  d.fields[0] = character("NAME", 20);
  d.fields[35] = character("LAST", 5);
  d.fields[35].uppercase = true;
  d.field_count = 36;
  for (int n = 2; n <= 35; ++n) d.fields[n - 1] = character("F" + std::to_string(n), 1);
  d.protection_block = block;
  const StoredDefinition stored = encode_definition(d);
  EXPECT_EQ(stored.lines[35].picture, block);
  EXPECT_EQ(stored.lines[35].subtype, 1);  // the flag replaces Uppercase

  for (const bool print : {false, true}) {
    const std::string text = format_definition_text(stored);
    // Both readers must drop Uppercase from field 36, and only the full reader returns the block.
    const DatabaseDefinition back =
        print ? decode_definition_for_print(parse_definition_text(text)).definition
              : read_back(text);
    EXPECT_EQ(back.fields[35].type, FieldType::kCharacter) << print;
    EXPECT_FALSE(back.fields[35].uppercase);
    if (!print) {
      EXPECT_EQ(back.protection_block, block);
    }
  }

  // No password set: the block is still written, with the flag 0.
  d.protection_block = make_protection_block({"", "", "", ""});
  // With every password empty the flag is 0 and the picture is 224 followed by 24 bytes of 223.
  EXPECT_EQ(encode_definition(d).lines[35].subtype, 0);
  EXPECT_EQ(encode_definition(d).lines[35].picture,
            chars({224}) + std::string(24, static_cast<char>(223)));
}

TEST(ProtectionBlock, RecognisedByLengthAndMarker) {
  struct Case { std::string picture; bool block; };
  // Recognition needs exactly 25 bytes with a marker first byte; a block starting with 31 and
  // readable text is also taken, while 24 bytes or 25 # are not.
  const Case cases[] = {
      {make_protection_block({"a", "b", "c", "d"}), true},
      {chars({31}) + "FULL  " + std::string(18, ' '), true},
      {chars({224}) + std::string(23, static_cast<char>(223)), false},  // 24 bytes
      {std::string(25, '#'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_protection_block(c.picture), c.block) << c.picture.size();
    // Starts from an empty definition and replaces only field 36's picture before decoding.
    StoredDefinition stored = encode_definition(DatabaseDefinition{});
    stored.lines[35].picture = c.picture;
    const DatabaseDefinition back = decode_definition(stored);
    EXPECT_EQ(back.protection_block, c.block ? c.picture : "");
    // A non-empty picture that is no block makes field 36 read as numeric.
    EXPECT_EQ(back.fields[35].type == FieldType::kNumeric, !c.block && !c.picture.empty());
  }
  EXPECT_EQ(passwords_of_protection_block(cases[1].picture)[0], "FULL  ");
  // The flag is 1 because this block holds a password.
  EXPECT_EQ(protection_flag_of(cases[1].picture), 1);
}

TEST(PrintReading, NoteFieldAndKeptColumns) {
  DatabaseDefinition d = every_kind_of_field();
  // The print reader keeps layout values and reports the Note field, MEMO at 1-based 9, but drops
  // keys and the protection block.
  const PrintDefinition print = decode_definition_for_print(encode_definition(d));
  EXPECT_EQ(print.note_field, 9);
  EXPECT_EQ(print.note_lines, 3);
  const DatabaseDefinition& kept = print.definition;
  EXPECT_EQ(kept.record_width, d.record_width);
  // 11 is the length of CITY, STATE.
  EXPECT_EQ(kept.longest_name_length, 11);
  EXPECT_EQ(kept.field_count, 12);
  EXPECT_EQ(kept.label_design, d.label_design);
  EXPECT_EQ(kept.fields[2].name, "CITY, STATE");
  EXPECT_TRUE(kept.fields[2].invisible);
  EXPECT_EQ(kept.fields[3].type, FieldType::kDate);
  EXPECT_EQ(kept.fields[6].places, 2);
  EXPECT_EQ(kept.fields[7].type, FieldType::kNumeric);
  EXPECT_EQ(kept.data_keys[0], "");
  EXPECT_EQ(kept.protection_block, "");

  struct Case { int length; int lines; };
  // Each case fits one note line per 50 characters rounded up: 120 gives 3, 50 gives 1, 750 gives
  // 15, and the stored 150 gives 3.
  for (const Case c : {Case{120, 3}, Case{50, 1}, Case{750, 15}}) {
    d.fields[8].length = static_cast<std::int16_t>(c.length);
    EXPECT_EQ(decode_definition_for_print(encode_definition(d)).note_lines, c.lines) << c.length;
  }
  // With no Note field left both values are 0.
  d.fields[8] = character("MEMO", 10);
  const PrintDefinition none = decode_definition_for_print(encode_definition(d));
  EXPECT_EQ(none.note_field, 0);
  EXPECT_EQ(none.note_lines, 0);
}

TEST(DefinitionFile, WrittenAtomicallyAndReadBack) {
  testing::TempFolder temp;
  const DatabaseDefinition d = every_kind_of_field();
  // The base name is upper-cased and given an X; the readers accept the name in any case.
  write_definition_file("cust", d);
  EXPECT_EQ(testing::read_host_file("CUSTX"), definition_text(d));
  EXPECT_EQ(read_definition_file("Cust"), d);
  EXPECT_EQ(read_definition_file_for_print("CUST").note_field, 9);

  // A disk that fills up mid-save leaves the old file as it was.
  DatabaseDefinition changed = d;
  changed.fields[0].name = "CHANGED";
  // Writes fail once 300 bytes are out, well inside this file's length.
  file_faults().disk_full_after_bytes = 300;
  try {
    write_definition_file("CUST", changed);
    ADD_FAILURE() << "save on a full disk succeeded";
  } catch (const QvError& e) {
    EXPECT_EQ(e.number, error::kDiskFull);
  }
  // Faults are cleared before checking so the reads below are unaffected.
  file_faults() = {};
  // No partial or temporary file is left behind; CUSTX alone remains, holding its old contents.
  EXPECT_EQ(testing::folder_entries("."), std::vector<std::string>{"CUSTX"});
  EXPECT_EQ(read_definition_file("CUST"), d);
}

TEST(DefinitionFile, MissingAndDamagedFiles) {
  testing::TempFolder temp;
  const std::string good = definition_text(every_kind_of_field());
  // Half of a valid file, so reading runs out of input.
  testing::write_host_file("SHORTX", good.substr(0, good.size() / 2));
  struct Case { std::string base_name; int error; };
  // Both readers give the same numbers for a missing file and for one cut short.
  const Case cases[] = {{"NONE", error::kFileNotFound}, {"short", error::kInputPastEnd}};
  for (const Case& c : cases) {
    for (const bool print : {false, true}) {
      try {
        if (print) {
          read_definition_file_for_print(c.base_name);
        } else {
          read_definition_file(c.base_name);
        }
        ADD_FAILURE() << c.base_name << " was read";
      } catch (const QvError& e) {
        EXPECT_EQ(e.number, c.error) << c.base_name;
      }
    }
  }
}

}  // namespace
}  // namespace qv
