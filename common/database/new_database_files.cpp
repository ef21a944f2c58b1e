/*
 * Each file is built under a temporary name, recorded in `files.entries` as a (temporary, final)
 * pair. Then `put_new_files_in_place` renames the pairs in the order they were staged and syncs
 * their folder, or `discard_new_files` deletes whatever temporaries remain. Each entry leaves the
 * list only once its rename has returned.
 */
#include "common/database/new_database_files.h"

#include "platform/files.h"

namespace qv {

namespace {
constexpr const char* kStagedSuffix = ".QVN";
}  // namespace

std::string staged_name(NewDatabaseFiles& files, const std::string& final_name) {
  std::string temporary = final_name + kStagedSuffix;
  // A leftover from a cut-off build is removed, so only a file this build writes can be found here
  // and moved into place.
  delete_file(temporary);
  files.entries.push_back({temporary, final_name});
  return temporary;
}

std::string staged_base(NewDatabaseFiles& files, const std::string& target_base,
                        const std::vector<std::string>& suffixes) {
  const std::string temporary_base = target_base + "~";
  for (const std::string& suffix : suffixes) {
    delete_file(temporary_base + suffix);
    files.entries.push_back({temporary_base + suffix, target_base + suffix});
  }
  return temporary_base;
}

void put_new_files_in_place(NewDatabaseFiles& files) {
  std::vector<std::string> folders_touched;  // one file of each folder, for its sync
  while (!files.entries.empty()) {
    const NewDatabaseFiles::Entry& entry = files.entries.front();
    // A staged name with no file behind it is skipped, leaving any existing file under the final
    // name untouched.
    if (file_exists(entry.temporary)) {
      put_file_in_place(entry.temporary, entry.final_name);
      folders_touched.push_back(entry.final_name);
    }
    // If `put_file_in_place` throws, this entry and all later ones stay listed, so
    // `discard_new_files` can still delete them.
    files.entries.erase(files.entries.begin());
  }
  // All files of a build share a folder; a sync of it makes every rename durable.
  if (!folders_touched.empty()) sync_folder_of(folders_touched.front());
}

void discard_new_files(NewDatabaseFiles& files) noexcept {
  for (const NewDatabaseFiles::Entry& entry : files.entries) delete_file(entry.temporary);
  files.entries.clear();
}

}  // namespace qv
