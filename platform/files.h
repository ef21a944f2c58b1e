// Files as the programs see them: DOS names (drive prefix, "\" or "/" between folders, any
// letter case) over the host file system, random-access files through positioned reads and
// writes, whole-file writes that replace a file atomically, and a way for tests to make the
// file system fail as real machines do. Every failure is a QvError with the error number the
// programs report (53 file not found, 61 disk full, 70 permission denied, 76 path not found ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// The host path of a DOS name: the drive prefix is dropped, "\" becomes "/", and each part is
// matched against the existing entries without regard to letter case. A part that does not
// exist yet (a new file) is given in upper case. "" when the name cannot be formed.
// A name holding a character 0 is taken up to it, and trailing blanks of the name and of each
// folder in it are ignored, as on DOS (names often come from padded texts).
// A file a user names for Linux tools (an export file, a printout on disk) keeps the case it was
// typed in when it is new: out.csv stays out.csv.
enum class NewNameCase { kUpper, kAsTyped };
std::string host_path(const std::string& dos_name, NewNameCase new_name = NewNameCase::kUpper);

// The error number for a host errno value: ENOENT 53, ENOTDIR 76, ENOSPC/EDQUOT/EFBIG 61,
// EACCES/EPERM/EROFS 70, EISDIR 75, EIO 57, ENAMETOOLONG 64, EBADF 52, anything else 75.
int error_number_for_errno(int errno_value);

enum class FileMode {
  kRead,       // must exist
  kReadWrite,  // must exist
  kCreate,     // created empty (an existing file is emptied), read and write
  kAppend,     // created when missing, writes go to the end
  kOpenOrCreate,  // read and write; created empty when missing, kept as it is otherwise
};

// An open file. Reads and writes are positioned (no shared file pointer); writes that fail throw.
class File {
 public:
  File() = default;
  static File open(const std::string& dos_name, FileMode mode,
                   NewNameCase new_name = NewNameCase::kUpper);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool is_open() const { return fd_ >= 0; }
  // Reads up to size bytes at offset; returns how many were read (fewer at the end of the file).
  std::size_t read_at(std::uint64_t offset, void* data, std::size_t size);
  // Writes all size bytes at offset.
  void write_at(std::uint64_t offset, const void* data, std::size_t size);
  // Appends at the end (kAppend files, text output).
  void append(const void* data, std::size_t size);
  void append(const std::string& text) { append(text.data(), text.size()); }
  std::uint64_t size() const;
  void truncate(std::uint64_t size);
  // Waits until what was written is on the disk (fsync).
  void sync();
  void close();
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  bool append_only_ = false;
  std::string path_;
};

// Memory to read a large part of a file into at once (a data file held whole for a visit in
// key or sorted order). Large buffers come straight from the system in huge pages where it
// offers them (Linux's transparent huge pages), which spares a page fault and a TLB entry for
// every 4 KB: a visit out of order touches the whole buffer, a page here and a page there.
class ReadBuffer {
 public:
  ReadBuffer() = default;
  ReadBuffer(ReadBuffer&& other) noexcept;
  ReadBuffer& operator=(ReadBuffer&& other) noexcept;
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;
  ~ReadBuffer();

  // Makes the buffer `size` bytes long, for reading into: what it held is not kept.
  char* make_room(std::size_t size);
  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void release() noexcept;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  void* mapping_ = nullptr;  // from the system, with its length; else data_ is from new[]
  std::size_t mapping_length_ = 0;
};

// Whole files.
std::string read_whole_file(const std::string& dos_name);
// Writes to a temporary file in the same folder and renames it over the old one, so that a
// failure mid-write leaves the old file as it was.
void write_file_atomically(const std::string& dos_name, const std::string& bytes);

// A file written under a temporary name in the folder of `dos_name`; commit() makes it that
// file at once (rename). Destroyed without a commit, it is deleted and an old file of that name
// stays as it was: output that fails half-way never leaves a partial file behind.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& dos_name,
                           NewNameCase new_name = NewNameCase::kUpper);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  void write(const void* data, std::size_t size);
  void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
  void commit();

 private:
  int fd_ = -1;
  std::string path_;       // the file replaced
  std::string temp_path_;  // the file being written
  bool committed_ = false;
};

// Makes the folder entries of a file durable (a file just created, renamed or deleted).
void sync_folder_of(const std::string& dos_name);

// Puts a finished file in place: its contents are made durable, then it is renamed to
// `target`, replacing a file of that name at once. The folder entry is made durable by a later
// sync_folder_of (once for many files). QvError when it fails.
void put_file_in_place(const std::string& finished, const std::string& target);
// Copies a file byte for byte and gives the copy the original's modification time. The copy is
// made under the name given: a copy that must appear whole is made under a temporary name and
// put in place.
void copy_file_keeping_time(const std::string& from, const std::string& to);

// Text files are CR LF; readers accept plain LF too. Splits without the line ends.
std::vector<std::string> split_text_lines(const std::string& bytes);

// True when the name is a file that can be opened for reading (a folder is not).
bool file_exists(const std::string& dos_name);
// Failures of these two are ignored by the programs: they report success as a bool only.
bool delete_file(const std::string& dos_name);
// Renames or moves a file (not a folder). A new name that is empty or longer than 64
// characters is refused, and so is one that names an existing file: nothing is overwritten.
bool rename_file(const std::string& old_name, const std::string& new_name);
// Names of the files matching a DOS file-name pattern ("C:\DATA\*.QV", "CUST?"), in directory
// order, as they are spelled on disk (folders and names beginning with "." are left out).
// "*" matches any run of characters, "?" one character or none at the end of the name or
// extension; letter case does not matter. A pattern without "." matches names without an
// extension only, as on DOS ("*.*" matches every name).
std::vector<std::string> matching_file_names(const std::string& pattern);
// True for an existing folder; "" and a bare drive ("C:") are the current folder.
bool folder_exists(const std::string& dos_name);
// True when two names lead to the same file: the same existing file however its folder and
// name are spelled, or, for a file that does not exist yet, the same folder and the same name
// in any letter case.
bool same_file(const std::string& first, const std::string& second);

// A file-size limit (ulimit -f) raises SIGXFSZ at the write that passes it, and that signal
// would end the program on the spot. Both programs ignore it at start-up: such a write then
// fails with EFBIG and is reported as a full disk (61), like any other write that finds no room.
void ignore_file_size_signal();

// Transient files live only while an operation runs (the sort's POINT.Q_V and SCR.Q_V). The
// operation deletes them on each of its own ways out; a signal that ends the program removes
// them too, through remove_transient_files_now. Up to kTransientFileSlots names are kept, as
// absolute paths so that a later change of folder does not matter; more are not remembered.
inline constexpr std::size_t kTransientFileSlots = 8;
// Remembers an existing file (call it once the file has been created).
void register_transient_file(const std::string& dos_name);
// Forgets it again (call it before the operation deletes the file).
void unregister_transient_file(const std::string& dos_name);
// Async-signal-safe: unlinks every file remembered and forgets them. For the handlers of the
// signals that end the program, and for an end that skips the program's own cleanup.
void remove_transient_files_now() noexcept;

// Test hook: make the file system fail the way real machines fail. One per process; only tests
// set it, and they reset it with `file_faults() = {}`.
struct FileFaults {
  long long disk_full_after_bytes = -1;  // writes past this many bytes in total fail with 61
  long long bytes_written = 0;
  std::string read_error_path_part;      // reads of a path containing this fail with 57 ...
  std::uint64_t read_error_offset = 0;   // ... when they reach bytes at or beyond this offset
  std::string vanish_path_part;          // opens of a path containing this fail with 53
  // Write calls (writes and truncations) are counted; the one numbered fail_at_write fails
  // with 61 before writing anything (with keep_failing, every later one too, as a disk that
  // stays full), and before_write (when set) is called with each number first, so that a test
  // can end the process there as a crash or power cut would.
  long long write_calls = 0;
  long long fail_at_write = -1;
  bool keep_failing = false;
  std::function<void(long long call)> before_write;
  // The path parts match the host path without regard to letter case; "" matches nothing.
  // A write that crosses the disk-full limit writes the bytes that fit, then fails.
};
FileFaults& file_faults();

}  // namespace qv
