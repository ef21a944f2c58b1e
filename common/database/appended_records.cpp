/*
 * Gathers appended records into one byte block and writes it with a single write once it reaches
 * 64 KiB or when finished. When a change is present, the bytes about to be overwritten are
 * journaled first. Keys either go into the index at once or are gathered for one whole build.
 * finish_appended_records must be called to write the block's tail and build any gathered keys.
 */
#include "common/database/appended_records.h"

#include <algorithm>

namespace qv {

namespace {
constexpr std::size_t kAppendBlockBytes = 64 * 1024;
}  // namespace

void write_appended_records(DataFile& data, AppendedRecords& block) {
  if (block.bytes.empty()) return;
  // The block's records are contiguous, so one offset, that of its first record, places the whole
  // write.
  const auto offset = static_cast<std::uint64_t>(block.first - 1) *
                      static_cast<std::uint64_t>(data.layout.record_length);
  if (block.change != nullptr) {
    // The old bytes are kept and synced before the write, so the journal holds them before they
    // are overwritten.
    keep_original_bytes(*block.change, DatabaseFile::kData, data.file, offset, block.bytes.size());
    sync_kept_bytes(*block.change);
  }
  data.file.write_at(offset, block.bytes.data(), block.bytes.size());
  block.bytes.clear();
}

void append_record_bytes(DataFile& data, KeyIndex& index, AppendedRecords& block,
                         std::string_view record) {
  // The next number counts both the index's records and the keys gathered but not yet built. For
  // example, record_count 10 with 3 keys gathered gives 14. The max keeps the division away from a
  // zero key length.
  const auto key_length = static_cast<std::size_t>(std::max(index.header.key_length, 1));
  const int gathered = static_cast<int>(block.keys.size() / key_length);
  const int number = index.header.record_count + gathered + 1;
  if (block.bytes.empty()) block.first = number;
  block.bytes.append(record);
  if (block.keys_later) {
    std::string key = record_key(record, data.layout);
    key.resize(key_length, ' ');
    block.keys += key;
  } else {
    insert_key(index, record_key(record, data.layout), number);
  }
  // Once the block reaches 64 KiB it is written, and the next record starts a new block.
  if (block.bytes.size() >= kAppendBlockBytes) write_appended_records(data, block);
}

void finish_appended_records(DataFile& data, KeyIndex& index, AppendedRecords& block) {
  write_appended_records(data, block);
  if (block.keys.empty()) return;
  // The gathered keys are built only after the records are written, and they are then cleared so a
  // repeated call builds nothing.
  build_key_index(index, block.keys);
  block.keys.clear();
}

}  // namespace qv
