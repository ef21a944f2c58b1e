// Writes the fuzz targets' corpus: small real files made by the programs' own writers (file
// setup's save, the data file append, the key index insert, "Import file", the export writer,
// the Defaults save, the report table, screen text, forms and QV.MAC writers), the team's
// fixtures, and, for
// the search filter files that only the data-entry program writes, small texts in their
// documented form.
//
// usage: make_fuzz_corpus CORPUS_FOLDER SOURCE_FOLDER   (the source folder is the repository's
// top, for scripts/demo_data and tests/utilities/setup/fixtures)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/config/lookup_table_file.h"
#include "common/config/macro_file.h"
#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/forms_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/database/report_table_file.h"
#include "common/database/screen_text_file.h"
#include "common/select/selection_preset.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_database.h"
#include "tests/fuzz/fuzz_support.h"
#include "utilities/maintenance/export.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// Set once by main as absolute paths, before it moves into the private folder; relative paths
// would otherwise resolve inside that folder, which is removed at exit.
fs::path corpus_folder;
fs::path source_folder;

// Writes one corpus file as corpus_folder/target/name, creating the target's folder on first use;
// a failed write throws std::runtime_error, which main reports and turns into exit code 1.
void put(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path folder = corpus_folder / target;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

// Reads a repository file whole and in binary, so line ends and any control bytes reach the corpus
// unchanged; a file that cannot be opened throws.
std::string source_file(const std::string& relative) {
  std::ifstream in(source_folder / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (source_folder / relative).string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first `count` lines of a text, line ends included.
std::string first_lines(const std::string& text, int count) {
  // Each pass moves `end` just past the next newline. For "a\nb\nc" and count 2, end goes 0 → 2 →
  // 4 and the result is "a\nb\n". A text with fewer lines leaves `end` at npos, so substr returns
  // all of it; count 0 returns "".
  std::size_t end = 0;
  for (int n = 0; n < count && end != std::string::npos; ++n) {
    end = text.find('\n', end);
    if (end != std::string::npos) ++end;
  }
  return text.substr(0, end);
}

// The demo definition is parsed from its stored text and then decoded, so the corpus starts from
// the same definition the demo data ships with.
DatabaseDefinition demo_definition() {
  return decode_definition(parse_definition_text(source_file("scripts/demo_data/CUSTX")));
}

// The demo database with the first `records` customers of the demo data, imported as "Import
// file" does.
void make_demo_database(const std::string& base_name, int records) {
  // The database must exist before the import can add to it; the CSV is written into the current
  // (private) folder next to it, holding only the first `records` lines.
  save_new_database(base_name, demo_definition());
  write_file_atomically(base_name + ".CSV",
                        first_lines(source_file("scripts/demo_data/customers.csv"), records));
  import_into(ImportFormat::kCommaDelimited, base_name, base_name + ".CSV");
}

// The database of every field type holding the sample records, the second one marked for
// deletion.
void make_sample_database(const std::string& base_name) {
  // save_new_database returns the definition it saved, and the data file and key index are opened
  // with that layout so appended records match what readers will expect.
  const DatabaseDefinition definition = save_new_database(base_name, fuzz::every_type_definition());
  DataFile data = open_data_file(data_file_name(base_name), record_layout_of(definition));
  KeyIndex index = open_key_index(key_index_file_name(base_name));
  for (const auto& values : fuzz::sample_values()) {
    data.record = fuzz::record_of(data.layout, values);
    append_record(data, index);
  }
  // The header is written back only after every append, so its record count covers all four sample
  // records; record 2 is then marked, giving readers one deleted record to skip or show.
  write_back_header(index);
  mark_for_deletion(data, 2);
}

// ---- One function a target ----

DatabaseDefinition every_kind_of_definition() {
  // Starts from the every-type definition and sets per-field options on Name, Since, Balance,
  // Opened and State in turn, so a single definition file exercises each kind of option the writer
  // stores.
  DatabaseDefinition d = fuzz::every_type_definition();
  FieldDefinition& name = d.fields[0];
  name.first_capitals = true;
  name.lookup_target = 5;
  name.screen_position = 405;
  d.fields[1].is_protected = true;
  d.fields[2].calculation_slot = 1;
  d.fields[2].factor = 1.5f;
  d.fields[3].invisible = true;
  d.fields[4].validation = "MANYTX";
  d.fields[4].lookup_source = 1;
  d.fields[4].screen_position = 1685;
  d.update_field = 6;
  d.data_keys[0] = "Smith, J";
  // A data key that holds a CR LF checks that a line break inside a value survives writing and
  // reading as text.
  d.data_keys[25] = "two\r\nlines";
  d.equations[0] = "+C*C$_";
  d.label_design = std::string("\x03") + "\x01" "\x1e" "\x05" " " "\x02" "\x1e" "\x1e";
  d.protection_block = make_protection_block({"boss", "", "", "look"});
  return d;
}

// Two definitions come from files in the repository; the rest go through write_definition_file as
// "DEF" in the private folder and are copied out byte for byte.
void definition_files() {
  put("fuzz_definition_file", "demo_customers", source_file("scripts/demo_data/CUSTX"));
  put("fuzz_definition_file", "five_fields",
      source_file("tests/utilities/setup/fixtures/FIVEX"));
  const auto written = [](const std::string& name, const DatabaseDefinition& definition) {
    write_definition_file("DEF", definition);
    put("fuzz_definition_file", name, read_whole_file(definition_file_name("DEF")));
  };
  written("every_kind_of_field", every_kind_of_definition());
  written("no_fields", DatabaseDefinition{});
  // Every slot is named and given length 20, with field_count set to kFieldSlots, so the writer
  // fills the largest definition it allows.
  DatabaseDefinition full;
  for (int n = 0; n < kFieldSlots; ++n) {
    full.fields[static_cast<std::size_t>(n)].name = "FIELD " + std::to_string(n + 1);
    full.fields[static_cast<std::size_t>(n)].length = 20;
  }
  full.field_count = kFieldSlots;
  written("thirty_six_fields", full);
}

// The defaults come first, then a record with many values changed; each is saved and read back, so
// the corpus holds exactly what save_config writes.
void config_files() {
  save_config(default_config());
  const std::string defaults = read_whole_file(kConfigFileName);
  put("fuzz_config_file", "defaults", defaults);

  ConfigRecord custom = default_config();
  custom.normal_text_color = 15;
  custom.normal_background = 4;
  custom.background_char = 178;
  custom.laser_printer = 1;
  custom.clock_on = 0;
  custom.temp_folder = "C:\\TEMP";
  custom.data_folder = "D:\\DATA\\";
  custom.transfer_folder = "/transfer/";
  custom.display_flags = 3;
  custom.master_password = scramble_password("secret");
  custom.page_length = 88;
  custom.printed_lines = 80;
  custom.left_margin = 5;
  custom.print_record_number = 16;
  // The printer code is built with an explicit length of 3 and padded with 11 NUL bytes to 14, so
  // the embedded zero bytes survive, which a plain C string would cut off.
  custom.printer_codes[1].code = std::string("\x1b" "P" "\x0f", 3) + std::string(11, '\0');
  custom.page_number_format = "- # -          ";
  custom.print_date = 1;
  custom.safeguard = 0;
  save_config(custom);
  const std::string changed = read_whole_file(kConfigFileName);
  put("fuzz_config_file", "changed_settings", changed);
  // Three variants of the changed record: the print program's length, only 120 bytes, and extra
  // text after the record that the config target checks is still there after a save.
  put("fuzz_config_file", "print_program_length", changed.substr(0, kPrintConfigLength));
  put("fuzz_config_file", "cut_short", changed.substr(0, 120));
  put("fuzz_config_file", "longer_than_the_record", changed + "kept after the record");
}

// An empty MacroTable gives the file with no macros; the second table fills texts at both ends (0
// and 29) and a text with leading and trailing blanks.
void macro_files() {
  write_macro_file(MacroTable{});
  put("fuzz_macro_file", "no_macros", read_whole_file(kMacroFileName));

  MacroTable macros;
  macros.texts[0] = "<ESC>1<enter>";
  macros.texts[1] = "<f2><F10><Up><DOWN>";
  macros.texts[10] = "&DATEYYYY&&dateyy&";
  macros.texts[19] = "  blanks kept  ";
  macros.texts[29] = "CUST<ENTER>";
  macros.descriptions[0] = "Escape, one, Enter";
  macros.descriptions[10] = "Both dates";
  macros.descriptions[29] = "Open the customers";
  write_macro_file(macros);
  const std::string written = read_whole_file(kMacroFileName);
  put("fuzz_macro_file", "every_token", written);
  // Only the first kMacroCount lines are kept, so the reader meets a file that stops before the
  // lines that follow the texts.
  put("fuzz_macro_file", "texts_only", first_lines(written, kMacroCount));
  std::string lf_only;
  // The written lines are split and joined again with bare LF, giving a file that differs from the
  // writer's only in its line ends.
  for (const std::string& line : split_text_lines(written)) lf_only += line + "\n";
  put("fuzz_macro_file", "lf_line_ends", lf_only);
}

void lookup_tables() {
  // The entries include the key "AB" twice, an empty key and a key with leading blanks, so the
  // reader's handling of duplicates and blanks is reached from real written bytes.
  write_lookup_table({{"zz", "Last"}, {"AB", "Alpha"}, {"", "no input item"}, {"AB", "again"},
                      {"  X", " blanks kept "}});
  const std::string written = read_whole_file(kLookupTableFileName);
  put("fuzz_lookup_table", "saved_entries", written);
  std::string lf_only;
  for (const std::string& line : split_text_lines(written)) lf_only += line + "\n";
  put("fuzz_lookup_table", "lf_line_ends", lf_only);
  // The count line claims 9 entries while only three lines follow it, so the reader runs out of
  // lines before the count.
  put("fuzz_lookup_table", "count_above_lines", " 9\r\nA\r\nB\r\nalpha\r\n");
  // The count line is 250, then 250 keys, then 250 descriptions, which goes past the 200 entries
  // the reader may hold.
  std::string many = " 250\r\n";
  for (int k = 1; k <= 250; ++k) many += "K" + std::to_string(k) + "\r\n";
  for (int k = 1; k <= 250; ++k) many += "Lookup " + std::to_string(k) + "\r\n";
  put("fuzz_lookup_table", "more_than_200", many);
  put("fuzz_lookup_table", "negative_count", "-3\r\nA\r\nB\r\nC\r\n");
}

// The blank forms file comes from a default FormsFile, as file setup makes it.
void forms_files() {
  write_forms_file("BLANK", FormsFile{});
  put("fuzz_forms_file", "file_setup_blank", read_whole_file(forms_file_name("BLANK")));

  FormsFile forms;
  const auto line = [](Form& form, int k, const std::string& text) {
    form.text.replace(static_cast<std::size_t>((k - 1) * kFormLineWidth), text.size(), text);
  };
  Form& letter = forms.forms[0];
  line(letter, 1, "@                                        [");
  line(letter, 3, "Dear ^1,");
  line(letter, 5, "your balance of #12 is due.  #5 @ #0 #");
  line(letter, 10, "\\ the end of the form");
  letter.name = "Reminder letter     ";
  Form& card = forms.forms[3];
  // The card's last text character and character 100 (a NUL) are set so that bytes at the very end
  // and a zero byte inside a form are read back.
  card.text.back() = '#';
  card.text[100] = '\0';
  card.name = "Card                ";
  write_forms_file("FORMS", forms);
  const std::string written = read_whole_file(forms_file_name("FORMS"));
  put("fuzz_forms_file", "letter_and_card", written);
  // With a record of 5280 text bytes plus a 20-byte name, 5300 in all, 6000 bytes stop 700 bytes
  // into form 2.
  put("fuzz_forms_file", "cut_inside_form_2", written.substr(0, 6000));
}

// What the data file target reads before the file: record count, field count, each field's
// length and type, unused bytes before the flag.
std::string data_file_header(const DatabaseDefinition& definition, int count) {
  // Builds the prefix the data file target reads before the file: a 16-bit little-endian count (4
  // gives 0x04 0x00), a field count byte, then each field's 16-bit length and type byte.
  std::string header;
  const auto put16 = [&](int value) {
    header += static_cast<char>(value & 0xFF);
    header += static_cast<char>((value >> 8) & 0xFF);
  };
  put16(count);
  header += static_cast<char>(definition.field_count);
  int width = 0;
  for (int n = 0; n < definition.field_count; ++n) {
    const FieldDefinition& field = definition.fields[static_cast<std::size_t>(n)];
    put16(field.length);
    header += static_cast<char>(field.type);
    width += field.length;
  }
  // The last byte is the record width minus the sum of the field lengths; the target adds it back
  // to the width it works out for itself.
  header += static_cast<char>(definition.record_width - width);
  return header;
}

// The sample database is made here and reused later by key_indexes and import_sources, so main
// must call this first.
void data_files() {
  make_sample_database("SAMPLE");
  const DatabaseDefinition sample = read_definition_file("SAMPLE");
  const std::string sample_data = read_whole_file(data_file_name("SAMPLE"));
  const int sample_count = read_index_header(key_index_file_name("SAMPLE")).record_count;
  put("fuzz_data_file", "every_type", data_file_header(sample, sample_count) + sample_data);
  // The header claims three more records than the data file holds, so the target's reads go past
  // the end of the file.
  put("fuzz_data_file", "count_beyond_the_file",
      data_file_header(sample, sample_count + 3) + sample_data);

  make_demo_database("DEMO", 12);
  const DatabaseDefinition demo = read_definition_file("DEMO");
  put("fuzz_data_file", "demo_customers",
      data_file_header(demo, read_index_header(key_index_file_name("DEMO")).record_count) +
          read_whole_file(data_file_name("DEMO")));

  // An empty data file whose records are the sample's width plus one byte, the deletion flag, with
  // a count of 0.
  create_empty_data_file("EMPTY.QV", sample.record_width + 1);
  put("fuzz_data_file", "new_database", data_file_header(sample, 0) + read_whole_file("EMPTY.QV"));
}

// Besides a new index, this copies the indexes of SAMPLE and DEMO that data_files made, and builds
// one for 40 demo customers.
void key_indexes() {
  create_empty_index("EMPTYA");
  put("fuzz_key_index", "new_index", read_whole_file("EMPTYA"));
  put("fuzz_key_index", "every_type", read_whole_file(key_index_file_name("SAMPLE")));
  put("fuzz_key_index", "demo_12_customers", read_whole_file(key_index_file_name("DEMO")));
  make_demo_database("DEMO40", 40);
  put("fuzz_key_index", "demo_40_customers", read_whole_file(key_index_file_name("DEMO40")));

  // Three levels with tabular screens in the header: keys in a scattered order.
  std::array<TabularScreen, 2> screens;
  screens[0].header_line = "Name        Balance";
  screens[0].fields = {1, 3};
  screens[1].fields = {7, 2, 4};
  create_empty_index("DEEPA", screens);
  KeyIndex index = open_key_index("DEEPA");
  // Since 37 and 96 share no factor, (n * 37) % 96 visits each value 0 to 95 once in scattered
  // order (n = 0, 1, 2, 3 give 0, 37, 74, 15), so the keys are KEY 100 to KEY 195 each once, with
  // record numbers 1 to 96.
  for (int n = 0; n < 96; ++n) {
    insert_key(index, "KEY " + std::to_string((n * 37) % 96 + 100), n + 1);
  }
  write_back_header(index);
  put("fuzz_key_index", "three_levels_with_screens", read_whole_file("DEEPA"));
}

// These texts are written by hand; the filter terminator and the OR separator appear in upper,
// lower and mixed case, and the last text stops part way with LF-only line ends.
void search_filters() {
  put("fuzz_search_filter", "one_filter",
      "0\r\n1\r\nBoston customers\r\nBOSTON\r\n1\r\n1\r\nENDFILTER\r\n");
  put("fuzz_search_filter", "every_search_type",
      "1\r\n3\r\nBy name\r\nDates and numbers\r\nExclusions\r\n"
      "smith\r\n1\r\n4\r\n*or*\r\nZIMMER\r\n1\r\n1\r\nEndFilter\r\n"
      "07-04-96\r\n2\r\n3\r\n100\r\n3\r\n2\r\n02-29-2000\r\n4\r\n4\r\n*OR*\r\n01-01\r\n6\r\n2\r\n"
      "ENDFILTER\r\n"
      "MA\r\n5\r\n5\r\n?ash\r\n7\r\n6\r\nENDFILTER\r\n");
  put("fuzz_search_filter", "eight_items_then_or",
      "0\r\n1\r\nMany\r\n"
      "A\r\n1\r\n1\r\nB\r\n1\r\n1\r\nC\r\n1\r\n1\r\nD\r\n1\r\n1\r\n"
      "E\r\n1\r\n1\r\nF\r\n1\r\n1\r\nG\r\n1\r\n1\r\nH\r\n1\r\n1\r\n"
      "*OR*\r\n5\r\n3\r\n4\r\nENDFILTER\r\n");
  put("fuzz_search_filter", "cut_short_in_lf_lines", "1\n2\nFirst\nSecond\nX\n1\n");
}

// One slot is read from a repository fixture; the rest come from the report table writer, first
// with every slot free, then with the first and last slots used.
void report_tables() {
  put("fuzz_report_table", "five_fields", source_file("tests/utilities/setup/fixtures/FIVEY"));
  write_report_table_file("TABLE", ReportTable{});
  put("fuzz_report_table", "all_slots_free", read_whole_file(report_table_file_name("TABLE")));
  ReportTable table;
  table.slots[0].name = "Customers, by name";
  // Values 1 to 4 get 4, 3, 2 and 1; value 41 is negative and value 0 of the last slot is 32767,
  // the largest 16-bit value.
  for (int v = 1; v <= 4; ++v) table.slots[0].values[static_cast<std::size_t>(v)] = 5 - v;
  table.slots[0].values[37] = 2;
  table.slots[0].values[41] = -1;
  table.slots[8].name = "Last \"slot\"";
  table.slots[8].values[1] = 36;
  table.slots[8].values[0] = 32767;
  write_report_table_file("TABLE", table);
  put("fuzz_report_table", "first_and_last_slot", read_whole_file(report_table_file_name("TABLE")));
}

// Each preset is written by format_selection_preset: a default one, one with a negative grouping
// mode, and one using sort fields, subtotals, totals and three criteria slots (0, 1 and 8).
void selection_presets() {
  SelectionPreset all_records;
  put("fuzz_selection_preset", "all_records", format_selection_preset(all_records));
  SelectionPreset fast_descending;
  fast_descending.selection_choice = 3;
  fast_descending.selection_mode = 2;
  fast_descending.grouping_mode = -1;
  put("fuzz_selection_preset", "fast_sort_descending", format_selection_preset(fast_descending));
  SelectionPreset search_sort;
  search_sort.selection_choice = 4;
  search_sort.statistics = true;
  search_sort.selection_mode = 5;
  search_sort.new_page_after_subtotals = true;
  search_sort.subtotal_field = 1;
  search_sort.sort_fields = {1, -2, 3};
  search_sort.grouping_mode = 2;
  search_sort.total_flags[1] = 7;
  search_sort.criteria.highest_level = 1;
  search_sort.criteria.slots[0] = {.field = 1, .comparison = ComparisonCode::kContains,
                                   .value = "SM?TH"};
  search_sort.criteria.slots[1] = {.field = 2, .comparison = ComparisonCode::kNumberLess,
                                   .value = "     100"};
  search_sort.criteria.slots[8] = {.field = 3, .comparison = ComparisonCode::kContains,
                                   .negate = 1, .value = "960704  "};
  const std::string text = format_selection_preset(search_sort);
  put("fuzz_selection_preset", "search_sort_statistics", text);
  // The first 80 lines of the full preset text, so the reader finds the text ending early.
  put("fuzz_selection_preset", "cut_short", first_lines(text, 80));
}

void screen_texts() {
  std::string text = blank_screen_text();
  const auto line = [&](int l, int column, const std::string& s) {
    text.replace(static_cast<std::size_t>((l - 1) * kScreenTextLineWidth + column - 1), s.size(), s);
  };
  line(1, 30, "CUSTOMER CARD");
  line(2, 1, std::string(80, '\xc4'));
  line(10, 5, "\xc9\xcd\xcd\xbb Notes");
  line(21, 70, "page 1");
  write_screen_text_file("SCREEN", text);
  const std::string written = read_whole_file(screen_text_file_name("SCREEN"));
  put("fuzz_screen_text", "customer_card", written);
  put("fuzz_screen_text", "cut_short", written.substr(0, 200));
  // Extra bytes after the written record test that the reader stops at the record's length.
  put("fuzz_screen_text", "longer_than_the_record", written + "\r\n\x1a");
}

// The sample database exported by the export writer in the form each import target reads.
void import_sources() {
  // Reads SAMPLE's records 1 to the count in its index header and passes each one, with all seven
  // fields, to the export writer in the chosen format.
  const DatabaseDefinition definition = read_definition_file("SAMPLE");
  DataFile data = open_data_file(data_file_name("SAMPLE"), record_layout_of(definition), true);
  const int count = read_index_header(key_index_file_name("SAMPLE")).record_count;
  const auto exported = [&](ExportFormat format) {
    const ExportLayout layout =
        make_export_layout(format, ',', definition, {1, 2, 3, 4, 5, 6, 7});
    std::string out = export_header(layout);
    for (int n = 1; n <= count; ++n) {
      read_record(data, n);
      append_export_record(out, layout, data.record);
    }
    return out;
  };
  put("fuzz_import_peachtext", "sample_records", exported(ExportFormat::kPeachtext));
  // The first 10 lines of the Peachtext export, so the last record in it is incomplete.
  put("fuzz_import_peachtext", "last_record_cut_short",
      first_lines(exported(ExportFormat::kPeachtext), 10));
  put("fuzz_import_fixed_length", "sample_records", exported(ExportFormat::kFixedLength));
  put("fuzz_import_comma_delimited", "sample_records", exported(ExportFormat::kCommaDelimited));
  put("fuzz_import_comma_delimited", "demo_customers",
      first_lines(source_file("scripts/demo_data/customers.csv"), 8));
  put("fuzz_import_text_editor", "sample_records", exported(ExportFormat::kTextEditor));
  put("fuzz_import_text_editor", "short_lines", "ABC\r\nDEF\r\nGH\nIJK");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly two arguments are accepted; anything else prints the usage line and returns 2.
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_corpus CORPUS_FOLDER SOURCE_FOLDER\n");
    return 2;
  }
  corpus_folder = fs::absolute(argv[1]);
  source_folder = fs::absolute(argv[2]);
  try {
    // Scratch databases and files (DEF, SAMPLE, DEMO, TABLE and the rest) are made in the private
    // folder, and only put writes into the corpus; leaving the try block goes back to the previous
    // folder.
    fuzz::InPrivateFolder folder;
    definition_files();
    config_files();
    macro_files();
    lookup_tables();
    // data_files must run before key_indexes and import_sources, which read the SAMPLE and DEMO
    // files it leaves behind.
    data_files();
    key_indexes();
    search_filters();
    report_tables();
    selection_presets();
    screen_texts();
    forms_files();
    import_sources();
  } catch (const QvError& failure) {
    std::fprintf(stderr, "make_fuzz_corpus: error %d\n", failure.number);
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_fuzz_corpus: %s\n", failure.what());
    return 1;
  }
  return 0;
}
