// What the process arranges about its files as a whole: the file-size signal, and the transient
// files a signal that ends the program removes (see platform/files.h).
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace qv {

namespace {

// One remembered file. The path is written before `used` is set and is not touched while it
// is set, so a signal handler that sees `used` reads a whole path.
struct TransientSlot {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};

TransientSlot transient_slots[kTransientFileSlots];

// The host path of the name, made absolute; "" when it cannot be formed or is too long.
std::string absolute_host_path(const std::string& dos_name) {
  std::string path = host_path(dos_name);
  if (path.empty()) return "";
  if (path.front() != '/') {
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) return "";
    path = std::string(folder) + "/" + path;
  }
  return path.size() < PATH_MAX ? path : "";
}

}  // namespace

void ignore_file_size_signal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void register_transient_file(const std::string& dos_name) {
  const std::string path = absolute_host_path(dos_name);
  if (path.empty()) return;
  for (const TransientSlot& slot : transient_slots) {
    if (slot.used && path == slot.path) return;
  }
  for (TransientSlot& slot : transient_slots) {
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.used = 1;
    return;
  }
}

void unregister_transient_file(const std::string& dos_name) {
  const std::string path = absolute_host_path(dos_name);
  for (TransientSlot& slot : transient_slots) {
    if (slot.used && path == slot.path) slot.used = 0;
  }
}

void remove_transient_files_now() noexcept {
  const int saved = errno;
  for (TransientSlot& slot : transient_slots) {
    if (!slot.used) continue;
    ::unlink(slot.path);
    slot.used = 0;
  }
  errno = saved;
}

}  // namespace qv
