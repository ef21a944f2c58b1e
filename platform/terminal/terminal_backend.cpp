#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/terminal/terminfo.h"

namespace qv {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// Taking the terminal over: the alternate screen, auto-wrap off (so the bottom-right cell does
// not scroll); on xterm also metaSendsEscape (saved first, so that it can be put back).
constexpr std::string_view kTakeOver = "\x1b[?1049h\x1b[?7l";
constexpr std::string_view kXtermTakeOver = "\x1b[?1036s\x1b[?1036h";
// Giving it back: plain colours, the cursor shown in its usual shape, auto-wrap on, then the
// normal screen. The Linux console has no alternate screen: it is cleared instead.
constexpr std::string_view kXtermGiveBack =
    "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1036r\x1b[?1049l";
constexpr std::string_view kLinuxGiveBack = "\x1b[0m\x1b[?0c\x1b[?25h\x1b[?7h\x1b[H\x1b[2J";
constexpr std::string_view kBell = "\a";

constexpr int kLongestEscDelayMs = 10000;
// A look without waiting (a timeout of 0, the printing loop's look after every record) asks
// the terminal at most this often; between two asks it finds nothing waiting. A keystroke is
// still seen within a few milliseconds, and the loop is spared a system call per record.
constexpr std::int64_t kLookIntervalMs = 5;
// Bytes taken from the terminal at once.
constexpr std::size_t kReadChunk = 256;

// Signals whose usual action ends the program: the terminal is given back and the transient
// files are removed (remove_transient_files_now), then the signal does what it would have
// done. SIGXFSZ is not among them: it is ignored (ignore_file_size_signal), so a write past a
// file-size limit fails instead. SIGPROF, SIGVTALRM and SIGTRAP are left to the profilers and
// debuggers that use them.
constexpr int kEndSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGALRM,
                               SIGUSR1, SIGUSR2, SIGXCPU, SIGSEGV, SIGBUS,  SIGFPE,
                               SIGABRT, SIGILL,  SIGSYS};

// What the signal handlers share with the backend. Set up before the handlers are installed;
// the handlers only use async-signal-safe calls on it.
struct TerminalHold {
  volatile sig_atomic_t wanted = 0;  // the backend holds the terminal (not given back)
  volatile sig_atomic_t raw = 0;     // raw mode and the alternate screen are on now
  termios original{};
  termios raw_mode{};
  char take_over[64] = {};
  std::size_t take_over_length = 0;
  char give_back[64] = {};
  std::size_t give_back_length = 0;
  int wake_read = -1;
  int wake_write = -1;
  struct sigaction previous[NSIG] = {};
  bool installed[NSIG] = {};
  bool in_use = false;
  bool exit_hook = false;
};

TerminalHold hold;

void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone: nothing more to do
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void write_all(int fd, std::string_view text) { write_all(fd, text.data(), text.size()); }

void copy_into(char (&target)[64], std::size_t& length, std::string_view text) {
  length = std::min(text.size(), sizeof target);
  std::memcpy(target, text.data(), length);
}

// Async-signal-safe.
void give_back_now(int when) {
  if (!hold.raw) return;
  hold.raw = 0;
  write_all(kOutput, hold.give_back, hold.give_back_length);
  tcsetattr(kInput, when, &hold.original);
}

// Async-signal-safe.
void take_over_now() {
  if (hold.raw) return;
  tcsetattr(kInput, TCSANOW, &hold.raw_mode);
  write_all(kOutput, hold.take_over, hold.take_over_length);
  hold.raw = 1;
}

// Async-signal-safe: makes the key reader redraw the whole screen.
void wake_reader() {
  int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(hold.wake_write, &byte, 1);
  errno = saved;
}

void on_end_signal(int sig) {
  give_back_now(TCSANOW);
  remove_transient_files_now();
  sigaction(sig, &hold.previous[sig], nullptr);
  raise(sig);  // delivered with the old action once this handler returns
}

void on_stop_signal(int) {
  int saved = errno;
  bool was_raw = hold.raw;
  give_back_now(TCSANOW);
  struct sigaction ours {};
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGTSTP, &default_action, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // the process stops here until it is continued
  sigaction(SIGTSTP, &ours, nullptr);
  if (was_raw && hold.wanted) {
    take_over_now();
    wake_reader();
  }
  errno = saved;
}

void on_continue_signal(int) {
  if (!hold.wanted) return;
  int saved = errno;
  hold.raw = 0;  // whoever ran meanwhile may have changed the terminal: set it up again
  take_over_now();
  wake_reader();
  errno = saved;
}

void on_resize_signal(int) { wake_reader(); }

void give_back_at_exit() { give_back_now(TCSADRAIN); }

void install(int sig, void (*handler)(int)) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // ignored by whoever started us: stays ignored
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, &hold.previous[sig]);
  hold.installed[sig] = true;
}

void uninstall_all() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!hold.installed[sig]) continue;
    sigaction(sig, &hold.previous[sig], nullptr);
    hold.installed[sig] = false;
  }
}

termios raw_mode_of(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays on: Ctrl-C, Ctrl-Z and Ctrl-\ still raise their signals.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

int esc_delay_from_environment() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscDelayMs;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > kLongestEscDelayMs) return kDefaultEscDelayMs;
  return static_cast<int>(value);
}

bool colours_refused() {
  const char* text = std::getenv("NO_COLOR");
  return text != nullptr && *text != '\0';
}

std::int64_t monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The same clock as the kernel last updated it (a few milliseconds coarse): the cheapest read.
std::int64_t coarse_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

TerminalSize terminal_size() {
  winsize size{};
  if (ioctl(kOutput, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return TerminalSize{};  // unknown: assume it fits
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace

TerminalBackend::TerminalBackend() {
  if (hold.in_use) throw std::logic_error("a terminal backend is already in use");
  if (!isatty(kInput) || !isatty(kOutput)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  termios original{};
  if (tcgetattr(kInput, &original) != 0) throw std::runtime_error("cannot read the terminal mode");
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create a pipe");

  const char* term = std::getenv("TERM");
  bool linux_console = term != nullptr && std::string_view(term).starts_with("linux");
  TerminfoFacts facts = read_terminfo(kOutput);
  colours_ = colours_refused() ? 1 : facts.colours > 0 ? facts.colours : 8;
  decoder_.terminal_keys = std::move(facts.keys);
  decoder_.esc_delay_ms = esc_delay_from_environment();
  render_options_.monochrome = colours_ < 8;
  render_options_.linux_console = linux_console;

  hold.original = original;
  hold.raw_mode = raw_mode_of(original);
  std::string take_over_text(kTakeOver);
  if (!linux_console) take_over_text += kXtermTakeOver;
  copy_into(hold.take_over, hold.take_over_length, take_over_text);
  copy_into(hold.give_back, hold.give_back_length,
            linux_console ? kLinuxGiveBack : kXtermGiveBack);
  hold.wake_read = wake[0];
  hold.wake_write = wake[1];
  hold.in_use = true;

  for (int sig : kEndSignals) install(sig, on_end_signal);
  install(SIGTSTP, on_stop_signal);
  install(SIGCONT, on_continue_signal);
  install(SIGWINCH, on_resize_signal);
  if (!hold.exit_hook) {
    std::atexit(give_back_at_exit);  // for an exit() that skips our destructor
    hold.exit_hook = true;
  }
  take_over();
}

TerminalBackend::~TerminalBackend() {
  restore();
  uninstall_all();
  close(hold.wake_read);
  close(hold.wake_write);
  hold.wake_read = hold.wake_write = -1;
  hold.in_use = false;
}

void TerminalBackend::take_over() {
  hold.wanted = 1;
  take_over_now();
  render_state_ = RenderState{};
}

void TerminalBackend::restore() {
  hold.wanted = 0;
  give_back_now(TCSADRAIN);
}

void TerminalBackend::draw() {
  render_options_.size = terminal_size();
  std::string out = render_frame(render_state_, shown_page_, shown_cursor_, render_options_);
  write_all(kOutput, out);
}

void TerminalBackend::redraw_everything() {
  render_state_ = RenderState{};
  if (have_frame_) draw();
}

bool TerminalBackend::drain_wake_pipe() {
  bool woken = false;
  char buffer[64];
  while (::read(hold.wake_read, buffer, sizeof buffer) > 0) woken = true;
  return woken;
}

void TerminalBackend::present(const VideoMemory& video) {
  if (!hold.wanted) take_over();
  if (drain_wake_pipe()) render_state_ = RenderState{};
  shown_page_ = video.pages[0];
  shown_cursor_ = video.cursor;
  have_frame_ = true;
  draw();
}

std::optional<KeyCode> TerminalBackend::read_key(int timeout_ms) {
  if (timeout_ms == 0 && hold.wanted && keys_.empty() && decoder_.pending.empty()) {
    const std::int64_t now = coarse_ms();
    if (now - last_look_ms_ < kLookIntervalMs) return std::nullopt;
    last_look_ms_ = now;
  }
  if (!hold.wanted) {
    take_over();
    if (have_frame_) draw();
  }
  const std::int64_t start = monotonic_ms();
  bool looked = false;  // a timeout of 0 still looks at the terminal once
  for (;;) {
    std::int64_t now = monotonic_ms();
    for (KeyCode key : decode_keys(decoder_, {}, now)) keys_.push_back(key);
    if (!keys_.empty()) {
      KeyCode key = keys_.front();
      keys_.pop_front();
      return key;
    }
    int wait = -1;
    if (timeout_ms >= 0) {
      std::int64_t left = start + timeout_ms - now;
      if (left <= 0 && looked) return std::nullopt;
      wait = static_cast<int>(left > 0 ? left : 0);
    }
    int settle = decoder_wait_ms(decoder_, now);
    if (settle >= 0 && (wait < 0 || settle < wait)) wait = settle;

    pollfd watched[2] = {{kInput, POLLIN, 0}, {hold.wake_read, POLLIN, 0}};
    int ready = poll(watched, 2, wait);
    looked = true;
    if (ready < 0) {
      if (errno == EINTR) continue;
      terminal_lost();
    }
    if (watched[1].revents & POLLIN) {
      drain_wake_pipe();
      redraw_everything();
    }
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char bytes[kReadChunk];
      ssize_t n = ::read(kInput, bytes, sizeof bytes);
      if (n > 0) {
        auto got = decode_keys(decoder_, std::string_view(bytes, static_cast<std::size_t>(n)),
                               monotonic_ms());
        keys_.insert(keys_.end(), got.begin(), got.end());
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        terminal_lost();
      }
    }
  }
}

void TerminalBackend::terminal_lost() {
  // The terminal has gone (hung up, closed): nobody is left to type, end as a hang-up would.
  restore();
  remove_transient_files_now();
  std::exit(128 + SIGHUP);
}

void TerminalBackend::beep() { write_all(kOutput, kBell); }

LocalTime TerminalBackend::now() const {
  std::time_t seconds = std::time(nullptr);
  std::tm t{};
  localtime_r(&seconds, &t);
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace qv
