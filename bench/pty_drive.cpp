// The timing driver of pty_print_bench.sh. Two modes:
//
//   pty_drive run [--out FILE] -- PROGRAM ARGS...
//       starts PROGRAM as a whole process (standard output into FILE, else /dev/null) and
//       prints "WALL_US CPU_US": its wall time and the CPU time it and the processes it waited
//       for used, in microseconds. How the peers (awk, sort, sqlite3, cp) are timed.
//
//   pty_drive pty SCRIPT -- PROGRAM ARGS...
//       starts PROGRAM on a new pseudo-terminal of 80 x 25 (TERM=xterm-256color unless set),
//       keeps a small screen of what it draws there, and follows SCRIPT, one command a line:
//         wait TEXT              until the screen shows TEXT (at most 30 s)
//         send KEYS              types KEYS
//         pause MS               lets MS milliseconds pass, reading the screen meanwhile
//         start KEYS             takes the start time, then types KEYS
//         stop TEXT [FILE SIZE]  until the screen shows TEXT and FILE holds SIZE bytes, then
//                                takes the end time
//         quit                   until the program ends (at most 30 s)
//         limit MS               waits from here on give up after MS milliseconds
//       KEYS are text with \r \n \e \\ and the names <Enter> <Esc> <F2> <F3> <Up> <Down>
//       <Home> <Right> <Left>, sent as an xterm sends them. The result is one line on standard
//       output: "WALL_US CPU_US", the time from start to stop and the CPU time the program
//       used in it (from /proc/PID/schedstat). On a failure the screen is printed on standard
//       error and the status is 1.
//
// The screen understands what the programs' terminal renderer sends: cursor moves (CSI H),
// clearing (CSI 2J), and UTF-8 text, one cell a character; other sequences are passed over.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kTimeoutMs = 30000;

std::int64_t now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The screen of the pseudo-terminal as text: one byte a cell, '?' for characters beyond ASCII.
class Screen {
 public:
  Screen() { clear(); }

  void feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) feed(static_cast<unsigned char>(data[i]));
  }

  bool shows(const std::string& text) const {
    for (const std::string& line : rows_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string dump() const {
    std::string text;
    for (const std::string& line : rows_) text += line + "\n";
    return text;
  }

 private:
  enum class State { kText, kEscape, kCsi };

  void clear() {
    rows_.assign(kRows, std::string(kColumns, ' '));
  }

  void put(char c) {
    if (row_ >= 0 && row_ < kRows && column_ >= 0 && column_ < kColumns) {
      rows_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = c;
    }
    if (column_ < kColumns - 1) ++column_;  // auto-wrap is off
  }

  void feed(unsigned char c) {
    switch (state_) {
      case State::kText:
        if (utf8_left_ > 0) {  // a continuation byte
          if (--utf8_left_ == 0) put('?');
          return;
        }
        if (c == 0x1b) {
          state_ = State::kEscape;
        } else if (c == '\r') {
          column_ = 0;
        } else if (c == '\n') {
          if (row_ < kRows - 1) ++row_;
        } else if (c >= 0xf0) {
          utf8_left_ = 3;
        } else if (c >= 0xe0) {
          utf8_left_ = 2;
        } else if (c >= 0xc0) {
          utf8_left_ = 1;
        } else if (c >= 0x20 && c < 0x7f) {
          put(static_cast<char>(c));
        }
        return;
      case State::kEscape:
        if (c == '[') {
          state_ = State::kCsi;
          parameters_.clear();
        } else {
          state_ = State::kText;  // two-byte sequences (ESC 7, ESC =, ...) are passed over
        }
        return;
      case State::kCsi:
        if (c >= 0x40 && c <= 0x7e) {
          csi(static_cast<char>(c));
          state_ = State::kText;
        } else {
          parameters_.push_back(static_cast<char>(c));
        }
        return;
    }
  }

  void csi(char final_byte) {
    if (!parameters_.empty() && parameters_[0] == '?') return;  // modes
    std::vector<int> numbers{0};
    for (char p : parameters_) {
      if (p >= '0' && p <= '9') {
        numbers.back() = numbers.back() * 10 + (p - '0');
      } else if (p == ';') {
        numbers.push_back(0);
      }
    }
    auto number = [&](std::size_t i) {
      return i < numbers.size() && numbers[i] > 0 ? numbers[i] : 1;
    };
    switch (final_byte) {
      case 'H':
      case 'f':
        row_ = number(0) - 1;
        column_ = number(1) - 1;
        break;
      case 'J':
        if (numbers[0] == 2) clear();
        break;
      case 'C': column_ += number(0); break;
      case 'D': column_ -= number(0); break;
      default: break;  // colours, cursor shapes
    }
  }

  std::vector<std::string> rows_;
  State state_ = State::kText;
  std::string parameters_;
  int utf8_left_ = 0;
  int row_ = 0;
  int column_ = 0;
};

std::string keys_of(const std::string& text) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"<Enter>", "\r"},   {"<Esc>", "\x1b"},     {"<F2>", "\x1bOQ"},    {"<F3>", "\x1bOR"},
      {"<Up>", "\x1b[A"},  {"<Down>", "\x1b[B"},  {"<Right>", "\x1b[C"}, {"<Left>", "\x1b[D"},
      {"<Home>", "\x1b[H"}};
  std::string keys;
  for (std::size_t i = 0; i < text.size();) {
    bool named = false;
    for (const auto& [name, bytes] : kNames) {
      if (text.compare(i, std::strlen(name), name) == 0) {
        keys += bytes;
        i += std::strlen(name);
        named = true;
        break;
      }
    }
    if (named) continue;
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[i + 1];
      keys += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 'e' ? '\x1b' : c;
      i += 2;
      continue;
    }
    keys += text[i++];
  }
  return keys;
}

std::int64_t cpu_ns(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  stat >> ns;
  return ns;
}

long long file_size(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

struct Terminal {
  int master = -1;
  pid_t pid = -1;
  Screen screen;
  bool ended = false;
  int limit_ms = kTimeoutMs;

  // Reads what the program drew for at most wait_ms (0: only what is there). False when the
  // program has gone.
  bool pump(int wait_ms) {
    pollfd watched{master, POLLIN, 0};
    int ready = poll(&watched, 1, wait_ms);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) return true;
    char buffer[65536];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) {
      ended = true;
      return false;
    }
    screen.feed(buffer, static_cast<std::size_t>(n));
    return true;
  }

  void send(const std::string& keys) {
    std::size_t done = 0;
    while (done < keys.size()) {
      ssize_t n = ::write(master, keys.data() + done, keys.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  // Until `done` holds, reading meanwhile; false after the time limit or when the program ends.
  template <typename Done>
  bool until(Done done) {
    const std::int64_t deadline = now_us() + static_cast<std::int64_t>(limit_ms) * 1000;
    for (;;) {
      if (done()) return true;
      const std::int64_t left_us = deadline - now_us();
      if (left_us <= 0) return false;
      // A short wait once the screen is right but a file is not complete yet.
      if (!pump(static_cast<int>(std::min<std::int64_t>(left_us / 1000 + 1, 1000)))) {
        return done();
      }
    }
  }
};

int fail(const Terminal& terminal, const std::string& what) {
  std::fprintf(stderr, "pty_drive: %s\n%s", what.c_str(), terminal.screen.dump().c_str());
  if (terminal.pid > 0) ::kill(terminal.pid, SIGTERM);
  return 1;
}

int run_on_pty(const std::string& script_file, char** command) {
  std::ifstream script(script_file);
  if (!script) {
    std::fprintf(stderr, "pty_drive: cannot read %s\n", script_file.c_str());
    return 2;
  }
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  Terminal terminal;
  terminal.pid = forkpty(&terminal.master, nullptr, nullptr, &size);
  if (terminal.pid < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (terminal.pid == 0) {
    if (std::getenv("TERM") == nullptr) ::setenv("TERM", "xterm-256color", 1);
    ::execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }

  std::int64_t start_us = 0, start_cpu = 0, wall_us = -1, cpu_us = -1;
  std::string line;
  while (std::getline(script, line)) {
    const std::size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (verb.empty() || verb[0] == '#') continue;
    if (verb == "wait") {
      if (!terminal.until([&] { return terminal.screen.shows(rest); })) {
        return fail(terminal, "the screen never showed \"" + rest + "\"");
      }
    } else if (verb == "send") {
      terminal.send(keys_of(rest));
    } else if (verb == "pause") {
      const std::int64_t until_us = now_us() + std::atoll(rest.c_str()) * 1000;
      terminal.until([&] { return now_us() >= until_us; });
    } else if (verb == "start") {
      start_cpu = cpu_ns(terminal.pid);
      start_us = now_us();
      terminal.send(keys_of(rest));
    } else if (verb == "stop") {
      // TEXT [FILE SIZE]: the text may hold blanks, the file and size are the last two words.
      std::string text = rest, file;
      long long wanted = -1;
      const std::size_t last = rest.rfind(' ');
      if (last != std::string::npos) {
        const std::size_t before = rest.rfind(' ', last - 1);
        const std::string size_word = rest.substr(last + 1);
        if (before != std::string::npos && !size_word.empty() &&
            size_word.find_first_not_of("0123456789") == std::string::npos) {
          wanted = std::atoll(size_word.c_str());
          file = rest.substr(before + 1, last - before - 1);
          text = rest.substr(0, before);
        }
      }
      const bool done = terminal.until([&] {
        return terminal.screen.shows(text) && (file.empty() || file_size(file) == wanted);
      });
      const std::int64_t end_us = now_us();
      if (!done) {
        return fail(terminal, "the job did not end with \"" + text + "\"" +
                                  (file.empty() ? "" : " and " + file + " of " +
                                                           std::to_string(wanted) + " bytes (has " +
                                                           std::to_string(file_size(file)) + ")"));
      }
      wall_us = end_us - start_us;
      cpu_us = (cpu_ns(terminal.pid) - start_cpu) / 1000;
    } else if (verb == "limit") {
      terminal.limit_ms = std::atoi(rest.c_str());
    } else if (verb == "quit") {
      while (terminal.pump(1000)) {
      }
    } else {
      return fail(terminal, "unknown script command: " + line);
    }
  }
  int status = 0;
  const std::int64_t deadline = now_us() + kTimeoutMs * 1000LL;
  while (::waitpid(terminal.pid, &status, WNOHANG) == 0) {
    if (now_us() > deadline) return fail(terminal, "the program did not end");
    terminal.pump(10);
  }
  ::close(terminal.master);
  if (wall_us < 0) {
    std::fprintf(stderr, "pty_drive: the script has no stop\n");
    return 1;
  }
  std::printf("%lld %lld\n", static_cast<long long>(wall_us), static_cast<long long>(cpu_us));
  return 0;
}

int run_process(const char* out_file, char** command) {
  const std::int64_t start_us = now_us();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }
  if (pid == 0) {
    const int out = ::open(out_file != nullptr ? out_file : "/dev/null",
                           O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) _exit(126);
    ::execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const std::int64_t wall_us = now_us() - start_us;
  auto us = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; };
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "pty_drive: %s failed\n", command[0]);
    return 1;
  }
  std::printf("%lld %lld\n", static_cast<long long>(wall_us),
              us(usage.ru_utime) + us(usage.ru_stime));
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: pty_drive run [--out FILE] -- PROGRAM ARGS...\n"
               "       pty_drive pty SCRIPT -- PROGRAM ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::string mode = argv[1];
  int dashes = 2;
  while (dashes < argc && std::strcmp(argv[dashes], "--") != 0) ++dashes;
  if (dashes + 1 >= argc) return usage();
  char** command = argv + dashes + 1;
  if (mode == "run") {
    const char* out = nullptr;
    if (dashes == 4 && std::strcmp(argv[2], "--out") == 0) out = argv[3];
    else if (dashes != 2) return usage();
    return run_process(out, command);
  }
  if (mode == "pty" && dashes == 3) return run_on_pty(argv[2], command);
  return usage();
}
