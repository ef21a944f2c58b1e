// What every fuzz target shares: a private folder for the files a reader opens, the input
// written there as a file, and the one way a reader may refuse a damaged file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace qv::fuzz {

// The current folder for the length of one input: a folder of this process's own, made on
// first use and removed at exit. Leaving the scope goes back to the previous folder, so that
// libFuzzer's relative paths (corpus, crash files) keep their meaning.
class InPrivateFolder {
 public:
  InPrivateFolder();
  ~InPrivateFolder();
  InPrivateFolder(const InPrivateFolder&) = delete;
  InPrivateFolder& operator=(const InPrivateFolder&) = delete;

 private:
  std::string previous_;
};

// The bytes as the whole of a file in the current folder (replacing what was there), named
// as the programs create names: in upper case.
void write_file(const std::string& name, std::string_view bytes);
void write_file(const std::string& name, const std::uint8_t* data, std::size_t size);

// Runs a reader on the input. A QvError is the designed answer to a damaged file; anything
// else (another exception, a crash, a sanitizer report) escapes to libFuzzer as a finding.
template <typename Reader>
void ends_cleanly(Reader&& reader) {
  try {
    reader();
  } catch (const QvError&) {
  }
}

// An input broke a promise of the readers: reported as a crash, with what broke.
[[noreturn]] void finding(const char* what);

// Little-endian 16-bit value at `at` of the input, 0 past its end.
int input_int16(const std::uint8_t* data, std::size_t size, std::size_t at);

}  // namespace qv::fuzz
