// The external sort: key allotment, entries, the in-memory sort, runs and merge, the files.
#include "common/select/external_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/error_number.h"
#include "tests/support/headless_screen.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::make_definition;
using testing::make_record;
using testing::read_host_file;
using testing::TempFolder;

std::string entry_text(const SortEntry& entry) { return std::string(entry.begin(), entry.end()); }

TEST(SortKeyAllotment, SharesTheKeyArea) {
  struct Case {
    std::vector<int> lengths;
    std::array<int, 3> allotment;
  };
  const std::vector<Case> cases = {
      {{30, 5}, {22, 5, 0}},   {{4, 20, 20}, {4, 12, 11}}, {{8, 40}, {8, 19, 0}},
      {{10}, {10, 0, 0}},      {{40}, {27, 0, 0}},         {{30, 30}, {13, 14, 0}},
      {{5, 5, 5}, {5, 5, 5}},  {{30, 30, 30}, {9, 9, 9}},  {{2, 30, 1}, {2, 24, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(allot_key_bytes(c.lengths), c.allotment) << ::testing::PrintToString(c.lengths);
  }
}

TEST(SortEntry, CopiesKeysAsEachProgramDoes) {
  const DatabaseDefinition definition = make_definition({
      {"Name", FieldType::kCharacter, 30},
      {"State", FieldType::kCharacter, 5},
      {"Amount", FieldType::kNumeric, 4},
  });
  const RecordLayout layout = record_layout_of(definition);
  const std::string values_name = "abcdefghijklmnopqrstuvwxyz1234";

  // Print program, keys of 30 and 5: allotments 22 and 5; the name runs on to byte 30 and
  // keeps byte 28 in memory.
  SortPlan plan = make_sort_plan(ProgramKind::kPrint, {{1, false}, {2, false}}, layout);
  std::string record = make_record(layout, {values_name, "vwxyz", "12"});
  SortEntry entry = build_sort_entry(plan, layout, record, 258, 0);
  EXPECT_EQ(entry_text(entry).substr(0, 28), "ABCDEFGHIJKLMNOPQRSTUVVWXYZ2");
  EXPECT_EQ(entry[28], 2);  // 258 = 2 + 1 * 256, low byte first
  EXPECT_EQ(entry[29], 1);
  record = make_record(layout, {values_name, "vwxyz", "12"});
  entry = build_sort_entry(plan, layout, record, 258, 3);
  EXPECT_EQ(entry[27], 3);  // the run number

  // A descending key is taken exclusive-or 255 in the buffer and in the entry.
  plan = make_sort_plan(ProgramKind::kPrint, {{3, true}}, layout);
  record = make_record(layout, {"x", "", "12"});
  entry = build_sort_entry(plan, layout, record, 1, 0);
  EXPECT_EQ(entry_text(entry).substr(0, 5), std::string("\xDF\xDF\xCE\xCD") + " ");
  EXPECT_EQ(record.substr(35, 4), "\xDF\xDF\xCE\xCD");

  // Utilities program: the first 27 characters of its one ascending key.
  plan = make_sort_plan(ProgramKind::kUtilities, {{1, true}, {2, false}}, layout);
  ASSERT_EQ(plan.keys.size(), 1u);
  record = make_record(layout, {values_name, "vwxyz"});
  entry = build_sort_entry(plan, layout, record, 7, 0);
  EXPECT_EQ(entry_text(entry).substr(0, 28), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1 ");
}

TEST(SortEntries, MatchesAnyCorrectSortOnEveryShapeOfInput) {
  std::mt19937 random(7);
  auto make = [&](int count, int shape) {
    std::vector<SortEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      SortEntry& e = entries[static_cast<std::size_t>(i)];
      e.fill(' ');
      const int key = shape == 0 ? static_cast<int>(random() % 50)  // many equal keys
                      : shape == 1 ? i                                // already sorted
                      : shape == 2 ? count - i                        // reversed
                      : shape == 3 ? std::min(i, count - i)           // organ pipe
                                   : 0;                               // all keys equal
      e[0] = static_cast<std::uint8_t>(key >> 8);
      e[1] = static_cast<std::uint8_t>(key);
      e[28] = static_cast<std::uint8_t>(i);
      e[29] = static_cast<std::uint8_t>(i >> 8);
    }
    return entries;
  };
  for (int count : {0, 1, 2, 3, 17, 499, 500}) {
    for (int shape = 0; shape < 5; ++shape) {
      std::vector<SortEntry> entries = make(count, shape);
      std::vector<SortEntry> expected = entries;
      std::sort(expected.begin(), expected.end());
      sort_entries(entries.data(), count);
      EXPECT_EQ(entries, expected) << count << " entries, shape " << shape;
    }
  }
}

// ---- Whole sorts over a data file ----

// 1 Name (30), 2 City (12), 3 State (2), 4 Amount (Numeric 8.2).
const DatabaseDefinition& sort_definition() {
  static const DatabaseDefinition definition = make_definition({
      {"Name", FieldType::kCharacter, 30},
      {"City", FieldType::kCharacter, 12},
      {"State", FieldType::kCharacter, 2},
      {"Amount", FieldType::kNumeric, 8, 2},
  });
  return definition;
}

void write_database(const std::vector<std::vector<std::string>>& records) {
  DataFile data = open_data_file("CUST.QV", record_layout_of(sort_definition()));
  for (std::size_t i = 0; i < records.size(); ++i) {
    data.record = make_record(data.layout, records[i]);
    write_record(data, static_cast<int>(i + 1));
  }
}

std::vector<int> sort_database(testing::HeadlessScreen& screen, ProgramKind program, int count,
                               const std::vector<SortKey>& keys,
                               const std::string& temp_folder = "") {
  screen.ui.program = program;
  DataFile data = open_data_file("CUST.QV", record_layout_of(sort_definition()), true);
  sort_records(screen.ui, data, count, keys, temp_folder);
  return read_sort_pointers(temp_folder, count);
}

std::vector<int> numbers(int first, int last) {
  std::vector<int> out;
  for (int n = first; n <= last; ++n) out.push_back(n);
  return out;
}

TEST(SortRecords, OrdersOnUpperCasedTextAndKeepsTheRecords) {
  TempFolder folder;
  write_database({{"smith"}, {"Adams"}, {"jones"}});
  const std::string before = read_host_file("CUST.QV");
  testing::HeadlessScreen screen;
  EXPECT_EQ(sort_database(screen, ProgramKind::kUtilities, 3, {{1, false}}),
            (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(read_host_file("CUST.QV"), before);
  EXPECT_EQ(read_host_file("POINT.Q_V"), std::string("\x02\x00\x03\x00\x01\x00", 6));
  EXPECT_FALSE(file_exists("SCR.Q_V"));  // small files never need the scratch file
}

TEST(SortRecords, EqualKeysFollowRunNumberThenLowThenHighByte) {
  TempFolder folder;
  // 27 equal characters, different after them: only byte 28 and the record number count.
  std::vector<std::vector<std::string>> records;
  for (int n = 1; n <= 600; ++n) {
    records.push_back({std::string(27, 'K') + std::to_string(n % 3), "", "", ""});
  }
  write_database(records);
  auto by_number_bytes = [](std::vector<int> group) {
    std::stable_sort(group.begin(), group.end(), [](int a, int b) {
      return std::make_pair(a & 0xFF, a >> 8) < std::make_pair(b & 0xFF, b >> 8);
    });
    return group;
  };
  testing::HeadlessScreen screen;
  // In memory (300): byte 28 is key text in the print program; the utilities program leaves
  // it blank, so record 256 comes before record 1.
  write_database(std::vector<std::vector<std::string>>(records.begin(), records.begin() + 300));
  std::vector<int> order = sort_database(screen, ProgramKind::kUtilities, 300, {{1, false}});
  EXPECT_EQ(order, by_number_bytes(numbers(1, 300)));
  EXPECT_EQ(order[0], 256);
  EXPECT_EQ(order[1], 1);

  // Two runs (600): run 1's records before run 2's.
  write_database(records);
  std::vector<int> expected = by_number_bytes(numbers(1, 500));
  const std::vector<int> second = by_number_bytes(numbers(501, 600));
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(sort_database(screen, ProgramKind::kUtilities, 600, {{1, false}}), expected);
}

TEST(SortRecords, FiveHundredInMemoryFiveHundredAndOneMerged) {
  std::mt19937 random(11);
  for (int count : {500, 501, 1777}) {
    TempFolder folder;
    std::vector<std::vector<std::string>> records;
    for (int n = 1; n <= count; ++n) {
      std::string name(1 + random() % 6, ' ');
      for (char& c : name) c = static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 4);
      records.push_back({name, "", "", std::to_string(random() % 1000)});
    }
    write_database(records);
    testing::HeadlessScreen screen;
    const std::vector<int> order = sort_database(screen, ProgramKind::kUtilities, count,
                                                 {{1, false}});
    // A permutation, ordered by the upper-cased names.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, numbers(1, count));
    auto key = [&](int n) {
      std::string name = records[static_cast<std::size_t>(n - 1)][0];
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return name + std::string(27 - name.size(), ' ');
    };
    for (std::size_t i = 1; i < order.size(); ++i) {
      ASSERT_LE(key(order[i - 1]), key(order[i])) << count << " records, position " << i;
    }
    EXPECT_EQ(file_exists("SCR.Q_V"), count > 500);
    if (count > 500) {
      EXPECT_EQ(read_host_file("SCR.Q_V").size(), static_cast<std::size_t>(count) * 30);
      EXPECT_EQ(screen.text(11, 20, 7), "Merging");
    } else {
      EXPECT_EQ(screen.text(11, 20, 7), "Writing");
      EXPECT_EQ(screen.text(11, 33, 4), "500 ");
    }
    EXPECT_EQ(screen.text(4, 20, 11), "Configuring");
    EXPECT_EQ(screen.text(7, 20, 7), "Reading");
    EXPECT_EQ(screen.text(7, 33, 5), std::to_string(count) + std::string(5 - std::to_string(count).size(), ' '));
    EXPECT_EQ(screen.text(19, 10, 1), "\xC0");  // the utilities window ends on row 19

    delete_sort_files("");
    EXPECT_FALSE(file_exists("POINT.Q_V"));
    EXPECT_FALSE(file_exists("SCR.Q_V"));
  }
}

// The entry of a record as the layout at the top of external_sort.h describes it, built the
// plain way: the key fields upper-cased and flipped in a copy of the record, then each key
// copied from its field's start to its place, cut at byte 30, a later key over an earlier one.
SortEntry reference_entry(const SortPlan& plan, const RecordLayout& layout, std::string record,
                          int record_number, int run_number) {
  std::vector<int> prepared;
  for (const SortKey& key : plan.keys) {
    if (std::find(prepared.begin(), prepared.end(), key.field) != prepared.end()) continue;
    prepared.push_back(key.field);
    const FieldView& view = layout.fields[static_cast<std::size_t>(key.field - 1)];
    for (int i = view.offset; i < view.offset + view.width; ++i) {
      char& c = record[static_cast<std::size_t>(i)];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (key.descending) c = static_cast<char>(~c);
    }
  }
  SortEntry entry;
  entry.fill(' ');
  std::size_t start = 0;
  for (std::size_t j = 0; j < plan.keys.size(); ++j) {
    const FieldView& view = layout.fields[static_cast<std::size_t>(plan.keys[j].field - 1)];
    const std::size_t width = plan.program == ProgramKind::kPrint
                                  ? static_cast<std::size_t>(view.width)
                                  : std::min<std::size_t>(static_cast<std::size_t>(view.width), 27);
    for (std::size_t i = 0; i < width && start + i < entry.size(); ++i) {
      const std::size_t from = static_cast<std::size_t>(view.offset) + i;
      entry[start + i] = static_cast<std::uint8_t>(record[from]);
    }
    start += static_cast<std::size_t>(plan.allotment[j]);
  }
  if (run_number > 0) entry[27] = static_cast<std::uint8_t>(run_number);
  entry[28] = static_cast<std::uint8_t>(record_number & 0xFF);
  entry[29] = static_cast<std::uint8_t>(record_number >> 8);
  return entry;
}

TEST(SortRecords, ScratchRunsAndPointersHoldTheEntriesInByteOrder) {
  struct Case {
    ProgramKind program;
    std::vector<SortKey> keys;
    int count;
  };
  const std::vector<Case> cases = {
      {ProgramKind::kUtilities, {{1, false}}, 1777},
      {ProgramKind::kPrint, {{1, false}, {2, true}, {3, false}}, 1777},
      {ProgramKind::kPrint, {{4, true}, {4, false}, {1, false}}, 1234},  // one field twice
      {ProgramKind::kPrint, {{2, false}, {1, true}}, 1001},  // the name runs on to byte 30
      {ProgramKind::kPrint, {{3, true}, {2, false}}, 300},   // in memory: byte 28 is key text
  };
  std::mt19937 random(23);
  // Letters of both cases, the bytes around them, and bytes past 127; few enough that many
  // keys are equal in their first bytes.
  const std::string alphabet = "aAbBzZ`@{[ 9\xE9\x80";
  auto text = [&](std::size_t length) {
    std::string value(length, ' ');
    for (char& c : value) c = alphabet[random() % alphabet.size()];
    return value;
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::vector<std::vector<std::string>> records;
    for (int n = 1; n <= c.count; ++n) {
      records.push_back({text(1 + random() % 30), text(random() % 12), text(2),
                         std::to_string(random() % 3000) + "." + std::to_string(random() % 10)});
    }
    write_database(records);
    testing::HeadlessScreen screen;
    const std::vector<int> order = sort_database(screen, c.program, c.count, c.keys);

    const RecordLayout layout = record_layout_of(sort_definition());
    const SortPlan plan = make_sort_plan(c.program, c.keys, layout);
    const bool external = c.count > kSortRunLength;
    std::vector<SortEntry> entries;
    std::string scratch;
    for (int first = 0; first < c.count; first += kSortRunLength) {
      const int last = std::min(first + kSortRunLength, c.count);
      std::vector<SortEntry> run;
      for (int n = first + 1; n <= last; ++n) {
        run.push_back(reference_entry(plan, layout, make_record(layout, records[n - 1]), n,
                                      external ? first / kSortRunLength + 1 : 0));
      }
      std::sort(run.begin(), run.end());
      for (const SortEntry& entry : run) scratch += entry_text(entry);
      entries.insert(entries.end(), run.begin(), run.end());
    }
    std::sort(entries.begin(), entries.end());
    std::vector<int> expected;
    for (const SortEntry& entry : entries) expected.push_back(record_number_of(entry));
    EXPECT_EQ(order, expected) << c.count << " records";
    if (external) {
      EXPECT_EQ(read_host_file("SCR.Q_V"), scratch) << c.count << " records";
    }
  }
}

TEST(SortRecords, PrintProgramKeysAndDirections) {
  struct Case {
    const char* what;
    std::vector<SortKey> keys;
    std::vector<int> order;
  };
  // Amounts right-justified: a descending numeric key gives the larger numbers first.
  const std::vector<std::vector<std::string>> records = {
      {"Baker", "Salem", "MA", "5.00"},     {"adams", "Boston", "MA", "100.00"},
      {"Clark", "Albany", "NY", "10.00"},   {"Dent", "boston", "MA", "7.50"},
      {"Evans", "Albany", "NY", "100.00"},
  };
  const std::vector<Case> cases = {
      {"descending numeric", {{4, true}}, {2, 5, 3, 4, 1}},
      {"ascending numeric", {{4, false}}, {1, 4, 3, 2, 5}},
      {"state, city descending, name",
       {{3, false}, {2, true}, {1, false}},
       {1, 2, 4, 3, 5}},
      {"state descending, amount", {{3, true}, {4, false}}, {3, 5, 1, 4, 2}},
      // The same field twice: the first key's direction decides, however the second reads.
      {"amount, then amount descending", {{4, false}, {4, true}}, {1, 4, 3, 2, 5}},
      {"amount descending twice", {{4, true}, {4, true}}, {2, 5, 3, 4, 1}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    write_database(records);
    testing::HeadlessScreen screen;
    EXPECT_EQ(sort_database(screen, ProgramKind::kPrint, 5, c.keys), c.order) << c.what;
    EXPECT_EQ(screen.text(14, 10, 1), "\xC0") << c.what;  // the print window ends on row 14
  }
}

TEST(SortRecords, FilesAndErrors) {
  TempFolder folder;
  write_database({{"b"}, {"a"}});
  testing::HeadlessScreen screen;

  // The temporary folder comes straight before the names.
  std::filesystem::create_directories("tmp");
  EXPECT_EQ(sort_database(screen, ProgramKind::kPrint, 2, {{1, false}}, "TMP\\"),
            (std::vector<int>{2, 1}));
  EXPECT_TRUE(file_exists("TMP\\POINT.Q_V"));
  delete_sort_files("tmp/");
  EXPECT_TRUE(testing::folder_entries("tmp").empty());

  // A temporary folder that does not exist.
  EXPECT_EQ(error_number_of([&] {
              sort_database(screen, ProgramKind::kUtilities, 2, {{1, false}}, "NOWHERE\\");
            }),
            error::kPathNotFound);

  // No records: the utilities program leaves an empty pointer file; the print program's
  // sizing write of record 0 is a bad record number.
  EXPECT_TRUE(sort_database(screen, ProgramKind::kUtilities, 0, {{1, false}}).empty());
  EXPECT_EQ(read_host_file("POINT.Q_V"), "");
  EXPECT_EQ(error_number_of([&] { sort_database(screen, ProgramKind::kPrint, 0, {{1, false}}); }),
            error::kBadRecordNumber);

  // A data file shorter than its record count, and a disk that fills up.
  EXPECT_EQ(error_number_of([&] { sort_database(screen, ProgramKind::kUtilities, 3, {{1, false}}); }),
            error::kInputPastEnd);
  std::vector<std::vector<std::string>> many(600, {"x"});
  write_database(many);
  file_faults().disk_full_after_bytes = file_faults().bytes_written + 1000;
  EXPECT_EQ(error_number_of([&] { sort_database(screen, ProgramKind::kUtilities, 600, {{1, false}}); }),
            error::kDiskFull);
}

}  // namespace
}  // namespace qv
