// DOS file names and file access over the host file system (see platform/files.h).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "platform/errors.h"

namespace qv {

namespace {

// A name part longer than this makes host_path return "", which open reports as error 64.
constexpr std::size_t kMaxNamePart = 255;

// Only ASCII letters fold; bytes above 127 must match exactly.
char fold_case(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_cased(std::string text) {
  for (char& c : text) c = fold_case(c);
  return text;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold_case(a[i]) != fold_case(b[i])) return false;
  }
  return true;
}

// An empty part never matches, and that is what turns the fault hooks off when their path parts
// are unset.
bool contains_ignoring_case(const std::string& text, const std::string& part) {
  if (part.empty() || part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (same_ignoring_case(std::string_view(text).substr(i, part.size()), part)) return true;
  }
  return false;
}

// The name up to a character 0, without a drive prefix, with "/" between its parts.
// had_drive tells whether a drive prefix was dropped.
std::string plain_name(const std::string& dos_name, bool* had_drive = nullptr) {
  // With no character 0, find returns npos and the whole name is kept.
  std::string name = dos_name.substr(0, dos_name.find('\0'));
  // A letter and a colon are taken as the drive: "C:\DATA\CUST.QV" becomes "/DATA/CUST.QV", an
  // absolute path, while "C:CUST" becomes the relative "CUST".
  bool drive = name.size() >= 2 && name[1] == ':' &&
               ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (drive) name.erase(0, 2);
  std::replace(name.begin(), name.end(), '\\', '/');
  // Trailing blanks of the name and of each folder in it are ignored, as on DOS (names are
  // often taken from blank-padded texts).
  std::string trimmed;
  // Blanks are trimmed before each "/" is copied: "DATA  \CUST  " ends up as "DATA/CUST".
  for (char c : name) {
    if (c == '/') {
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    }
    trimmed.push_back(c);
  }
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  if (had_drive) *had_drive = drive;
  return trimmed;
}

bool has_wildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

std::string join_path(const std::string& folder, const std::string& part) {
  if (folder.empty()) return part;
  if (folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

// The folder part of a host path ("." for a bare name).
std::string folder_of(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

std::string base_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool entry_exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link still counts as an existing entry.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals part without regard to letter case; "" when none.
// Of several (CUST.QV and cust.qv), the smallest in byte order is taken, so the choice is
// stable and an upper-case spelling wins.
std::string find_entry_ignoring_case(const std::string& folder, const std::string& part) {
  // A folder that cannot be opened gives "", and the caller treats the part as missing.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return "";
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    // Upper-case ASCII letters sort before lower-case ones, so of CUST.QV and cust.qv the
    // upper-case spelling is kept.
    if (same_ignoring_case(name, part) && (found.empty() || name < found)) found = name;
  }
  ::closedir(dir);
  return found;
}

// The error number for a failed open or create of path: a missing file is 53, a missing
// folder on the way to it is 76.
int error_number_for_path(int errno_value, const std::string& path) {
  // ENOENT means 53 when the folder exists and 76 when it does not.
  if (errno_value == ENOENT && !is_folder(folder_of(path))) return error::kPathNotFound;
  return error_number_for_errno(errno_value);
}

[[noreturn]] void throw_for_path(int errno_value, const std::string& path) {
  throw QvError(error_number_for_path(errno_value, path));
}

bool vanished(const std::string& path) {
  return contains_ignoring_case(path, file_faults().vanish_path_part);
}

// Writes all bytes, at offset, or at the end when offset is negative (O_APPEND files). The
// injected disk-full limit lets the bytes that fit be written, then fails as a full disk does.
// Counts a write call for the fault hooks; the chosen one fails as a full disk.
void count_write_call() {
  FileFaults& faults = file_faults();
  // Calls are numbered from 1. before_write runs before the failure test, so a test can end the
  // process even at the call chosen to fail.
  const long long call = ++faults.write_calls;
  if (faults.before_write) faults.before_write(call);
  // With fail_at_write 3, only call 3 fails; with keep_failing as well, calls 3, 4, 5 and so on
  // all fail.
  if (faults.fail_at_write >= 0 &&
      (call == faults.fail_at_write || (faults.keep_failing && call > faults.fail_at_write))) {
    throw QvError(error::kDiskFull);
  }
}

// A negative offset uses write, which appends on an O_APPEND descriptor and otherwise writes at
// the file position; any other offset uses pwrite and leaves the position alone.
void write_all(int fd, const void* data, std::size_t size, long long offset) {
  count_write_call();
  FileFaults& faults = file_faults();
  std::size_t allowed = size;
  bool disk_full = false;
  if (faults.disk_full_after_bytes >= 0) {
    // bytes_written counts every write to every file. With a limit of 100, 90 already written and
    // 25 asked for, room is 10: those 10 bytes are written, then 61 is thrown.
    long long room = std::max(0LL, faults.disk_full_after_bytes - faults.bytes_written);
    if (static_cast<long long>(size) > room) {
      allowed = static_cast<std::size_t>(room);
      disk_full = true;
    }
  }
  const char* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < allowed) {
    ssize_t n = offset < 0 ? ::write(fd, bytes + done, allowed - done)
                           : ::pwrite(fd, bytes + done, allowed - done,
                                      static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      // An interrupted write is tried again rather than reported.
      if (errno == EINTR) continue;
      throw QvError(error_number_for_errno(errno));
    }
    // A write that makes no progress is taken as a full disk; retrying it could loop for ever.
    if (n == 0) throw QvError(error::kDiskFull);
    done += static_cast<std::size_t>(n);
    faults.bytes_written += n;
  }
  if (disk_full) throw QvError(error::kDiskFull);
}

// DOS wildcard match of one name part (base name or extension), letter case ignored: "*" any
// run, "?" one character, and "?" at the end also matches nothing ("CUST?" matches "CUST").
bool wildcard_match(std::string_view pattern, std::string_view text) {
  // star remembers the last "*" and mark the text position it stands for. On a mismatch the star
  // takes one more character and matching resumes just after it: "C*T" against "CAST" retries
  // until the "*" covers "AS".
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || fold_case(pattern[p]) == fold_case(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

void split_extension(std::string_view name, std::string_view& base, std::string_view& ext) {
  // The last dot splits: "A.B.C" gives base "A.B" and extension "C". A name with no dot has an
  // empty extension, so a pattern without a dot accepts only names without one, while "*.*"
  // accepts any extension, the empty one included.
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    base = name;
    ext = {};
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

bool dos_name_matches(std::string_view pattern, std::string_view name) {
  std::string_view pattern_base, pattern_ext, name_base, name_ext;
  split_extension(pattern, pattern_base, pattern_ext);
  split_extension(name, name_base, name_ext);
  return wildcard_match(pattern_base, name_base) && wildcard_match(pattern_ext, name_ext);
}

void sync_folder(const std::string& folder) {
  // A folder that cannot be opened is skipped, and the result of fsync is not checked.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int error_number_for_errno(int errno_value) {
  switch (errno_value) {
    case ENOENT: return error::kFileNotFound;
    case ENOTDIR: return error::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    // A busy executable is reported as permission denied as well.
    case ETXTBSY: return error::kPermissionDenied;
    case EISDIR: return error::kPathFileAccess;
    case EIO: return error::kDeviceIoError;
    case ENAMETOOLONG: return error::kBadFileName;
    case EBADF: return error::kBadFileNameOrNumber;
    default: return error::kPathFileAccess;
  }
}

std::string host_path(const std::string& dos_name, NewNameCase new_name) {
  bool had_drive = false;
  std::string name = plain_name(dos_name, &had_drive);
  // A bare drive such as "C:" gives the current folder; an empty name gives "", which callers take
  // as an invalid name.
  if (name.empty()) return had_drive ? "." : "";
  const bool absolute = name.front() == '/';
  const bool trailing_separator = name.back() == '/';

  std::string path = absolute ? "/" : "";
  bool missing = false;  // once a part is missing, the rest cannot be looked up
  std::size_t start = 0;
  // Using <= lets the last part after the final "/" be handled. Empty parts, from a leading "/" or
  // a doubled "//", are skipped.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (part.size() > kMaxNamePart) return "";
    // "." and ".." are kept as written and never looked up.
    if (part == "." || part == "..") {
      path = join_path(path, part);
      continue;
    }
    // The spelling as typed is tried first, and the folder is scanned for another letter case only
    // when it does not exist.
    if (!missing && !entry_exists(join_path(path, part))) {
      std::string found = find_entry_ignoring_case(path, part);
      if (found.empty()) {
        missing = true;
      } else {
        part = found;
      }
    }
    // start passes the end of the name only after its last part.
    const bool last = start > name.size();
    const bool keep_case = last && new_name == NewNameCase::kAsTyped;
    // Once one part is missing, every later part is upper-cased, except a last part under
    // kAsTyped. With DATA existing and NEW missing, "data\new\out.csv" becomes "DATA/NEW/OUT.CSV",
    // or "DATA/NEW/out.csv" as typed.
    path = join_path(path, missing && !keep_case ? upper_cased(part) : part);
  }
  if (path.empty()) path = ".";
  // A trailing separator is kept, so a folder name stays recognisable as one.
  if (trailing_separator && path.back() != '/') path += '/';
  return path;
}

File File::open(const std::string& dos_name, FileMode mode, NewNameCase new_name) {
  std::string path = host_path(dos_name, new_name);
  // Names holding "*" or "?" are refused with 64, as are names host_path cannot form.
  if (path.empty() || has_wildcard(plain_name(dos_name))) throw QvError(error::kBadFileName);
  // The test hook fails here, before the file system is touched.
  if (vanished(path)) throw QvError(error::kFileNotFound);

  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::kRead: flags |= O_RDONLY; break;
    case FileMode::kReadWrite: flags |= O_RDWR; break;
    case FileMode::kCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case FileMode::kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case FileMode::kOpenOrCreate: flags |= O_RDWR | O_CREAT; break;
  }
  // The 0666 mode applies only to a newly created file and is reduced by the process umask.
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) throw_for_path(errno, path);
  struct stat st {};
  // On Linux a folder can be opened read-only, so the check is made afterwards and reported as 75.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw QvError(error::kPathFileAccess);
  }
  File file;
  file.fd_ = fd;
  file.append_only_ = mode == FileMode::kAppend;
  file.path_ = path;
  return file;
}

File::File(File&& other) noexcept
    : fd_(other.fd_), append_only_(other.append_only_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    append_only_ = other.append_only_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t File::read_at(std::uint64_t offset, void* data, std::size_t size) {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  char* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  // Loops until size bytes are read or a read returns 0 at the end of the file.
  while (done < size) {
    ssize_t n = ::pread(fd_, bytes + done, size - done,
                        static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw QvError(error_number_for_errno(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  const FileFaults& faults = file_faults();
  // The injected error is raised after the real read, once it reaches read_error_offset: with that
  // offset at 100, a 512-byte read at 0 throws 57. A read that returned nothing never fails this
  // way.
  if (done > 0 && offset + done > faults.read_error_offset &&
      contains_ignoring_case(path_, faults.read_error_path_part)) {
    throw QvError(error::kDeviceIoError);
  }
  return done;
}

void File::write_at(std::uint64_t offset, const void* data, std::size_t size) {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  // A file opened for appending ignores the offset, and the bytes go to its end.
  if (append_only_) {
    write_all(fd_, data, size, -1);
  } else {
    write_all(fd_, data, size, static_cast<long long>(offset));
  }
}

void File::append(const void* data, std::size_t size) {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  if (append_only_) {
    write_all(fd_, data, size, -1);
  } else {
    // Any other file appends at its current size as fstat reports it.
    write_all(fd_, data, size, static_cast<long long>(this->size()));
  }
}

std::uint64_t File::size() const {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw QvError(error_number_for_errno(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

void File::truncate(std::uint64_t size) {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  // Truncation counts as a write call, so fail_at_write can hit it, but it does not count towards
  // the disk-full byte limit.
  count_write_call();
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    throw QvError(error_number_for_errno(errno));
  }
}

void File::sync() {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  if (::fsync(fd_) != 0) throw QvError(error_number_for_errno(errno));
}

void File::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  // The descriptor is cleared first, so a close that throws cannot be closed a second time by the
  // destructor. An interrupted close is not treated as a failure.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw QvError(error_number_for_errno(errno));
}

// --- ReadBuffer ------------------------------------------------------------------------------

namespace {

// From this size on a buffer is mapped from the system, aligned to and rounded up to the huge
// page size of x86-64 and ARM64 (2 MB), and advised to use huge pages.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : data_(other.data_),
      size_(other.size_),
      capacity_(other.capacity_),
      mapping_(other.mapping_),
      mapping_length_(other.mapping_length_) {
  other.data_ = nullptr;
  other.size_ = other.capacity_ = other.mapping_length_ = 0;
  other.mapping_ = nullptr;
}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
  if (this != &other) {
    release();
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    mapping_ = other.mapping_;
    mapping_length_ = other.mapping_length_;
    other.data_ = nullptr;
    other.size_ = other.capacity_ = other.mapping_length_ = 0;
    other.mapping_ = nullptr;
  }
  return *this;
}

ReadBuffer::~ReadBuffer() { release(); }

// mapping_ tells which allocator owns the memory; when mapped, data_ points inside the mapping at
// the aligned start.
void ReadBuffer::release() noexcept {
  if (mapping_ != nullptr) {
    ::munmap(mapping_, mapping_length_);
  } else {
    delete[] data_;
  }
  data_ = nullptr;
  mapping_ = nullptr;
  size_ = capacity_ = mapping_length_ = 0;
}

char* ReadBuffer::make_room(std::size_t size) {
  // The buffer only grows: a request no larger than the capacity reuses it and just sets size_. A
  // size of 0 on an empty buffer returns null.
  if (size > capacity_) {
    release();
    if (size >= kHugePageBytes) {
      // 5 MB rounds up to 6 MB and maps 8 MB; the aligned start lies within the first 2 MB, so the
      // 6 MB after it stays inside the mapping.
      const std::size_t rounded = (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
      const std::size_t length = rounded + kHugePageBytes;  // room to align the start
      void* mapping =
          ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      // std::bad_alloc is what error_number_of_current_exception reports as 7, "Out of memory".
      if (mapping == MAP_FAILED) throw std::bad_alloc();
      const auto address = reinterpret_cast<std::uintptr_t>(mapping);
      // kHugePageBytes is a power of two, so the mask rounds the address up to the next 2 MB
      // boundary.
      const std::uintptr_t aligned = (address + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
      ::madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);  // a hint only
      mapping_ = mapping;
      mapping_length_ = length;
      data_ = reinterpret_cast<char*>(aligned);
      capacity_ = rounded;
    } else {
      data_ = new char[size];
      capacity_ = size;
    }
  }
  size_ = size;
  return data_;
}

std::string read_whole_file(const std::string& dos_name) {
  File file = File::open(dos_name, FileMode::kRead);
  std::string bytes;
  char chunk[65536];
  // Reads 64 KB at a time at the current length of the text, until a read returns nothing.
  for (;;) {
    std::size_t n = file.read_at(bytes.size(), chunk, sizeof chunk);
    if (n == 0) break;
    bytes.append(chunk, n);
  }
  return bytes;
}

ReplacementFile::ReplacementFile(const std::string& dos_name, NewNameCase new_name) {
  std::string path = host_path(dos_name, new_name);
  if (path.empty() || has_wildcard(plain_name(dos_name))) throw QvError(error::kBadFileName);
  // A name ending in "/" or naming a folder is refused with 75.
  if (path.back() == '/' || is_folder(path)) throw QvError(error::kPathFileAccess);

  // A symbolic link stays a link: the file it points to is the one replaced.
  struct stat link_st {};
  if (::lstat(path.c_str(), &link_st) == 0 && S_ISLNK(link_st.st_mode)) {
    // If realpath fails, as for a dangling link, the path stays the link and the rename will
    // replace the link itself.
    if (char* target = ::realpath(path.c_str(), nullptr)) {
      path = target;
      std::free(target);
    }
  }
  const std::string folder = folder_of(path);
  if (!is_folder(folder)) throw QvError(error::kPathNotFound);

  for (int attempt = 0; fd_ < 0; ++attempt) {
    // A hidden name in the target's folder, with the process id and the attempt number, such as
    // ".CUST.QV.4711.0.tmp"; being in the same folder lets the final rename replace the file in
    // one step.
    temp_path_ = join_path(folder, "." + base_of(path) + "." + std::to_string(::getpid()) + "." +
                                       std::to_string(attempt) + ".tmp");
    fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL fails on an existing name, and that moves on to the next attempt number; any other
    // error, or attempt 100 still taken, is thrown.
    if (fd_ < 0 && (errno != EEXIST || attempt >= 100)) throw_for_path(errno, temp_path_);
  }
  struct stat old_st {};
  // The replacement takes the permission bits of the file it replaces; a new file keeps 0666 less
  // the umask.
  if (::stat(path.c_str(), &old_st) == 0) ::fchmod(fd_, old_st.st_mode & 07777);
  path_ = path;
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  // Without a commit the temporary file is removed; after one, it has already become the target.
  if (!committed_) ::unlink(temp_path_.c_str());
}

void ReplacementFile::write(const void* data, std::size_t size) {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  // Writes follow one another at the descriptor's position, so the file is built front to back.
  write_all(fd_, data, size, -1);
}

void ReplacementFile::commit() {
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  // The contents are made durable before the rename, so the name never points to a file that is
  // only partly on the disk.
  if (::fsync(fd_) != 0) throw QvError(error_number_for_errno(errno));
  const int closing = fd_;
  fd_ = -1;
  if (::close(closing) != 0 && errno != EINTR) throw QvError(error_number_for_errno(errno));
  // If the rename fails, committed_ stays false and the destructor deletes the temporary file.
  if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
    throw QvError(error_number_for_errno(errno));
  }
  committed_ = true;
  // The folder is synced so that the rename itself is durable; failures of that sync are ignored.
  sync_folder(folder_of(path_));
}

void write_file_atomically(const std::string& dos_name, const std::string& bytes) {
  ReplacementFile file(dos_name);
  file.write(bytes);
  file.commit();
}

void sync_folder_of(const std::string& dos_name) {
  const std::string path = host_path(dos_name);
  if (!path.empty()) sync_folder(folder_of(path));
}

void put_file_in_place(const std::string& finished, const std::string& target) {
  const std::string from = host_path(finished);
  const std::string to = host_path(target);
  if (from.empty() || to.empty()) throw QvError(error::kBadFileName);
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw QvError(error_number_for_errno(errno));
  // errno is saved before close, because close could overwrite it.
  const bool synced = ::fsync(fd) == 0;
  const int sync_errno = errno;
  ::close(fd);
  if (!synced) throw QvError(error_number_for_errno(sync_errno));
  if (::rename(from.c_str(), to.c_str()) != 0) throw QvError(error_number_for_errno(errno));
}

void copy_file_keeping_time(const std::string& from, const std::string& to) {
  const std::string source = host_path(from);
  struct stat st {};
  if (source.empty() || ::stat(source.c_str(), &st) != 0) throw QvError(error::kFileNotFound);
  const std::string bytes = read_whole_file(from);
  // kCreate empties an existing target before the bytes are written, so the copy is not atomic.
  File copy = File::open(to, FileMode::kCreate);
  copy.write_at(0, bytes.data(), bytes.size());
  copy.close();
  // The access and modification times are both taken from the source's stat made before the copy.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  // The copy is complete; a time that cannot be set is no reason to fail it.
  (void)::utimensat(AT_FDCWD, host_path(to).c_str(), times, 0);
}

std::vector<std::string> split_text_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::size_t line_end = end;
    // A CR is removed only before an LF: "A\r\nB\n" gives "A" and "B", while a final "A\r" with no
    // LF stays "A\r". A final LF adds no empty line, and empty input gives no lines.
    if (end < bytes.size() && line_end > start && bytes[line_end - 1] == '\r') --line_end;
    lines.push_back(bytes.substr(start, line_end - start));
    start = next;
  }
  return lines;
}

bool file_exists(const std::string& dos_name) {
  try {
    // The file is opened and closed at once; a folder fails with 75, and the vanish hook applies
    // here too.
    File::open(dos_name, FileMode::kRead);
    return true;
  } catch (const QvError&) {
    return false;
  }
}

bool delete_file(const std::string& dos_name) {
  std::string path = host_path(dos_name);
  // Wildcards and folders are refused, so only a single file is unlinked.
  if (path.empty() || has_wildcard(plain_name(dos_name)) || is_folder(path)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool rename_file(const std::string& old_name, const std::string& new_name) {
  std::string new_plain = new_name.substr(0, new_name.find('\0'));
  // The length is checked on the raw name up to its character 0, drive and blanks included.
  if (new_plain.empty() || new_plain.size() > 64) return false;
  std::string old_path = host_path(old_name);
  std::string new_path = host_path(new_plain);
  if (old_path.empty() || new_path.empty() || has_wildcard(plain_name(old_name)) ||
      has_wildcard(plain_name(new_plain))) {
    return false;
  }
  struct stat old_st {};
  if (::lstat(old_path.c_str(), &old_st) != 0 || S_ISDIR(old_st.st_mode)) return false;
  struct stat new_st {};
  // host_path matches a new name in any letter case to an existing entry, so renaming cust.qv to
  // CUST.QV finds the same inode and returns true while the name stays as it was.
  if (::lstat(new_path.c_str(), &new_st) == 0) {
    // The same file under another spelling: nothing to do. Any other file is kept.
    return new_st.st_dev == old_st.st_dev && new_st.st_ino == old_st.st_ino;
  }
  // RENAME_NOREPLACE makes the kernel refuse an existing target, which covers a file appearing
  // after the check above.
  if (::renameat2(AT_FDCWD, old_path.c_str(), AT_FDCWD, new_path.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // Only EINVAL and ENOSYS lead to the plain rename; every other failure returns false.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag: the check above has to do.
  return ::rename(old_path.c_str(), new_path.c_str()) == 0;
}

std::vector<std::string> matching_file_names(const std::string& pattern) {
  std::vector<std::string> names;
  bool had_drive = false;
  std::string plain = plain_name(pattern, &had_drive);
  std::size_t slash = plain.rfind('/');
  std::string folder_part = slash == std::string::npos ? "" : plain.substr(0, slash + 1);
  std::string name_pattern = slash == std::string::npos ? plain : plain.substr(slash + 1);
  // A pattern ending in a separator names no files.
  if (name_pattern.empty()) return names;
  std::string folder = folder_part.empty() ? "." : host_path(folder_part);
  if (folder.empty()) return names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name.front() == '.') continue;
    if (!dos_name_matches(name_pattern, name)) continue;
    struct stat st {};
    // fstatat follows links, so a link to a regular file is listed, while folders and other
    // entries are skipped.
    if (::fstatat(::dirfd(dir), name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool folder_exists(const std::string& dos_name) {
  bool had_drive = false;
  // "", "C:" and names that are blank after trimming all mean the current folder.
  if (plain_name(dos_name, &had_drive).empty()) return true;
  std::string path = host_path(dos_name);
  return !path.empty() && is_folder(path);
}

bool same_file(const std::string& first, const std::string& second) {
  const std::string a = host_path(first);
  const std::string b = host_path(second);
  if (a.empty() || b.empty()) return false;
  struct stat a_st {};
  struct stat b_st {};
  const bool a_exists = ::stat(a.c_str(), &a_st) == 0;
  const bool b_exists = ::stat(b.c_str(), &b_st) == 0;
  // When either name exists, both must exist and share device and inode; otherwise they are
  // compared by name.
  if (a_exists || b_exists) {
    return a_exists && b_exists && a_st.st_dev == b_st.st_dev && a_st.st_ino == b_st.st_ino;
  }
  // Neither exists: the base names must be equal in any letter case, and the folders must resolve
  // through realpath to the same path; a folder that cannot be resolved gives false.
  if (upper_cased(base_of(a)) != upper_cased(base_of(b))) return false;
  auto real_folder = [](const std::string& path) {
    std::string real;
    if (char* resolved = ::realpath(folder_of(path).c_str(), nullptr)) {
      real = resolved;
      std::free(resolved);
    }
    return real;
  };
  const std::string folder = real_folder(a);
  return !folder.empty() && folder == real_folder(b);
}

FileFaults& file_faults() {
  // One instance for the whole process, created on first use.
  static FileFaults faults;
  return faults;
}

}  // namespace qv
