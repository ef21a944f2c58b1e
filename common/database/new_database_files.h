// A new database's files built beside their final names: each is written under a temporary
// name (the final name + ".QVN") and all are put in place together once every one of them is
// complete. A build that fails is discarded and leaves nothing under the new names, and a
// database of that name stays as it was until the new files replace it.
#pragma once

#include <string>
#include <vector>

namespace qv {

struct NewDatabaseFiles {
  struct Entry {
    std::string temporary;
    std::string final_name;
  };
  std::vector<Entry> entries;
};

// The temporary name to build `final_name` under; remembered for putting it in place. A file
// left there by an earlier build that was cut off is deleted first.
std::string staged_name(NewDatabaseFiles& files, const std::string& final_name);

// A temporary base name for building a whole database in the folder of `target_base`: the
// files formed from it by each suffix (".QV", "A", "X" ...) are staged for target_base + the
// same suffix. A suffix whose file the build does not make is passed over when putting in place.
std::string staged_base(NewDatabaseFiles& files, const std::string& target_base,
                        const std::vector<std::string>& suffixes);

// Renames every file into place, in the order they were staged. QvError when one fails; the
// ones not yet in place stay staged for discard_new_files.
void put_new_files_in_place(NewDatabaseFiles& files);

// Deletes the temporary files that are still there.
void discard_new_files(NewDatabaseFiles& files) noexcept;

}  // namespace qv
