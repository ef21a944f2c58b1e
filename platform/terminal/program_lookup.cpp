/*
 * Finds the executable to start by name: first beside the running program, then along a
 * colon-separated list of folders, testing each candidate path with stat and access.
 * running_program_folder reads the executable's path from /proc/self/exe and cuts it at the last
 * slash.
 */
#include "platform/terminal/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace qv {

namespace {

// execvp's search list when PATH is not set.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

// stat follows links, so a link to an executable regular file counts, but folders and devices do
// not.
bool is_executable_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string joined(std::string_view folder, const std::string& name) {
  // An empty list entry stands for the current folder.
  if (folder.empty()) return "./" + name;
  std::string path(folder);
  if (path.back() != '/') path += '/';
  return path + name;
}

}  // namespace

std::string locate_program(const std::string& name, const std::string& own_folder,
                           const char* path_list) {
  if (name.empty() || name == "." || name == ".." ||
      name.find('/') != std::string::npos) {
    return {};
  }
  if (!own_folder.empty()) {
    std::string beside = joined(own_folder, name);
    if (is_executable_file(beside)) return beside;
  }
  std::string_view folders = path_list != nullptr ? path_list : kDefaultPath;
  for (;;) {
    std::size_t colon = folders.find(':');
    // Each entry is tried, including empty ones from "a::b" or from a trailing colon; the last
    // entry has no colon and ends the loop.
    std::string candidate = joined(folders.substr(0, colon), name);
    if (is_executable_file(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return {};
}

std::string running_program_folder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // /qv gives /, and /usr/bin/qv gives /usr/bin.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace qv
