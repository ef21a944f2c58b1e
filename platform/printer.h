// The printer "LPT1:" on Linux: the destination named by the environment variable QV_PRINTER,
// either a file path (output is appended, as a printer receives one job after another) or
// "|command" (output is piped to the command, e.g. "|lp"). Unset or empty, it is the file
// LPT1.PRN in the current folder.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

struct PrinterDestination {
  bool is_command = false;
  std::string target;  // host file path, or the command line after "|"
};
PrinterDestination printer_destination();

// The printer is ready when its destination can be opened for writing: a file whose folder
// exists and is writable and that is not a folder itself, or a command found on PATH.
bool printer_ready();

// Test hook: make the printer fail as a real one does. Only tests set it; they reset it with
// `printer_faults() = {}`. Pointing QV_PRINTER at a folder also makes the printer not ready.
struct PrinterFaults {
  bool gone = false;                // not ready; opening and writing fail with 25
  long long fail_after_bytes = -1;  // writes past this many bytes fail with 25 (paper out)
  long long bytes_written = 0;
};
PrinterFaults& printer_faults();

// One print job sent to "LPT1:". Opening a destination that is not there, a failed write and a
// command that ends with a failure are device faults (25); a host I/O error is 57. Each write
// goes out at once, whole: callers hand over their output in blocks (print/channel.h).
class PrinterOutput {
 public:
  PrinterOutput() = default;
  static PrinterOutput open();
  PrinterOutput(PrinterOutput&& other) noexcept;
  PrinterOutput& operator=(PrinterOutput&& other) noexcept;
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;
  ~PrinterOutput();

  bool is_open() const { return fd_ >= 0; }
  void write(const void* data, std::size_t size);
  void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
  // How many bytes of the last write reached the printer: all of them, unless it failed.
  std::size_t last_write_sent() const { return last_write_sent_; }
  // Ends the job; for a command, waits for it to finish.
  void close();

 private:
  void release() noexcept;
  int fd_ = -1;
  int child_pid_ = -1;
  std::size_t last_write_sent_ = 0;
};

}  // namespace qv
