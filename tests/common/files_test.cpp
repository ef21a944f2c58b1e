/*
 * Exercises the platform file layer through DOS-style names: host_path resolves each part against
 * existing entries ignoring case, and gives new parts upper case unless NewNameCase::kAsTyped is
 * passed. The openers, existence checks, renames, wildcard matches and atomic writes shown here
 * all accept names in any case. Host failures surface as program error numbers, read by running
 * each action through error_number_of. Faults are injected by assigning fields of file_faults()
 * and printer_faults(), and they stay set until reset with = {}. Each test works inside a
 * TempFolder that is the current folder, so relative names land there; ReadBuffer and printer
 * output chosen by QV_PRINTER come last.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/printer.h"
#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::error_number_of;
using testing::folder_entries;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

TEST(HostPath, MapsDosNamesOntoExistingEntriesIgnoringCase) {
  TempFolder temp;
  write_host_file("Data/Cust.qv", "x");
  write_host_file("notes.txt", "x");
  const std::string absolute = temp.path.string();
  // An absolute DOS spelling of the temp folder: a folder /t/x becomes C:\t\x, which host_path
  // must turn back into /t/x once the drive is dropped.
  std::string absolute_dos = "C:" + absolute;
  std::replace(absolute_dos.begin(), absolute_dos.end(), '/', '\\');

  struct Case {
    std::string dos_name;
    std::string expected;
  };
  // Expected values are host paths relative to the temp folder, or absolute for the absolute name;
  // parts that exist keep their on-disk case, and only new parts are upper-cased.
  const Case cases[] = {
      {"DATA\\CUST.QV", "Data/Cust.qv"},          // every part found in any case
      {"data/cust.QV", "Data/Cust.qv"},           // either separator
      {"c:data\\Cust.Qv", "Data/Cust.qv"},        // drive prefix dropped
      {"DATA\\\\CUST.QV", "Data/Cust.qv"},        // doubled separator
      {"data\\new.qv", "Data/NEW.QV"},            // a new file is upper case
      {"newdir\\sub\\file.x", "NEWDIR/SUB/FILE.X"},  // missing folders too
      {"DATA\\", "Data/"},                        // final "\" kept: a folder
      {"data/", "Data/"},                         // final "/" like final "\"
      {"C:", "."},                                // bare drive: current folder
      {"", ""},                                   // nothing to form
      {std::string("NOTES.TXT\0junk", 14), "notes.txt"},  // cut at character 0
      {"NOTES.TXT   ", "notes.txt"},                     // trailing blanks ignored
      {"DATA  \\CUST.QV ", "Data/Cust.qv"},
      {absolute_dos + "\\data\\cust.qv", absolute + "/Data/Cust.qv"},
      {"..\\" + temp.path.filename().string() + "\\NOTES.TXT",
       "../" + temp.path.filename().string() + "/notes.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host_path(c.dos_name), c.expected) << "name: " << c.dos_name;
  }
}

TEST(HostPath, NewFilesAreCreatedWithUpperCaseNames) {
  TempFolder temp;
  fs::create_directory("data");
  // The folder was made as "data", so it is found; report.txt does not exist and is created as
  // REPORT.TXT.
  File::open("data\\report.txt", FileMode::kCreate).write_at(0, "abc", 3);
  write_file_atomically("Data\\Qv.Cfg", "cfg");
  // lpt1.prn is created as an ordinary file named LPT1.PRN.
  File::open("lpt1.prn", FileMode::kAppend).append("x");
  EXPECT_EQ(folder_entries("data"), (std::vector<std::string>{"QV.CFG", "REPORT.TXT"}));
  EXPECT_TRUE(fs::exists("LPT1.PRN"));
  // Opened again in another case, the same file is found and not doubled.
  File::open("DATA\\Report.Txt", FileMode::kCreate).write_at(0, "de", 2);
  EXPECT_EQ(folder_entries("data").size(), 2u);
  EXPECT_EQ(read_host_file("data/REPORT.TXT"), "de");
}

// Files named for Linux tools keep the case typed when new; an existing one is still found in
// any case, and the folders are looked up as always.
TEST(HostPath, ExchangeFilesKeepTheCaseTyped) {
  TempFolder temp;
  fs::create_directory("Data");
  // The folder part "data" still resolves to the existing "Data"; only the new final part keeps
  // the case typed.
  File::open("data/out.csv", FileMode::kCreate, NewNameCase::kAsTyped).write_at(0, "a", 1);
  {
    // ReplacementFile takes the same case rule as File::open; the listing below shows the
    // committed file as Air.Csv.
    ReplacementFile file("DATA\\Air.Csv", NewNameCase::kAsTyped);
    file.write("b");
    file.commit();
  }
  EXPECT_EQ(folder_entries("Data"), (std::vector<std::string>{"Air.Csv", "out.csv"}));
  // An existing entry wins over the typed case: OUT.CSV opens out.csv, so the folder still holds
  // two files and out.csv now holds "c".
  File::open("data/OUT.CSV", FileMode::kCreate, NewNameCase::kAsTyped).write_at(0, "c", 1);
  EXPECT_EQ(folder_entries("Data").size(), 2u);
  EXPECT_EQ(read_host_file("Data/out.csv"), "c");
  // Only the final part keeps the typed case; the missing folder "new" is still formed as NEW.
  EXPECT_EQ(host_path("new/Out.csv", NewNameCase::kAsTyped), "NEW/Out.csv");
}

TEST(FileErrors, HostErrorsBecomeErrorNumbers) {
  // Several host errors share one number: ENOSPC, EDQUOT and EFBIG all give 61, and EACCES, EPERM
  // and EROFS all give 70.
  const std::pair<int, int> cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {ENOSPC, 61}, {EDQUOT, 61}, {EFBIG, 61}, {EACCES, 70},
      {EPERM, 70},  {EROFS, 70},   {EISDIR, 75}, {EIO, 57},    {ENAMETOOLONG, 64}, {EBADF, 52},
  };
  for (auto [errno_value, number] : cases) {
    EXPECT_EQ(error_number_for_errno(errno_value), number) << "errno " << errno_value;
  }
}

TEST(FileErrors, FailingOperationsReportTheirNumbers) {
  TempFolder temp;
  // DATA/CUST.QV is the real file that the "file used as folder" and "folder opened" cases need;
  // the other names miss around it.
  write_host_file("DATA/CUST.QV", std::string(100, 'r'));
  struct Case {
    const char* what;
    std::function<void()> action;
    int expected;
  };
  // Names that cannot be formed (empty, or holding a wildcard) give the same 64 as ENAMETOOLONG; a
  // default-constructed File that was never opened gives 52 like EBADF; a folder opened as a file
  // gives 75 in both read and write modes.
  const Case cases[] = {
      {"missing file", [] { File::open("NOPE.QV", FileMode::kRead); }, 53},
      {"missing file, read-write", [] { File::open("DATA\\NOPE.QV", FileMode::kReadWrite); }, 53},
      {"missing folder", [] { File::open("NODIR\\CUST.QV", FileMode::kRead); }, 76},
      {"create in missing folder", [] { File::open("NODIR\\X", FileMode::kCreate); }, 76},
      {"file used as folder", [] { File::open("DATA\\CUST.QV\\X", FileMode::kRead); }, 76},
      {"folder opened as file", [] { File::open("DATA", FileMode::kRead); }, 75},
      {"folder opened for writing", [] { File::open("data", FileMode::kReadWrite); }, 75},
      {"empty name", [] { File::open("", FileMode::kRead); }, 64},
      {"wildcard in name", [] { File::open("DATA\\*.QV", FileMode::kRead); }, 64},
      {"whole file missing", [] { read_whole_file("DATA\\GONE.TXT"); }, 53},
      {"atomic write into a missing folder", [] { write_file_atomically("NODIR\\A", "x"); }, 76},
      {"atomic write over a folder", [] { write_file_atomically("DATA", "x"); }, 75},
      {"closed file", [] { File file; char b; file.read_at(0, &b, 1); }, 52},
  };
  for (const Case& c : cases) EXPECT_EQ(error_number_of(c.action), c.expected) << c.what;
}

TEST(FileErrors, PermissionDenied) {
  TempFolder temp;
  write_host_file("LOCKED", "x");
  fs::permissions("LOCKED", fs::perms::none);
  // If the open succeeds despite no permissions, the process bypasses file modes, so a kernel file
  // that refuses writing is used to see 70 instead.
  if (error_number_of([] { File::open("LOCKED", FileMode::kRead); }) == 0) {
    // Privileges that ignore file permissions: a kernel file that refuses writing to anyone.
    if (!fs::exists("/sys/kernel/uevent_seqnum")) GTEST_SKIP() << "no file refuses access";
    EXPECT_EQ(
        error_number_of([] { File::open("/sys/kernel/uevent_seqnum", FileMode::kReadWrite); }),
        70);
    return;
  }
  // Lower-case "locked" still finds LOCKED, so the 70 comes from the permission check rather than
  // a missing-file 53.
  EXPECT_EQ(error_number_of([] { File::open("locked", FileMode::kRead); }), 70);
  // file_exists reports false for a file that cannot be opened, not only for one that is missing.
  EXPECT_FALSE(file_exists("LOCKED"));
}

TEST(FileFaultsHook, InjectedFailuresAppearWhereRealOnesWould) {
  TempFolder temp;
  write_host_file("CUST.QV", std::string(300, 'r'));
  write_host_file("OTHER.QV", std::string(300, 'o'));
  char buffer[100];

  // The path part is matched ignoring case: "cust.qv" selects CUST.QV.
  file_faults().read_error_path_part = "cust.qv";
  // Reads that reach byte 200 fail: 100..199 succeeds, while 150..249 covers it and gives 57.
  file_faults().read_error_offset = 200;
  File cust = File::open("CUST.QV", FileMode::kRead);
  EXPECT_EQ(cust.read_at(100, buffer, 100), 100u);  // ends right before the bad area
  EXPECT_EQ(error_number_of([&] { cust.read_at(150, buffer, 100); }), 57);
  // OTHER.QV does not match the path part, so its read at 250 of a 300-byte file returns the 50
  // bytes left.
  EXPECT_EQ(File::open("OTHER.QV", FileMode::kRead).read_at(250, buffer, 100), 50u);

  // Assigning {} clears all faults before the next one is set.
  file_faults() = {};
  file_faults().vanish_path_part = "OTHER";
  // A vanishing file behaves as missing: 53 on open, and file_exists is false afterwards.
  EXPECT_EQ(error_number_of([] { File::open("other.qv", FileMode::kReadWrite); }), 53);
  EXPECT_FALSE(file_exists("OTHER.QV"));

  file_faults() = {};
  // After 10 bytes the disk is full: the 8 written fit, then only "ab" of "abcd", and the append
  // reports 61.
  file_faults().disk_full_after_bytes = 10;
  File out = File::open("OUT", FileMode::kCreate);
  out.write_at(0, "12345678", 8);
  EXPECT_EQ(error_number_of([&] { out.append("abcd"); }), 61);
  out.close();
  EXPECT_EQ(read_host_file("OUT"), "12345678ab");  // what fitted was written
}

// The error number the action ends in when it runs in a child process under a file-size limit
// of `limit` bytes, with the file-size signal ignored as the programs ignore it at start-up.
// A child ended by a signal gives the signal's number, negative.
int error_number_under_file_size_limit(rlim_t limit, const std::function<void()>& action) {
  // fork keeps the lowered limit and the ignored signal out of the test process; only the child
  // runs the action.
  const pid_t child = fork();
  if (child == 0) {
    ignore_file_size_signal();
    const rlimit file_size{limit, limit};
    // Exit code 100 marks a failed setrlimit, distinct from the 61 the tests expect.
    if (setrlimit(RLIMIT_FSIZE, &file_size) != 0) _exit(100);
    // The error number travels back as the exit status, with 0 when the action ends without error.
    _exit(error_number_of(action));
  }
  int status = 0;
  // -1000 marks a failed fork or wait, so it can never equal an expected number.
  if (child < 0 || waitpid(child, &status, 0) != child) return -1000;
  // Without the ignored signal, a write past the limit would end the child by a signal, and that
  // case comes out negative.
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(FileSizeLimit, AWritePastItIsADiskFullAndTheProgramGoesOn) {
  TempFolder temp;
  write_host_file("QV.CFG", "old settings");
  const std::string bytes(1000, 'x');
  struct Case {
    const char* what;
    std::function<void()> action;
  };
  // The three cases share the 512-byte limit; their files stay in the temp folder after each child
  // exits, which lets the checks below read them.
  const Case cases[] = {
      {"positioned write", [&] { File::open("OUT", FileMode::kCreate).write_at(0, bytes.data(), 1000); }},
      {"append", [&] { File::open("LOG", FileMode::kAppend).append(bytes); }},
      {"whole-file write", [&] { write_file_atomically("QV.CFG", bytes); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_number_under_file_size_limit(512, c.action), 61) << c.what;
  }
  // The positioned write stops at the limit: OUT keeps the first 512 of its 1000 bytes.
  EXPECT_EQ(read_host_file("OUT"), bytes.substr(0, 512)) << "what fitted was written";
  // The atomic write failed before replacing QV.CFG and left no temporary file, so only LOG, OUT
  // and QV.CFG remain.
  EXPECT_EQ(read_host_file("QV.CFG"), "old settings");
  EXPECT_EQ(folder_entries("."), (std::vector<std::string>{"LOG", "OUT", "QV.CFG"}));
}

TEST(TransientFiles, RemovedWhateverTheCurrentFolderUnlessForgotten) {
  TempFolder temp;
  for (const char* name : {"tmp/POINT.Q_V", "tmp/SCR.Q_V", "tmp/KEEP"}) write_host_file(name, "x");
  register_transient_file("TMP\\point.q_v");
  register_transient_file("tmp/SCR.Q_V");
  // Unregistering matches the resolved file, not the spelling, so SCR.Q_V is kept.
  unregister_transient_file("C:TMP\\scr.q_v");  // the same file, spelt another way
  // Moving into tmp before removal shows the names were resolved when registered: TMP\point.q_v is
  // still removed.
  fs::current_path("tmp");  // a relative name was remembered as an absolute path
  remove_transient_files_now();
  fs::current_path(temp.path);
  EXPECT_EQ(folder_entries("tmp"), (std::vector<std::string>{"KEEP", "SCR.Q_V"}));

  // remove_transient_files_now forgets what it removed, so a new POINT.Q_V survives the second
  // call.
  write_host_file("tmp/POINT.Q_V", "x");  // made again: no longer remembered
  remove_transient_files_now();
  EXPECT_TRUE(fs::exists("tmp/POINT.Q_V"));
}

TEST(AtomicWrite, DiskFullMidWriteLeavesTheOldFile) {
  TempFolder temp;
  write_host_file("QV.CFG", "old settings");
  file_faults().disk_full_after_bytes = 20;
  // The disk fills after 20 of the 419 bytes, and the write fails with 61 before the old file is
  // replaced.
  EXPECT_EQ(error_number_of([] { write_file_atomically("qv.cfg", std::string(419, 'n')); }), 61);
  EXPECT_EQ(read_host_file("QV.CFG"), "old settings");
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"QV.CFG"});  // no temporary file left

  file_faults() = {};
  // With faults cleared, the same call replaces the content and again leaves a single entry.
  write_file_atomically("qv.cfg", "new settings");
  EXPECT_EQ(read_host_file("QV.CFG"), "new settings");
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"QV.CFG"});
}

TEST(AtomicWrite, ReplacesTheFileALinkPointsTo) {
  TempFolder temp;
  write_host_file("real/QV.CFG", "old");
  fs::create_symlink("real/QV.CFG", "QV.CFG");
  // The write follows the link: the link stays a link, and the file it names gets the new bytes.
  write_file_atomically("QV.CFG", "new");
  EXPECT_TRUE(fs::is_symlink("QV.CFG"));
  EXPECT_EQ(read_host_file("real/QV.CFG"), "new");
}

TEST(Files, PositionedReadsWritesAndSizes) {
  TempFolder temp;
  File file = File::open("data.qv", FileMode::kCreate);
  // Writing at 10 first leaves a gap that the write at 0 partly fills; the size is 10 + 5 = 15.
  file.write_at(10, "world", 5);
  file.write_at(0, "hello", 5);
  EXPECT_EQ(file.size(), 15u);
  char buffer[20] = {};
  // A read past the end returns only the bytes present: 5 of the 20 asked for.
  EXPECT_EQ(file.read_at(10, buffer, 20), 5u);
  EXPECT_EQ(std::string(buffer, 5), "world");
  file.append("!");
  EXPECT_EQ(file.size(), 16u);
  // Truncating to 5 drops the gap, "world" and "!", leaving "hello".
  file.truncate(5);
  EXPECT_EQ(file.size(), 5u);
  file.close();
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(read_whole_file("DATA.QV"), "hello");

  // kOpenOrCreate keeps an existing file's content and makes an empty file when none exists.
  File existing = File::open("DATA.QV", FileMode::kOpenOrCreate);
  EXPECT_EQ(existing.size(), 5u);  // kept
  EXPECT_EQ(File::open("FRESH", FileMode::kOpenOrCreate).size(), 0u);
  EXPECT_TRUE(file_exists("fresh"));
}

TEST(Files, AFolderIsNotAFile) {
  TempFolder temp;
  fs::create_directory("Data");
  write_host_file("Data/CUST.QV", "x");
  // A folder is not a file, even when named with a trailing separator.
  EXPECT_FALSE(file_exists("DATA"));
  EXPECT_FALSE(file_exists("data\\"));
  EXPECT_TRUE(file_exists("data\\cust.qv"));
  EXPECT_TRUE(folder_exists("DATA"));
  EXPECT_TRUE(folder_exists("c:data\\"));
  EXPECT_FALSE(folder_exists("data\\cust.qv"));
  // An empty name counts as an existing folder, the current one.
  EXPECT_TRUE(folder_exists(""));
  // delete_file refuses folders and leaves them in place; a second delete of the same file reports
  // false.
  EXPECT_FALSE(delete_file("DATA"));
  EXPECT_TRUE(fs::is_directory("Data"));
  EXPECT_TRUE(delete_file("DATA\\cust.QV"));
  EXPECT_FALSE(fs::exists("Data/CUST.QV"));
  EXPECT_FALSE(delete_file("DATA\\CUST.QV"));
}

TEST(Files, RenameMovesButNeverOverwrites) {
  TempFolder temp;
  write_host_file("Old.txt", "1");
  write_host_file("KEEP.TXT", "2");
  fs::create_directory("Sub");
  // Target matching ignores case, so keep.txt names KEEP.TXT and the rename is refused.
  EXPECT_FALSE(rename_file("OLD.TXT", "keep.txt"));        // an existing file is kept
  EXPECT_EQ(read_host_file("KEEP.TXT"), "2");
  EXPECT_FALSE(rename_file("OLD.TXT", ""));
  // A 65-character name is refused.
  EXPECT_FALSE(rename_file("OLD.TXT", std::string(65, 'A')));
  EXPECT_FALSE(rename_file("MISSING", "NEW"));
  EXPECT_FALSE(rename_file("SUB", "SUB2"));                // folders are not renamed
  EXPECT_TRUE(rename_file("old.TXT", "old.txt"));          // the same file: nothing to do
  // Sub is found as "sub", and the new final part is upper case.
  EXPECT_TRUE(rename_file("OLD.TXT", "sub\\moved.txt"));   // moved, new name upper case
  EXPECT_EQ(read_host_file("Sub/MOVED.TXT"), "1");
  EXPECT_FALSE(fs::exists("Old.txt"));
}

TEST(Files, MatchingFileNamesUseDosWildcards) {
  TempFolder temp;
  for (const char* name : {"A.QV", "b.qv", "CUST", "CUST1", "CUST12", "CUSTX", "cust.txt",
                           "Data/C.QV", ".hidden.qv"}) {
    write_host_file(name, "x");
  }
  // A folder whose name fits "*.QV", so the results show folders left out.
  fs::create_directory("FOLDER.QV");
  struct Case {
    std::string pattern;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"*.QV", {"A.QV", "b.qv"}},  // any case, folders and hidden names left out
      {"*.qv", {"A.QV", "b.qv"}},
      {"CUST?", {"CUST", "CUST1", "CUSTX"}},  // "?" at the end also matches nothing
      {"cust*", {"CUST", "CUST1", "CUST12", "CUSTX"}},  // no "." : no extension
      {"CUST.*", {"CUST", "cust.txt"}},  // "*" extension also matches none
      {"*.*", {"A.QV", "CUST", "CUST1", "CUST12", "CUSTX", "b.qv", "cust.txt"}},
      {"C:DATA\\*.QV", {"C.QV"}},
      {"data/c.qv", {"C.QV"}},
      {"NODIR\\*.*", {}},
      {"DATA\\", {}},
      {"?.QV", {"A.QV", "b.qv"}},
      {"??.QV", {"A.QV", "b.qv"}},
      {"CU?ST", {}},  // "?" inside the name needs a character
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = matching_file_names(c.pattern);
    // Sorted because the function's order is not relied on; byte order puts upper-case names
    // before lower-case ones, as in the expected lists.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected) << "pattern: " << c.pattern;
  }
}

TEST(TextLines, SplitOnCrLfOrLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A final terminator adds no empty line, yet a lone "\n" is one empty line; CR ends a line only
  // right before LF.
  const Case cases[] = {
      {"", {}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\n\r\nthree", {"one", "", "three"}},
      {"a\rb\r\n", {"a\rb"}},  // a lone CR is part of the line
      {"\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_text_lines(c.bytes), c.lines);
}

}  // namespace
}  // namespace qv

// ---- Read buffers ----

namespace qv {
namespace {

TEST(ReadBuffer, HoldsWhatIsReadIntoItSmallOrLarge) {
  testing::TempFolder temp;
  // 5 MiB filled with a 23-letter cycle, so bytes at nearby offsets differ and a misplaced read
  // shows.
  std::string bytes(5 << 20, ' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  testing::write_host_file("BIG.QV", bytes);
  File file = File::open("BIG.QV", FileMode::kRead);
  ReadBuffer buffer;
  // Small, then large (from the system), then small again inside the large room.
  for (const std::size_t size : {std::size_t{4096}, bytes.size(), std::size_t{100}, bytes.size() - 7}) {
    // make_room gives exactly the size asked, shrinking as well as growing, and returns data().
    char* room = buffer.make_room(size);
    ASSERT_EQ(buffer.size(), size);
    ASSERT_EQ(room, buffer.data());
    ASSERT_EQ(file.read_at(7, room, size), std::min(size, bytes.size() - 7));
    EXPECT_EQ(std::string(room, std::min(size, bytes.size() - 7)), bytes.substr(7, size)) << size;
  }
  ReadBuffer moved(std::move(buffer));
  // The moved-from buffer is left empty.
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(moved.size(), bytes.size() - 7);
  EXPECT_EQ(moved.data()[0], bytes[7]);
  buffer = std::move(moved);
  // The last size was total - 7 bytes read from offset 7, so index total - 8 holds the file's
  // final byte.
  EXPECT_EQ(buffer.data()[bytes.size() - 8], bytes.back());
}

}  // namespace
}  // namespace qv

// ---- The printer "LPT1:" ----

namespace qv {
namespace {

// Sets QV_PRINTER for one test and puts the old value back.
struct PrinterSetting {
  // The QV_PRINTER value before the test, or none when it was unset.
  std::optional<std::string> previous;
  explicit PrinterSetting(const std::optional<std::string>& value) {
    // The old value is taken before set changes it, so the destructor can restore it.
    if (const char* old = std::getenv("QV_PRINTER")) previous = old;
    set(value);
  }
  ~PrinterSetting() {
    set(previous);
    // Also clears printer_faults, so faults set in a test end with the setting.
    printer_faults() = {};
  }
  // nullopt removes the variable; an empty string sets it empty, which the cases treat as a
  // separate setting.
  static void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv("QV_PRINTER", value->c_str(), 1);
    } else {
      ::unsetenv("QV_PRINTER");
    }
  }
};

TEST(Printer, DestinationComesFromQvPrinter) {
  testing::TempFolder temp;
  write_host_file("lpt1.prn", "");
  struct Case {
    std::optional<std::string> setting;
    bool is_command;
    std::string target;
  };
  // Unset and empty both choose the file lpt1.prn in the current folder; it exists here in lower
  // case, so that spelling is the target. A leading "|" makes the rest a command.
  const Case cases[] = {
      {std::nullopt, false, "lpt1.prn"},  // unset: LPT1.PRN here, found in any case
      {"", false, "lpt1.prn"},
      {"/var/spool/out.txt", false, "/var/spool/out.txt"},
      {"|lp -d office", true, "lp -d office"},
  };
  for (const Case& c : cases) {
    PrinterSetting setting(c.setting);
    PrinterDestination destination = printer_destination();
    EXPECT_EQ(destination.is_command, c.is_command) << c.setting.value_or("(unset)");
    EXPECT_EQ(destination.target, c.target) << c.setting.value_or("(unset)");
  }
}

TEST(Printer, ReadyWhenTheDestinationCanBeOpenedForWriting) {
  testing::TempFolder temp;
  fs::create_directory("folder");
  const std::string here = temp.path.string();
  struct Case {
    std::optional<std::string> setting;
    bool ready;
  };
  // Ready means the destination can be opened for writing now: a file that can be created, or a
  // command that starts; a bare "|" names no command.
  const Case cases[] = {
      {std::nullopt, true},                  // LPT1.PRN can be created here
      {here + "/out.prn", true},
      {here + "/folder", false},             // a folder is not a printer
      {here + "/missing/out.prn", false},    // its folder does not exist
      {"|cat", true},
      {"|cat > " + here + "/x", true},       // through the shell
      {"|no-such-printer-command-qv", false},
      {"|", false},
  };
  for (const Case& c : cases) {
    PrinterSetting setting(c.setting);
    EXPECT_EQ(printer_ready(), c.ready) << c.setting.value_or("(unset)");
  }
  PrinterSetting setting(std::nullopt);
  // With the setting unset, the gone fault alone makes the printer not ready and makes open fail
  // with 25.
  printer_faults().gone = true;
  EXPECT_FALSE(printer_ready());
  EXPECT_EQ(error_number_of([] { PrinterOutput::open(); }), 25);
}

TEST(Printer, FileDestinationReceivesJobAfterJob) {
  testing::TempFolder temp;
  PrinterSetting setting(std::nullopt);
  // Each job opens and closes the destination; the second is appended after the first rather than
  // replacing it.
  for (const char* job : {"first\r\n", "second\r\n"}) {
    PrinterOutput printer = PrinterOutput::open();
    printer.write(job);
    printer.close();
  }
  EXPECT_EQ(read_host_file("LPT1.PRN"), "first\r\nsecond\r\n");
}

TEST(Printer, CommandDestinationReceivesTheJobOnItsInput) {
  testing::TempFolder temp;
  PrinterSetting setting("|tee " + (temp.path / "PIPED").string());
  PrinterOutput printer = PrinterOutput::open();
  printer.write("line one\r\n");
  // Control bytes pass through unchanged; the literal is split because E is a hex digit and would
  // otherwise join the \x escape.
  printer.write(std::string("\x1b" "E\x0c", 3));
  printer.close();
  EXPECT_EQ(read_host_file("PIPED"), "line one\r\n\x1b" "E\x0c");
}

TEST(Printer, FailuresAreDeviceFaults) {
  testing::TempFolder temp;
  fs::create_directory("folder");
  {
    PrinterSetting setting((temp.path / "folder").string());
    // A folder as destination fails at open with 25.
    EXPECT_EQ(error_number_of([] { PrinterOutput::open(); }), 25);
  }
  {
    // A command that fails: the job is lost, which must not pass for success.
    PrinterSetting setting("|false");
    // The failure may show on write or on close; the test only requires that one of them reports
    // 25.
    EXPECT_EQ(error_number_of([] {
                PrinterOutput printer = PrinterOutput::open();
                printer.write(std::string(200000, 'x'));  // its reader may be gone already
                printer.close();
              }),
              25);
  }
  {
    PrinterSetting setting(std::nullopt);
    // The fault fails the write after 5 bytes, and those first 5 are still in LPT1.PRN.
    printer_faults().fail_after_bytes = 5;
    PrinterOutput printer = PrinterOutput::open();
    EXPECT_EQ(error_number_of([&] { printer.write("0123456789"); }), 25);
    printer.close();
    EXPECT_EQ(read_host_file("LPT1.PRN"), "01234");
  }
}

}  // namespace
}  // namespace qv
