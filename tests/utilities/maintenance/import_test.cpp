// "Import file": the five source forms run through the command's screens on real files, the
// capacity stop, the ways back to the format menu and the command's error handler.
#include "utilities/maintenance/import.h"
#include "utilities/maintenance/import_sources.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"
#include "utilities/program_state.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

using testing::FieldSketch;
using testing::HeadlessScreen;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// ENTER and Esc as ordinary keys, for the scripts below.
const KeyCode kEnter = ordinary_key(key_char::kEnter);
const KeyCode kEsc = ordinary_key(key_char::kEsc);

void make_database(const std::string& base_name, const std::vector<FieldSketch>& fields) {
  save_new_database(base_name, make_definition(fields));
}

// The destination of most cases: record width 38.
const std::vector<FieldSketch> kCustomerFields = {{"Name", FieldType::kCharacter, 12},
                                                  {"Since", FieldType::kDate, 8},
                                                  {"Balance", FieldType::kNumeric, 8, 2},
                                                  {"Opened", FieldType::kYear, 10}};
// 12 + 8 + 8 + 10 = 38. Stored records are one byte longer, hence the kCustomerWidth + 1 passed to
// stored_records.
constexpr int kCustomerWidth = 38;

// A customer record's field area as stored: text left-justified, the balance right-justified.
std::string customer(const std::string& name, const std::string& since = "",
                     const std::string& balance = "", const std::string& opened = "") {
  // The balance is right-justified in 8 ("12.5" gets 4 leading blanks), so balance may be at most
  // 8 characters.
  return padded(name, 12) + padded(since, 8) + std::string(8 - balance.size(), ' ') + balance +
         padded(opened, 10);
}

// The records of a database as stored: field area and flag, records 1 to its record count.
std::vector<std::string> stored_records(const std::string& base_name, int record_length) {
  // The record count is read from the key index header, so only the records it counts are
  // returned, however many bytes the data file holds.
  const int count = read_index_header(key_index_file_name(base_name)).record_count;
  const std::string bytes = read_whole_file(data_file_name(base_name));
  std::vector<std::string> records;
  for (int n = 0; n < count; ++n) {
    records.push_back(bytes.substr(static_cast<std::size_t>(n * record_length),
                                   static_cast<std::size_t>(record_length)));
  }
  return records;
}

std::vector<IndexEntry> index_entries(const std::string& base_name) {
  // Walks the index in key order and collects every entry until next_in_key_order gives none.
  KeyIndex index = open_key_index(key_index_file_name(base_name), true);
  KeyWalk walk;
  std::vector<IndexEntry> entries;
  while (auto entry = next_in_key_order(index, walk)) entries.push_back(*entry);
  return entries;
}

// What the index must hold for these records: field 1's first characters upper-cased in 27,
// in key order, equal keys in record order.
std::vector<std::pair<std::string, int>> expected_keys(const std::vector<std::string>& records,
                                                       int first_field_length) {
  std::vector<std::pair<std::string, int>> keys;
  for (std::size_t n = 0; n < records.size(); ++n) {
    // Each key is the first field's characters, padded or cut to kRecordKeyLength and then
    // upper-cased. The stable sort keeps equal keys in record-number order, which is the order the
    // index is expected to give them.
    std::string key = padded(records[n].substr(0, static_cast<std::size_t>(first_field_length)),
                             kRecordKeyLength);
    keys.emplace_back(upper_ascii(key), static_cast<int>(n) + 1);
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return keys;
}

// The utilities program's state on a headless screen, started up as after a restart.
struct ImportScreen {
  HeadlessScreen s;
  // The console is bound to the headless screen before start_up, so every prompt and message of
  // the command lands there.
  ProgramState state{.ui = {.console = s.console}};
  ImportScreen() { start_up(state); }

  // The keys of one import: format hot key, destination, source, and ENTER after "Done".
  void script_import(const std::string& hot_key, const std::string& destination,
                     const std::string& source) {
    // The format hot key needs no ENTER, but the destination and the source each end with one.
    s.backend.type(hot_key);
    s.backend.type(destination);
    s.backend.press(kEnter);
    s.backend.type(source);
    s.backend.press(kEnter);
  }
};

const std::string kEnterPrompt = "press " + kEnterSymbol;

// One existing record in the destination, so imported ones must follow it.
const std::string kExisting = customer("Existing", "960101", "1.00", "19960101");

void make_customer_database_with_one_record() {
  make_database("CUST", kCustomerFields);
  write_host_file("EXISTING.DAT", kExisting);
  // The existing record is added by a fixed-length import and becomes record 1, ahead of every
  // imported record.
  ASSERT_EQ(import_into(ImportFormat::kFixedLength, "CUST", "EXISTING.DAT"), 1);
}

struct ImportCase {
  const char* what;
  ImportFormat format;
  const char* typed_source;
  std::string source;  // the file's bytes; format 5: the fixed-length records of SRC
  std::vector<std::string> imported;  // field areas of the records appended
};

TEST(ImportFile, EveryFormatAppendsStoredRecordsWithTheirKeys) {
  // Four lines per record in field order. "Ives" has only two lines, so they are left over and
  // ignored. Hill's empty lines give blank fields.
  const std::string peachtext =
      "Gray\r\n07-04-96\r\n12.5\r\n07-04-1996\r\n"
      "Hill\r\n\r\n-3\r\n\r\n"
      "Ives\r\n01-01-01\r\n";
  // Two full 38-byte records and a trailing 14-byte partial one that is dropped. "whatever" lands
  // in the Year field unchanged, since fixed-length bytes are not converted.
  const std::string raw_records = customer("Kelly", "07-04-96", "12.5", "whatever") +
                                  customer("Lamb, Jr", "", "", "") + "Moore, partial";
  // In the text editor case, the first line "ABCDE" is 5 long, so records are cut every 7 bytes
  // and the second record's 5 bytes are "FG\r\nH". In the qorvale case, source fields 20 and 3
  // wide go into fields 1 and 2: "Roberts-Williamson-X" is cut to the 12 of Name, and "A12" is
  // stored as it stands in the Since field.
  const ImportCase cases[] = {
      {"comma: a quoted comma belongs to the value, dates stored year first, numbers right",
       ImportFormat::kCommaDelimited, "in.txt", "\"Smith, Jr\",07-04-96,12.5,07-04-1996\r\n",
       {customer("Smith, Jr", "960704", "12.5", "19960704")}},
      {"comma: values run on over line ends, empty values give blank fields",
       ImportFormat::kCommaDelimited, "in.txt",
       "Adams,07-04-96\r\n3,01-02-1990\r\nBaker\r\n,1.25,\r\n",
       {customer("Adams", "960704", "3", "19900102"), customer("Baker", "", "1.25", "")}},
      {"comma: blanks around an unquoted value are dropped", ImportFormat::kCommaDelimited,
       "in.txt", "  Cole  , 01-02-03 ,  7  ,\n",
       {customer("Cole", "030102", "7", "")}},
      {"comma: an incomplete last record is not stored", ImportFormat::kCommaDelimited, "in.txt",
       "Dale,01-01-90,1,01-01-1990\r\nEvans,02-02-92\r\n",
       {customer("Dale", "900101", "1", "19900101")}},
      {"comma: a quoted value may hold line ends; text after its quote is ignored",
       ImportFormat::kCommaDelimited, "in.txt", "\"Fox\r\nX\" Jr,,\"5\",\r\n",
       {customer("Fox\r\nX", "", "5", "")}},
      {"comma: a long first value keeps its first characters", ImportFormat::kCommaDelimited,
       "in.txt", "abcdefghijklmnopqrstuvwxyz,,,\r\n", {customer("abcdefghijkl")}},
      {"comma: an empty file adds nothing", ImportFormat::kCommaDelimited, "in.txt", "", {}},
      {"comma: a value longer than its field keeps the blanks that text follows",
       ImportFormat::kCommaDelimited, "in.txt", "Gill,,12      34,\r\nHart,,12            ,\r\n",
       {customer("Gill", "", "12      "), customer("Hart", "", "12")}},
      {"comma: a date value too long to be a date is stored blank",
       ImportFormat::kCommaDelimited, "in.txt", "Iris,,,07-04-1996123456789\r\n",
       {customer("Iris", "", "", "")}},
      {"peachtext: a line per field, leftover lines ignored", ImportFormat::kPeachtext, "in.txt",
       peachtext,
       {customer("Gray", "960704", "12.5", "19960704"), customer("Hill", "", "-3", "")}},
      {"peachtext: a line is the value as it stands", ImportFormat::kPeachtext, "in.txt",
       "Jones, Kay\n  -  -  \n   12.50\n  -  -    \n",
       {customer("Jones, Kay", "", "12.50", "")}},
      {"fixed length: bytes copied unconverted, a partial last record dropped",
       ImportFormat::kFixedLength, "in.dat", raw_records,
       {customer("Kelly", "07-04-96", "12.5", "whatever"), customer("Lamb, Jr")}},
      {"text editor: lines of L + 2 bytes, blank-filled to the record",
       ImportFormat::kTextEditor, "in.txt", "Lane        07-04-96\r\nMoore       01-02-03\r\n",
       {customer("Lane", "07-04-96"), customer("Moore", "01-02-03")}},
      {"text editor: records are cut every L + 2 bytes whatever the lines",
       ImportFormat::kTextEditor, "in.txt", "ABCDE\r\nFG\r\nHIJKL\r\n",
       {customer("ABCDE"), customer("FG\r\nH")}},
      {"text editor: a last line without its line end is a record", ImportFormat::kTextEditor,
       "in.txt", "Noble\r\nOwens", {customer("Noble"), customer("Owens")}},
      {"text editor: a line longer than the record is cut", ImportFormat::kTextEditor, "in.txt",
       std::string(45, 'P') + "\r\n", {std::string(kCustomerWidth, 'P')}},
      {"qorvale: field n into field n, cut or blank-filled; missing fields blank",
       ImportFormat::kQorvale, "src.qv",
       padded("Quinn", 20) + "A12" + "Roberts-Williamson-X" + "B7 ",
       {customer("Quinn", "A12"), customer("Roberts-Will", "B7")}},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    make_customer_database_with_one_record();
    // A qorvale source is itself a database: SRC is created and filled by a fixed-length import,
    // and the screen then names it "src.qv".
    if (c.format == ImportFormat::kQorvale) {
      make_database("SRC", {{"Name", FieldType::kCharacter, 20}, {"Code", FieldType::kCharacter, 3}});
      write_host_file("SRC.DAT", c.source);
      import_into(ImportFormat::kFixedLength, "SRC", "SRC.DAT");
    } else {
      write_host_file(c.typed_source, c.source);
    }

    ImportScreen screen;
    // Hot keys indexed by format value minus one, so the formats are numbered 1 to 5 in the order
    // Peachtext, Fixed length, Comma, Text editor, Qorvale (kCommaDelimited is 3, key C).
    const char hot_keys[] = "PFCTQ";
    screen.script_import(std::string(1, hot_keys[static_cast<int>(c.format) - 1]), "cust",
                         c.typed_source);
    screen.s.backend.press(kEnter);  // after "Done"
    EXPECT_THROW(import_file(screen.state), Restart);
    EXPECT_EQ(screen.s.text(22, 66, 4), "Done");

    // Every stored record is its field area plus one byte, a blank for each of these records, none
    // of them marked.
    std::vector<std::string> expected = {kExisting + " "};
    for (const std::string& record : c.imported) expected.push_back(record + " ");
    const std::vector<std::string> records = stored_records("CUST", kCustomerWidth + 1);
    EXPECT_EQ(records, expected);

    const std::vector<IndexEntry> entries = index_entries("CUST");
    // 12 is Name's width, the field the keys are taken from.
    const auto keys = expected_keys(expected, 12);
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      EXPECT_EQ(entries[k].key, keys[k].first) << k;
      EXPECT_EQ(entries[k].record_number, keys[k].second) << k;
    }
  }
}

// Runs the action in a child process whose address space may grow by `headroom` bytes at most,
// and gives its exit status: the action's result, 100 + the error number it ended in, 1000 +
// a signal that ended it. AddressSanitizer reserves address space of its own, so under it the
// child runs without the limit.
int exit_status_with_memory_headroom(std::size_t headroom, const std::function<int()>& action) {
  // The child measures its own size in pages from /proc/self/statm and caps its address space at
  // that size plus the headroom, so the action can grow by at most that much. Exit status 99 means
  // the limit could not be set.
  const pid_t child = fork();
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit address_space{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &address_space) != 0) _exit(99);
#else
    (void)headroom;
#endif
    try {
      // _exit leaves the child without running the parent's exit handlers or the test framework's
      // teardown a second time.
      _exit(action());
    } catch (...) {
      _exit(100 + error_number_of_current_exception());
    }
  }
  int status = 0;
  // -1 when the fork or the wait failed, which no expected status equals.
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(ImportFile, ALineOfMegabytesIsReadInBoundedMemory) {
  // 8 MB without a line end, where a field takes a few bytes: read whole, such a value would
  // need more than the 4 MB the importing process may add, and end in "Out of memory" (107).
  const std::string run(8 << 20, 'x');
  struct Case {
    const char* what;
    ImportFormat format;
    std::string source;
    std::string imported;  // the field area of the one record added
  };
  const Case cases[] = {
      {"comma delimited", ImportFormat::kCommaDelimited, "Long" + run + ",07-04-96,12.5," + run,
       customer("Long" + run.substr(0, 8), "960704", "12.5", "")},
      {"peachtext", ImportFormat::kPeachtext, run + "\r\n07-04-96\r\n12.5\r\n" + run,
       customer(run.substr(0, 12), "960704", "12.5", "")},
      {"text editor", ImportFormat::kTextEditor, "Long" + run,
       "Long" + run.substr(0, kCustomerWidth - 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    make_customer_database_with_one_record();
    write_host_file("BIG.TXT", c.source);
    // An exit status of 1 is import_into's count of one record added. A failure would show as 100
    // or more.
    EXPECT_EQ(exit_status_with_memory_headroom(
                  4 << 20, [&] { return import_into(c.format, "CUST", "BIG.TXT"); }),
              1);
    EXPECT_EQ(stored_records("CUST", kCustomerWidth + 1),
              (std::vector<std::string>{kExisting + " ", c.imported + " "}));
  }
}

TEST(ImportSources, ValuesAreKeptUpToTheirLimitAndTheRestIsPassedOver) {
  TempFolder folder;
  const std::string run(4 << 20, 'y');
  write_host_file("SRC.TXT", "ab" + run + ",\"Smith, Jr\",tail\r\n" + run + "\r\nlast");
  SourceFile source = open_source_file("SRC.TXT");
  std::string text;
  // With a limit of 5, the first value gives "abyyy"; the rest of its 4 MB is passed over up to
  // the comma that ends it.
  read_list_value(source, text, 5);
  EXPECT_EQ(text, "abyyy");
  // Neither the value nor the source's buffer came to hold the whole 4 MB run: both stay under 1
  // MB together.
  EXPECT_LT(text.capacity() + source.buffer.capacity(), 1u << 20) << "nothing held the line";
  // The comma inside the quotes does not end the value, which is cut to its first 5 characters.
  read_list_value(source, text, 5);
  EXPECT_EQ(text, "Smith");
  read_list_value(source, text, 5);
  EXPECT_EQ(text, "tail");
  // "tail" ended at the line end, so read_line starts at the next line, the 4 MB run, and keeps 3
  // characters. The final "last" has no line end, gives "las", and leaves the source at its end.
  read_line(source, text, 3);
  EXPECT_EQ(text, "yyy");
  EXPECT_LT(text.capacity() + source.buffer.capacity(), 1u << 20);
  read_line(source, text, 3);
  EXPECT_EQ(text, "las");
  EXPECT_TRUE(at_end(source));

  write_host_file("LINE.TXT", run + "\r\n");
  // The full line length of 4,194,304 is reported, not counting its line end and without a limit
  // on it.
  EXPECT_EQ(first_line_length("LINE.TXT"), run.size());
}

// Values and lines are found eight bytes at a time: every length around the word boundaries,
// with bytes above 127 (code page 437 letters) and separators in every position of a word.
TEST(ImportSources, SeparatorsAreFoundAtEveryPositionOfAWord) {
  TempFolder folder;
  std::string file;
  std::vector<std::string> values;
  // Values 0 to 26 characters long hold a byte above 127 wherever i % 3 is 1. They end in turn
  // with CR LF, a comma, or a lone LF, so every kind of separator falls at every offset within an
  // 8-byte word.
  for (int length = 0; length <= 26; ++length) {
    std::string value;
    for (int i = 0; i < length; ++i) value += i % 3 == 1 ? '\x82' : static_cast<char>('a' + i);
    values.push_back(value);
    file += value + (length % 3 == 0 ? "\r\n" : length % 3 == 1 ? "," : "\n");
  }
  // A quoted value holding a comma, a high byte and CR LF, then "z". Then two lines, the first
  // ended by a lone CR, which read_line must also treat as a line end.
  file += "\"q,\x82\r\n\",z\r\nline one\rline two\n";
  write_host_file("SRC.TXT", file);
  SourceFile source = open_source_file("SRC.TXT");
  std::string text;
  for (const std::string& value : values) {
    read_list_value(source, text, 100);
    EXPECT_EQ(text, value);
  }
  read_list_value(source, text, 100);
  EXPECT_EQ(text, "q,\x82\r\n");
  read_list_value(source, text, 100);
  EXPECT_EQ(text, "z");
  read_line(source, text, 100);
  EXPECT_EQ(text, "line one");
  read_line(source, text, 100);
  EXPECT_EQ(text, "line two");
  EXPECT_TRUE(at_end(source));
}

TEST(ImportFile, StopsAtTheRecordCapacity) {
  struct CapacityCase {
    const char* what;
    ImportFormat format;
    int existing;
    int offered;
    int added;
    const char* shown;  // the last number of the "Copying" line: never more than were stored
  };
  // Each case fills the database to 32,000 at most: 31,995 + 5 and 31,998 + 2 reach it, and a
  // database already holding 32,000 takes none. The Copying line shows 32000, 2 and nothing.
  const CapacityCase cases[] = {
      {"qorvale: 10 records into 31,995", ImportFormat::kQorvale, 31995, 10, 5, "32000"},
      {"comma: 5 records into 31,998", ImportFormat::kCommaDelimited, 31998, 5, 2, "2"},
      {"fixed length into a full database", ImportFormat::kFixedLength, 32000, 3, 0, ""},
  };
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    make_database("CUST", kCustomerFields);
    std::string filler;
    // The filler records ("R1", "R2", …) are written as fixed-length records, and the ASSERT makes
    // sure all of them went in before the capacity is tested.
    for (int n = 1; n <= c.existing; ++n) filler += customer("R" + std::to_string(n));
    write_host_file("FILLER.DAT", filler);
    ASSERT_EQ(import_into(ImportFormat::kFixedLength, "CUST", "FILLER.DAT"), c.existing);

    std::string offered;
    for (int n = 1; n <= c.offered; ++n) {
      const std::string name = "New" + std::to_string(n);
      // The comma source has one line per record with three empty fields. The other formats get
      // fixed-length records, which also fill the qorvale source SRC.
      offered += c.format == ImportFormat::kCommaDelimited ? name + ",,,\r\n" : customer(name);
    }
    std::string typed = "in.txt";
    if (c.format == ImportFormat::kQorvale) {
      make_database("SRC", kCustomerFields);
      write_host_file("SRC.DAT", offered);
      import_into(ImportFormat::kFixedLength, "SRC", "SRC.DAT");
      typed = "src";
    } else {
      write_host_file(typed, offered);
    }

    ImportScreen screen;
    const char hot_keys[] = "PFCTQ";
    screen.script_import(std::string(1, hot_keys[static_cast<int>(c.format) - 1]), "cust", typed);
    screen.s.backend.press(kEnter);
    EXPECT_THROW(import_file(screen.state), Restart);
    EXPECT_EQ(screen.s.text(22, 37, 6), padded(c.shown, 6));
    // The records left out are said, with their count.
    EXPECT_EQ(screen.s.text(17, 12, 36),
              padded("Database full, records left out: " + std::to_string(c.offered - c.added), 36));

    const std::vector<std::string> records = stored_records("CUST", kCustomerWidth + 1);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.existing + c.added));
    for (int n = 1; n <= c.added; ++n) {
      EXPECT_EQ(records[static_cast<std::size_t>(c.existing + n - 1)],
                customer("New" + std::to_string(n)) + " ");
    }
    // One index entry per stored record, so no key was written for a record left out.
    EXPECT_EQ(index_entries("CUST").size(), records.size());
  }
}

// Ways back to the format menu: the source or destination is not there, or the user cancels.
// None of them changes the destination.
TEST(ImportFile, GoesBackToTheFormatMenuWithoutChangingTheDestination) {
  struct BackCase {
    const char* what;
    std::string transfer_folder;
    std::vector<std::pair<std::string, std::string>> files;  // host path, bytes
    std::vector<KeyCode> keys;                               // up to the format menu again
    std::string status;                                      // row 25 from column 27
  };
  // "ENTER" and "ESC" become those keys; any other text is typed one character at a time.
  auto keys_of = [](std::initializer_list<std::string> texts) {
    std::vector<KeyCode> keys;
    for (const std::string& text : texts) {
      if (text == "ENTER") keys.push_back(kEnter);
      else if (text == "ESC") keys.push_back(kEsc);
      else for (const char ch : text) keys.push_back(ordinary_key(static_cast<std::uint8_t>(ch)));
    }
    return keys;
  };
  const std::string not_found = "File Not Found..." + kEnterPrompt;
  const BackCase cases[] = {
      {"a missing source, without a message", "", {},
       keys_of({"c", "cust", "ENTER", "nothere.txt", "ENTER"}), ""},
      {"a source outside the transfer folder is not looked for elsewhere", "XFER\\",
       {{"XFER/OTHER.TXT", "x\r\n"}, {"IN.TXT", "Zed,,,\r\n"}},
       keys_of({"c", "cust", "ENTER", "in.txt", "ENTER"}), ""},
      {"an empty text-editor file is error 62", "", {{"EMPTY.TXT", ""}},
       keys_of({"t", "cust", "ENTER", "empty.txt", "ENTER", "ENTER"}), "Error 62 ..." + kEnterPrompt},
      {"a destination that does not exist", "", {},
       keys_of({"c", "nodb", "ENTER", "ENTER"}), not_found},
      {"a database source that does not exist", "", {},
       keys_of({"q", "cust", "ENTER", "nodb", "ENTER", "ENTER"}), not_found},
      {"a database source named with another extension", "", {{"SRC.DAT", "x"}},
       keys_of({"q", "cust", "ENTER", "src.dat", "ENTER"}), ""},
      {"Esc at the destination", "", {}, keys_of({"f", "ESC"}), ""},
      {"Esc at the source", "", {}, keys_of({"f", "cust", "ENTER", "ESC"}), ""},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    make_customer_database_with_one_record();
    for (const auto& [path, bytes] : c.files) write_host_file(path, bytes);
    const std::string data_before = read_host_file("CUST.QV");
    const std::string index_before = read_host_file("CUSTA");

    // With a message to check, a first run stops one key short, so the report is still waiting on
    // row 25 when the keys run out. The second run below gets every key.
    if (!c.status.empty()) {
      // The report waits for the last key of the case, the ENTER after it.
      ImportScreen screen;
      screen.state.import_export_path = c.transfer_folder;
      for (std::size_t k = 0; k + 1 < c.keys.size(); ++k) screen.s.backend.press(c.keys[k]);
      EXPECT_THROW(import_file(screen.state), InputExhausted);
      EXPECT_EQ(screen.s.text(25, 27, static_cast<int>(c.status.size())), c.status);
    }
    ImportScreen screen;
    screen.state.import_export_path = c.transfer_folder;
    for (const KeyCode key : c.keys) screen.s.backend.press(key);
    // Esc at the format menu ends the command with a restart, and an empty script shows that every
    // key of the case was used on the way back there.
    screen.s.backend.press(kEsc);  // the format menu: restart
    EXPECT_THROW(import_file(screen.state), Restart);
    EXPECT_TRUE(screen.s.backend.script.empty());
    EXPECT_EQ(screen.s.text(4, 35, 11), "Import File");
    // After acknowledging, no "Not Found" is left on the status row.
    EXPECT_EQ(screen.s.row(25).find("Not Found"), std::string::npos);
    EXPECT_EQ(read_host_file("CUST.QV"), data_before);
    EXPECT_EQ(read_host_file("CUSTA"), index_before);
  }
}

TEST(ImportFile, PromptsShowTheFoldersAndTheCopyingLine) {
  TempFolder folder;
  std::filesystem::create_directories("DATA");
  // The database sits in DATA and is named with a backslash, as the state's paths are.
  make_database("DATA\\CUST", kCustomerFields);
  write_host_file("XFER/IN.TXT", "Lane\r\n01-02-03\r\n4\r\n\r\nMoore\r\n\r\n\r\n\r\n");
  // A decoy at the top level: the source must come from the XFER transfer folder, not from here.
  write_host_file("IN.TXT", "not this one\r\n");

  ImportScreen screen;
  screen.state.data_path = "DATA\\";
  screen.state.import_export_path = "XFER\\";
  screen.s.backend.type("p");
  // "p" picks Peachtext; ENTER on an empty destination asks again, so script_import goes on with
  // no hot key.
  screen.s.backend.press(kEnter);  // an empty destination is asked again
  screen.script_import("", "cust", "in.txt");
  EXPECT_THROW(import_file(screen.state), InputExhausted);  // waiting after "Done"

  const HeadlessScreen& s = screen.s;
  const ScreenAttributes& attrs = screen.state.ui.attrs;
  EXPECT_EQ(s.text(4, 35, 11), "Import File");
  EXPECT_EQ(s.attr(4, 35), attrs.title_attr);
  EXPECT_EQ(s.text(11, 34, 13), "Select format");
  EXPECT_EQ(s.text(5, 31, 9), "Peachtext");
  EXPECT_EQ(s.text(14, 12, 27), "Destination file DATA\\cust ");
  EXPECT_EQ(s.text(16, 12, 24), "Import file XFER\\in.txt ");
  EXPECT_EQ(s.text(19, 35, 10), "Esc-Cancel");
  EXPECT_EQ(s.text(21, 10, 1), "\xDA");  // the copying window's frame
  EXPECT_EQ(s.text(22, 12, 7), "Copying");
  // Two records were copied: Peachtext takes four lines each, Lane's and Moore's.
  EXPECT_EQ(s.text(22, 37, 2), "2 ");
  EXPECT_EQ(s.text(22, 66, 4), "Done");
  EXPECT_EQ(s.text(25, 35, 9), kEnterPrompt);

  const std::vector<std::string> records = stored_records("DATA\\CUST", kCustomerWidth + 1);
  ASSERT_EQ(records.size(), 2u);
  // The date "01-02-03" is stored year first, as 030102.
  EXPECT_EQ(records[0], customer("Lane", "030102", "4") + " ");
  EXPECT_EQ(records[1], customer("Moore") + " ");
}

TEST(ImportFile, AFullDiskIsReportedAndTheCountOnDiskStaysAsItWas) {
  TempFolder folder;
  make_customer_database_with_one_record();
  std::string source;
  for (int n = 1; n <= 200; ++n) source += "Name" + std::to_string(n) + ",,,\r\n";
  write_host_file("IN.TXT", source);
  const std::string index_before = read_host_file("CUSTA");

  ImportScreen screen;
  screen.script_import("c", "cust", "in.txt");
  file_faults() = {};
  // The disk fills after 50 stored records' worth of bytes (50 × 39 = 1,950), part way through the
  // 200 lines.
  file_faults().disk_full_after_bytes = 50 * (kCustomerWidth + 1);
  EXPECT_THROW(import_file(screen.state), InputExhausted);  // the report waits for ENTER
  file_faults() = {};

  EXPECT_EQ(screen.s.text(25, 27, 12 + 9), "Error 61 ..." + kEnterPrompt);
  // The index file, record count included, is byte for byte as before, so stored_records sees only
  // the existing record even if bytes of new records were written past it.
  EXPECT_EQ(read_host_file("CUSTA"), index_before);
  EXPECT_EQ(stored_records("CUST", kCustomerWidth + 1), std::vector<std::string>{kExisting + " "});
}

TEST(ImportFile, IsItemSixOfTheMainMenu) {
  TempFolder folder;
  HeadlessScreen s;
  s.backend.type("I");
  // "I" on the main menu opens Import File; the keys then run out at its format menu.
  EXPECT_THROW(run_utilities(s.console, {}), InputExhausted);
  EXPECT_EQ(s.text(4, 35, 11), "Import File");
}

}  // namespace
}  // namespace qv
