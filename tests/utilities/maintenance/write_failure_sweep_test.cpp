// The write-failure sweep: an import of 2,000 records into a 300-record database, the marks
// of duplicates in the result, and an export over an existing file, failed at every one of
// their writes (a full disk for that write, or
// for that write and every later one), with the disk full part-way through a write, and ended
// at every one of their writes (a crash: a forked child leaves at that write). After each, the database is byte for byte the old one or the new one,
// read back through the programs' own open; the export file is the old one or the whole new one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/database_change.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/error_number.h"
#include "tests/support/headless_screen.h"
#include "utilities/maintenance/check_duplicates.h"
#include "utilities/maintenance/export.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::folder_entries;
using testing::HeadlessScreen;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Names spread over the alphabet so that the import splits nodes all over the tree.
std::string customer_lines(int first, int count) {
  std::string lines;
  for (int n = first; n < first + count; ++n) {
    const unsigned spread = static_cast<unsigned>(n) * 2654435761u;
    std::string name;
    for (int i = 0; i < 6; ++i) name += static_cast<char>('A' + (spread >> (4 * i)) % 26);
    lines += name + " " + std::to_string(n) + "," + std::to_string(n % 977) + ".25\r\n";
  }
  return lines;
}

struct DatabaseBytes {
  std::string data;
  std::string index;
  bool operator==(const DatabaseBytes&) const = default;
};

DatabaseBytes database_bytes() {
  return {read_host_file("CUST.QV"), read_host_file("CUSTA")};
}

void put_database(const DatabaseBytes& bytes) {
  write_host_file("CUST.QV", bytes.data);
  write_host_file("CUSTA", bytes.index);
}

// Every record number 1 to the count once in the index, read independently of the bytes.
void expect_each_record_indexed_once(int count) {
  KeyIndex index = open_key_index("CUSTA", true);
  ASSERT_EQ(index.header.record_count, count);
  std::vector<int> numbers;
  KeyWalk walk;
  while (auto entry = next_in_key_order(index, walk)) numbers.push_back(entry->record_number);
  std::sort(numbers.begin(), numbers.end());
  ASSERT_EQ(static_cast<int>(numbers.size()), count);
  for (int n = 1; n <= count; ++n) ASSERT_EQ(numbers[static_cast<std::size_t>(n - 1)], n);
}

// The old database with 300 records, the 2,000 new lines, and the database after the import.
struct SweepFixture {
  DatabaseBytes before;
  DatabaseBytes after;
  long long import_writes = 0;
  long long import_bytes = 0;

  SweepFixture() {
    save_new_database("CUST", make_definition({{"Name", FieldType::kCharacter, 14},
                                               {"Amount", FieldType::kNumeric, 8, 2}}));
    write_host_file("OLD.CSV", customer_lines(1, 300));
    write_host_file("NEW.CSV", customer_lines(301, 2000));
    import_into(ImportFormat::kCommaDelimited, "CUST", "OLD.CSV");
    before = database_bytes();
    file_faults() = {};
    import_into(ImportFormat::kCommaDelimited, "CUST", "NEW.CSV");
    import_writes = file_faults().write_calls;
    import_bytes = file_faults().bytes_written;
    after = database_bytes();
    file_faults() = {};
  }

  // The database as the next program to open it finds it: old or new, exactly.
  void expect_old_or_new(long long k) const {
    SCOPED_TRACE("write " + std::to_string(k));
    recover_interrupted_change("CUST");
    EXPECT_FALSE(std::filesystem::exists("CUST.QVJ"));
    const DatabaseBytes found = database_bytes();
    const bool old = found == before;
    EXPECT_TRUE(old || found == after);
    expect_each_record_indexed_once(old ? 300 : 2300);
  }
};

// The faults of one run of the sweep: a write call that fails, or a disk that fills.
struct Fault {
  long long call = -1;
  bool keep_failing = false;
  long long bytes = -1;
};

void set_fault(const Fault& fault) {
  file_faults() = {};
  file_faults().fail_at_write = fault.call;
  file_faults().keep_failing = fault.keep_failing;
  file_faults().disk_full_after_bytes = fault.bytes;
}

// Every write call failing alone or with all after it, then the disk full after every
// 1/150th of the bytes written, the last bytes included.
std::vector<Fault> sweep_faults(long long writes, long long bytes) {
  std::vector<Fault> faults;
  for (const bool keep_failing : {false, true}) {
    for (long long k = 1; k <= writes; ++k) faults.push_back({k, keep_failing, -1});
  }
  for (long long b = 0; b < bytes; b += std::max(1LL, bytes / 150)) faults.push_back({-1, false, b});
  faults.push_back({-1, false, bytes - 1});
  return faults;
}

TEST(WriteFailureSweep, ImportLeavesTheOldDatabaseOrTheNewOne) {
  TempFolder folder;
  const SweepFixture fixture;
  ASSERT_GE(fixture.import_writes, 4);
  for (const Fault& fault : sweep_faults(fixture.import_writes, fixture.import_bytes)) {
    const long long k = fault.call >= 0 ? fault.call : fault.bytes;
    put_database(fixture.before);
    set_fault(fault);
    const int error = error_number_of(
        [] { import_into(ImportFormat::kCommaDelimited, "CUST", "NEW.CSV"); });
    file_faults() = {};
    EXPECT_EQ(error, error::kDiskFull) << k;
    // A failure that could undo itself leaves no journal behind.
    if (fault.call >= 0 && !fault.keep_failing) {
      EXPECT_FALSE(std::filesystem::exists("CUST.QVJ")) << k;
    }
    fixture.expect_old_or_new(k);
  }
}

// Runs `work` in a child process that ends at write k as a killed program would.
void crash_at_write(long long k, void (*work)()) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    file_faults() = {};
    file_faults().before_write = [k](long long call) {
      if (call == k) ::_exit(0);
    };
    try {
      work();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "write " << k;
}

TEST(WriteFailureSweep, ImportEndedAtAnyWriteIsUndoneAtTheNextOpen) {
  TempFolder folder;
  const SweepFixture fixture;
  for (long long k = 1; k <= fixture.import_writes + 1; ++k) {
    put_database(fixture.before);
    crash_at_write(k, [] { import_into(ImportFormat::kCommaDelimited, "CUST", "NEW.CSV"); });
    // Up to the journal's deletion the change is undone; after it, it stands.
    fixture.expect_old_or_new(k);
  }
}

// A journal cut off anywhere while it was written: the database was not touched beyond what
// the part on the disk covers, so recovery gives the old database.
TEST(WriteFailureSweep, JournalCutAnywhereGivesTheOldDatabase) {
  TempFolder folder;
  const SweepFixture fixture;
  put_database(fixture.before);
  // The journal at its fullest, as the import leaves it before its last write.
  std::string journal;
  file_faults().before_write = [&journal](long long) {
    if (std::filesystem::exists("CUST.QVJ")) {
      const std::string now = read_host_file("CUST.QVJ");
      if (now.size() > journal.size()) journal = now;
    }
  };
  import_into(ImportFormat::kCommaDelimited, "CUST", "NEW.CSV");
  file_faults() = {};
  ASSERT_FALSE(journal.empty());
  for (std::size_t cut = 0; cut <= journal.size(); cut += std::max<std::size_t>(1, journal.size() / 97)) {
    put_database(fixture.before);
    write_host_file("CUST.QVJ", journal.substr(0, cut));
    fixture.expect_old_or_new(static_cast<long long>(cut));
  }
}

// Every third record marked, as "Flag records" marks the later record of each pair.
void flag_every_third_record() {
  static const std::vector<DuplicatePair> pairs = [] {
    std::vector<DuplicatePair> every_third;
    for (int n = 3; n <= 2300; n += 3) every_third.push_back({n - 1, n});
    return every_third;
  }();
  flag_duplicates("CUST", record_layout_of(read_definition_file("CUST")), pairs);
}

TEST(WriteFailureSweep, FlaggedDuplicatesAreAllMarkedOrNone) {
  TempFolder folder;
  const SweepFixture fixture;
  put_database(fixture.after);
  flag_every_third_record();
  const long long writes = file_faults().write_calls;
  const long long bytes = file_faults().bytes_written;
  const DatabaseBytes flagged = database_bytes();
  file_faults() = {};
  ASSERT_NE(flagged.data, fixture.after.data);
  const auto expect_unflagged_or_flagged = [&](long long k) {
    SCOPED_TRACE("write " + std::to_string(k));
    recover_interrupted_change("CUST");
    EXPECT_FALSE(std::filesystem::exists("CUST.QVJ"));
    const DatabaseBytes found = database_bytes();
    EXPECT_TRUE(found == fixture.after || found == flagged);
  };
  for (const Fault& fault : sweep_faults(writes, bytes)) {
    const long long k = fault.call >= 0 ? fault.call : fault.bytes;
    put_database(fixture.after);
    set_fault(fault);
    const int error = error_number_of(flag_every_third_record);
    file_faults() = {};
    EXPECT_EQ(error, error::kDiskFull) << k;
    expect_unflagged_or_flagged(k);
  }
  for (long long k = 1; k <= writes + 1; ++k) {
    put_database(fixture.after);
    crash_at_write(k, flag_every_third_record);
    expect_unflagged_or_flagged(k);
  }
}

void export_all() {
  HeadlessScreen s;
  const DatabaseDefinition definition = read_definition_file("CUST");
  DataFile data = open_data_file(data_file_name("CUST"), record_layout_of(definition), true);
  const ExportLayout layout =
      make_export_layout(ExportFormat::kCommaDelimited, ',', definition, {1, 2});
  SearchCriteria criteria;
  write_export_file(s.ui, "OUT.TXT", layout, data, 2300, RecordChoice::kAll, criteria, {});
}

TEST(WriteFailureSweep, ExportLeavesTheOldFileOrTheWholeNewOne) {
  TempFolder folder;
  const SweepFixture fixture;
  put_database(fixture.after);
  export_all();
  const std::string whole = read_host_file("OUT.TXT");
  const long long writes = file_faults().write_calls;
  const long long bytes = file_faults().bytes_written;
  file_faults() = {};
  const std::vector<std::string> files = folder_entries(".");
  ASSERT_GT(whole.size(), 40000u);

  const std::string old_file = "an older file of that name\r\n";
  for (const Fault& fault : sweep_faults(writes, bytes)) {
    SCOPED_TRACE(fault.call >= 0 ? "write " + std::to_string(fault.call)
                                 : "byte " + std::to_string(fault.bytes));
    write_host_file("OUT.TXT", old_file);
    set_fault(fault);
    const int error = error_number_of(export_all);
    file_faults() = {};
    EXPECT_EQ(error, error::kDiskFull);
    EXPECT_EQ(read_host_file("OUT.TXT"), old_file);
    EXPECT_EQ(folder_entries("."), files);  // no temporary file left behind
  }
  for (long long k = 1; k <= writes + 1; ++k) {
    SCOPED_TRACE("crash at write " + std::to_string(k));
    write_host_file("OUT.TXT", old_file);
    crash_at_write(k, export_all);
    const std::string found = read_host_file("OUT.TXT");
    EXPECT_TRUE(found == (k <= writes ? old_file : whole));
    // What a killed program leaves is its hidden temporary file, never a partial OUT.TXT.
    for (const std::string& name : folder_entries(".")) {
      if (std::find(files.begin(), files.end(), name) == files.end()) {
        EXPECT_EQ(name.front(), '.');
        std::filesystem::remove(name);
      }
    }
  }
}

}  // namespace
}  // namespace qv
