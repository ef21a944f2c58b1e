// What the process arranges about its files as a whole (see platform/files.h).
#include <signal.h>

#include "platform/files.h"

namespace qv {

void ignore_file_size_signal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace qv
