// The printer "LPT1:" over a file or a command (see platform/printer.h).
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

// The spawned command gets the program's own environment, so it sees the same PATH and settings.
extern char** environ;

namespace qv {

namespace {

constexpr const char* kDefaultPrinterFile = "LPT1.PRN";
constexpr const char* kShell = "/bin/sh";
// A command holding one of these needs the shell; any other is run directly.
constexpr const char* kShellCharacters = "\"'\\$`;&|<>*?()[]{}~!#=\n";

// Splits on runs of spaces and tabs only, with no quoting: "  lp  -d x " gives {"lp", "-d", "x"},
// and blank text gives no words.
std::vector<std::string> split_words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = text.find_first_not_of(" \t");
  while (start != std::string::npos) {
    std::size_t end = text.find_first_of(" \t", start);
    words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(" \t", end);
  }
  return words;
}

bool needs_shell(const std::string& command) {
  return command.find_first_of(kShellCharacters) != std::string::npos;
}

// The path must be a regular file the process may execute, so a folder with execute permission
// fails.
bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A name with a slash is checked as given; otherwise each PATH folder is tried, or a fixed list
// when PATH is unset. An empty entry means the current folder, and since the loop runs while start
// <= size a trailing colon counts too: "/usr/bin:" tries /usr/bin/lp, then ./lp.
bool found_on_path(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return is_executable_file(program);
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (folder.empty()) folder = ".";
    if (is_executable_file(folder + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

// Only the first word is looked at, so arguments and any later redirection are not checked before
// spawning.
bool command_ready(const std::string& command) {
  std::vector<std::string> words = split_words(command);
  if (words.empty()) return false;
  // With the shell, "VAR=x lp" and the like cannot be checked word by word: the shell must do.
  if (needs_shell(words.front())) return is_executable_file(kShell);
  return found_on_path(words.front());
}

// "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// An existing file must be writable and not a folder; a missing one needs a folder that can be
// written and searched, so that the O_CREAT in open can make it.
bool file_ready(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  }
  std::string folder = folder_of(path);
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// EIO reports a device I/O error; every other errno, such as the one from a command that stopped
// reading, reports a device fault.
int write_error_number(int errno_value) {
  return errno_value == EIO ? error::kDeviceIoError : error::kDeviceFault;
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the program. It is
// blocked while a block of output is written, and one raised by the writes is taken back
// before the mask is restored: one guard for all the writes of a block.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // A SIGPIPE already waiting before the guard is not taken by it; the destructor leaves it to
    // be delivered when the old mask returns.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &old_mask_);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;
  ~SigpipeGuard() {
    // errno is kept so that the guard's own calls do not change what the caller sees after the
    // writes.
    const int saved_errno = errno;
    // A write cut short by the reader going away returns its count and still raises SIGPIPE.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
      // A zero timeout only takes a pending signal and never waits; a call broken by EINTR is
      // retried.
      timespec no_wait{0, 0};
      while (sigtimedwait(&pipe_signal_, nullptr, &no_wait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    errno = saved_errno;
  }

 private:
  sigset_t pipe_signal_;
  sigset_t old_mask_;
  bool was_pending_ = false;
};

}  // namespace

// QV_PRINTER unset or empty gives the host path of LPT1.PRN; "|lp -d x" gives the command "lp -d
// x"; any other value is used as a file path.
PrinterDestination printer_destination() {
  PrinterDestination destination;
  const char* setting = std::getenv("QV_PRINTER");
  std::string value = setting != nullptr ? setting : "";
  if (value.empty()) {
    destination.target = host_path(kDefaultPrinterFile);
  } else if (value.front() == '|') {
    destination.is_command = true;
    destination.target = value.substr(1);
  } else {
    destination.target = value;
  }
  return destination;
}

bool printer_ready() {
  if (printer_faults().gone) return false;
  PrinterDestination destination = printer_destination();
  return destination.is_command ? command_ready(destination.target)
                                : file_ready(destination.target);
}

PrinterFaults& printer_faults() {
  // One set of fault settings and one byte count, shared by every output and kept across jobs.
  static PrinterFaults faults;
  return faults;
}

PrinterOutput PrinterOutput::open() {
  if (printer_faults().gone) throw QvError(error::kDeviceFault);
  PrinterDestination destination = printer_destination();
  PrinterOutput output;
  if (!destination.is_command) {
    // O_APPEND puts each job after the last one; O_CLOEXEC keeps the file out of spawned commands.
    output.fd_ = ::open(destination.target.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
    if (output.fd_ < 0) throw QvError(error::kDeviceFault);
    struct stat st {};
    // A throw here leaves fd_ in output, whose destructor closes it.
    if (::fstat(output.fd_, &st) != 0 || S_ISDIR(st.st_mode)) throw QvError(error::kDeviceFault);
    return output;
  }

  std::vector<std::string> args;
  // A shell character anywhere in the line runs it through "/bin/sh -c"; otherwise its words
  // become argv as they stand.
  if (needs_shell(destination.target)) {
    args = {kShell, "-c", destination.target};
  } else {
    args = split_words(destination.target);
  }
  if (args.empty() || !command_ready(destination.target)) throw QvError(error::kDeviceFault);
  std::vector<char*> argv;
  // These pointers point into args, which must stay alive until the spawn below.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  // O_CLOEXEC keeps both ends out of the command; its standard input is the dup2 copy, which does
  // not carry the flag.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw QvError(error::kDeviceFault);
  // The command reads the job on its standard input; what it says goes to /dev/null, so that
  // it never writes over the program's screen.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The command starts with no blocked signals and with these four at their default action, since
  // ignored signals stay ignored across exec.
  sigset_t no_signals, default_signals;
  sigemptyset(&no_signals);
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  sigaddset(&default_signals, SIGINT);
  sigaddset(&default_signals, SIGQUIT);
  sigaddset(&default_signals, SIGXFSZ);  // ignored by the programs, not by the command
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // posix_spawnp searches PATH for argv[0] when it has no slash, and returns an error number
  // rather than setting errno.
  int failed = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (failed != 0) {
    ::close(pipe_fds[1]);
    throw QvError(error::kDeviceFault);
  }
  output.fd_ = pipe_fds[1];
  output.child_pid_ = pid;
  return output;
}

// The source is left at -1 so that its destructor neither closes nor waits.
PrinterOutput::PrinterOutput(PrinterOutput&& other) noexcept
    : fd_(other.fd_), child_pid_(other.child_pid_) {
  other.fd_ = -1;
  other.child_pid_ = -1;
}

PrinterOutput& PrinterOutput::operator=(PrinterOutput&& other) noexcept {
  if (this != &other) {
    // The current destination is closed and its command waited for before the other's is taken.
    release();
    fd_ = other.fd_;
    child_pid_ = other.child_pid_;
    other.fd_ = -1;
    other.child_pid_ = -1;
  }
  return *this;
}

PrinterOutput::~PrinterOutput() { release(); }

void PrinterOutput::write(const void* data, std::size_t size) {
  // last_write_sent_ counts only this call's bytes, so after a throw the caller can tell how much
  // went out.
  last_write_sent_ = 0;
  if (fd_ < 0) throw QvError(error::kBadFileNameOrNumber);
  PrinterFaults& faults = printer_faults();
  if (faults.gone) throw QvError(error::kDeviceFault);
  std::size_t allowed = size;
  bool paper_out = false;
  // A negative fail_after_bytes means no limit. With a limit of 100, 90 bytes already written and
  // size 25, room is 10: ten bytes go out, then a device fault is thrown.
  if (faults.fail_after_bytes >= 0) {
    long long room = faults.fail_after_bytes - faults.bytes_written;
    if (room < 0) room = 0;
    if (static_cast<long long>(size) > room) {
      allowed = static_cast<std::size_t>(room);
      paper_out = true;
    }
  }
  const char* bytes = static_cast<const char*>(data);
  int failure = 0;
  {
    SigpipeGuard guard;
    while (last_write_sent_ < allowed) {
      ssize_t n = ::write(fd_, bytes + last_write_sent_, allowed - last_write_sent_);
      // A write broken by a signal is retried, a short write loops for the rest, and a write of
      // zero bytes counts as a fault.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure = n < 0 ? write_error_number(errno) : error::kDeviceFault;
        break;
      }
      last_write_sent_ += static_cast<std::size_t>(n);
      faults.bytes_written += n;
    }
  }
  // A write error is reported ahead of the paper-out fault.
  if (failure != 0) throw QvError(failure);
  if (paper_out) throw QvError(error::kDeviceFault);
}

void PrinterOutput::close() {
  // The fields are cleared first, so a throw below leaves nothing for the destructor to close or
  // wait for again.
  int fd = fd_;
  int pid = child_pid_;
  fd_ = -1;
  child_pid_ = -1;
  int close_errno = 0;
  // A close broken by a signal is not an error; any other close error is reported only after the
  // command's exit status has been checked.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) close_errno = errno;
  if (pid > 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) throw QvError(error::kDeviceFault);
    }
    // The job fails unless the command exited normally with status 0, so a command ended by a
    // signal also fails.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw QvError(error::kDeviceFault);
  }
  if (close_errno != 0) throw QvError(write_error_number(close_errno));
}

// Errors are ignored here; the wait reaps the command and blocks until it exits.
void PrinterOutput::release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  if (child_pid_ > 0) {
    int status = 0;
    while (::waitpid(child_pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  fd_ = -1;
  child_pid_ = -1;
}

}  // namespace qv
