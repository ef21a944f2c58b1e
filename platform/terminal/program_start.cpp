#include "platform/program_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal/program_lookup.h"

namespace qv {

namespace {
// Carries the waiting keystrokes over to the next program.
constexpr const char* kTypeAheadVariable = "QV_TYPEAHEAD";
}  // namespace

void take_handed_over_keys(Console& console) {
  const char* text = std::getenv(kTypeAheadVariable);
  if (text == nullptr) return;
  stuff_type_ahead(console, decode_type_ahead(text));
  unsetenv(kTypeAheadVariable);
}

void start_program(Console& console, const std::string& program,
                   const std::vector<std::string>& arguments) {
  std::string path = locate_program(program, running_program_folder(), std::getenv("PATH"));
  if (path.empty()) {
    errno = ENOENT;  // the terminal is left as it is: the caller goes on or ends
    return;
  }
  std::string keys = encode_type_ahead(console.type_ahead);
  if (keys.empty()) {
    unsetenv(kTypeAheadVariable);
  } else {
    setenv(kTypeAheadVariable, keys.c_str(), 1);
  }

  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  if (console.backend != nullptr) console.backend->restore();
  execv(path.c_str(), argv.data());
  int error = errno;
  unsetenv(kTypeAheadVariable);  // not for anything else this program starts
  errno = error;
}

}  // namespace qv
