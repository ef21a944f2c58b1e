#include "common/database/appended_records.h"

namespace qv {

namespace {
constexpr std::size_t kAppendBlockBytes = 64 * 1024;
}  // namespace

void write_appended_records(DataFile& data, AppendedRecords& block) {
  if (block.bytes.empty()) return;
  const auto offset = static_cast<std::uint64_t>(block.first - 1) *
                      static_cast<std::uint64_t>(data.layout.record_length);
  if (block.change != nullptr) {
    keep_original_bytes(*block.change, DatabaseFile::kData, data.file, offset, block.bytes.size());
    sync_kept_bytes(*block.change);
  }
  data.file.write_at(offset, block.bytes.data(), block.bytes.size());
  block.bytes.clear();
}

void append_record_bytes(DataFile& data, KeyIndex& index, AppendedRecords& block,
                         std::string_view record) {
  const int number = index.header.record_count + 1;
  if (block.bytes.empty()) block.first = number;
  block.bytes.append(record);
  insert_key(index, record_key(record, data.layout), number);
  if (block.bytes.size() >= kAppendBlockBytes) write_appended_records(data, block);
}

}  // namespace qv
