#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv::fuzz {

namespace {

namespace fs = std::filesystem;

void remove_private_folder();

// Made once per process with a name no other process has (fuzzers may run side by side). In
// memory (/dev/shm) where there is one: the writers sync every whole file they replace, and
// on a disk that would cost more than the reading being tested.
const fs::path& private_folder() {
  static const fs::path folder = [] {
    for (const fs::path& parent : {fs::path("/dev/shm"), fs::temp_directory_path()}) {
      std::string pattern = (parent / "qv_fuzz_XXXXXX").string();
      if (mkdtemp(pattern.data()) != nullptr) return fs::path(pattern);
    }
    std::perror("qv fuzz: cannot make a private folder");
    std::abort();
  }();
  static const bool removed_at_exit = std::atexit(remove_private_folder) == 0;
  (void)removed_at_exit;
  return folder;
}

void remove_private_folder() {
  std::error_code ignored;
  fs::remove_all(private_folder(), ignored);
}

}  // namespace

InPrivateFolder::InPrivateFolder() : previous_(fs::current_path().string()) {
  fs::current_path(private_folder());
}

InPrivateFolder::~InPrivateFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) finding("the fuzz target could not write its input file");
}

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
  write_file(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

void finding(const char* what) {
  std::fprintf(stderr, "qv fuzz finding: %s\n", what);
  std::abort();
}

int input_int16(const std::uint8_t* data, std::size_t size, std::size_t at) {
  const int low = at < size ? data[at] : 0;
  const int high = at + 1 < size ? data[at + 1] : 0;
  const int value = low | (high << 8);
  return value >= 0x8000 ? value - 0x10000 : value;
}

}  // namespace qv::fuzz
