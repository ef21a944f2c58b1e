// A fresh empty folder that is the current folder for the length of one test.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qv::testing {

struct TempFolder {
  // previous is taken during member initialisation, before the constructor body changes the
  // current folder, so the destructor can go back to it.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path;

  TempFolder() {
    std::random_device random;
    // Two random numbers in the name make clashes with folders left by other test runs unlikely.
    path = std::filesystem::temp_directory_path() /
           ("qv_test_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
    // The shared file_faults state is reset on entry and again on exit, so a test starts and
    // leaves with it at its default.
    file_faults() = {};
  }
  // The previous folder is restored before the removal. Errors from remove_all are taken into an
  // error_code, so the destructor does not throw.
  ~TempFolder() {
    file_faults() = {};
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // Copying is deleted so that only one object restores the folder and removes it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

inline void write_host_file(const std::filesystem::path& path, const std::string& bytes) {
  // Missing parent folders are created first. Binary mode writes CR LF and other bytes unchanged.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string read_host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entries of a folder, hidden ones included, sorted.
inline std::vector<std::string> folder_entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qv::testing
