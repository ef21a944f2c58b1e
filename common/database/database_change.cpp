// The rollback journal of a database change; the layout is documented in database_change.h.
#include "common/database/database_change.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "platform/errors.h"

namespace qv {

namespace {

// The journal's first eight bytes; a journal whose header does not start with them is not whole,
// so recovery only deletes it.
constexpr char kMagic[8] = {'Q', 'V', 'J', 'R', 'N', 'L', '1', '\0'};
constexpr std::size_t kHeaderBytes = 32;
// An image head: one file byte, an eight-byte offset and a four-byte length.
constexpr std::size_t kImageHeadBytes = 13;
constexpr std::size_t kChecksumBytes = 8;
// A length read back above this is taken as damage and ends the reading of images.
constexpr std::uint64_t kLargestImage = 1u << 24;  // more than any database file can hold

// 64-bit FNV-1a: each byte is XORed into the hash, which is then multiplied by the prime.
std::uint64_t checksum(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Little-endian: byte i gets bits 8i to 8i+7. With width 4 only the low 32 bits are written, so a
// length of 300 becomes 2C 01 00 00.
void put_u64(std::uint8_t* at, std::uint64_t value, int width = 8) {
  for (int i = 0; i < width; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Goes from the last byte down, so the first byte ends lowest; for the same width this undoes
// put_u64.
std::uint64_t get_u64(const std::uint8_t* at, int width = 8) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

std::string file_name_of(const std::string& base_name, DatabaseFile file) {
  return file == DatabaseFile::kData ? data_file_name(base_name) : key_index_file_name(base_name);
}

// A file missing at the start counts as size 0, so recovery cuts a file made during the change
// back to empty.
std::uint64_t size_if_present(const std::string& name) {
  if (!file_exists(name)) return 0;
  return File::open(name, FileMode::kRead).size();
}

struct Image {
  DatabaseFile file = DatabaseFile::kData;
  std::uint64_t offset = 0;
  std::string bytes;
};

// The images of a journal up to the first one that is cut off or damaged.
std::vector<Image> read_images(File& journal, std::uint64_t size) {
  std::vector<Image> images;
  std::uint64_t at = kHeaderBytes;
  // Each pass needs room for at least a head and a checksum after `at`.
  while (at + kImageHeadBytes + kChecksumBytes <= size) {
    std::array<std::uint8_t, kImageHeadBytes> head{};
    journal.read_at(at, head.data(), head.size());
    const std::uint64_t length = get_u64(head.data() + 9, 4);
    // A file byte other than 0 or 1, an oversized length or an image running past the journal's
    // end stops the reading; no image after it is used.
    if (head[0] > 1 || length > kLargestImage ||
        at + kImageHeadBytes + length + kChecksumBytes > size) {
      break;
    }
    // Reads the head again together with the bytes, because the checksum covers the head too.
    std::vector<std::uint8_t> image(kImageHeadBytes + length + kChecksumBytes);
    journal.read_at(at, image.data(), image.size());
    const std::size_t sum_at = kImageHeadBytes + length;
    // A mismatch marks the image that was being written when the change stopped; the bytes it
    // covers were not yet overwritten.
    if (get_u64(image.data() + sum_at) != checksum(image.data(), sum_at)) break;
    images.push_back(Image{static_cast<DatabaseFile>(head[0]), get_u64(head.data() + 1),
                           std::string(image.begin() + kImageHeadBytes,
                                       image.begin() + static_cast<std::ptrdiff_t>(sum_at))});
    at += image.size();
  }
  return images;
}

void delete_journal(const std::string& name) {
  delete_file(name);
  // Syncing the folder makes the deletion durable, and the deletion is what makes the change take
  // effect.
  sync_folder_of(name);
}

// Appends the waiting images to the journal.
void write_waiting(DatabaseChange& change) {
  if (change.waiting.empty()) return;
  // Images go at journal_size, so the journal only grows at its end.
  change.journal.write_at(change.journal_size, change.waiting.data(), change.waiting.size());
  change.journal_size += change.waiting.size();
  change.waiting.clear();
}

// An image of `length` old bytes at `offset`, filled by `fill` (given the place for them).
template <typename Fill>
void add_image(DatabaseChange& change, DatabaseFile file, std::uint64_t offset,
               std::uint64_t length, Fill fill) {
  const std::size_t start = change.waiting.size();
  // Images are built in place at the end of `waiting`, so that many of them go out in one write.
  // Resizing comes before taking the pointer because a resize may move the buffer.
  change.waiting.resize(start + kImageHeadBytes + length + kChecksumBytes);
  auto* image = reinterpret_cast<std::uint8_t*>(change.waiting.data() + start);
  image[0] = static_cast<std::uint8_t>(file);
  put_u64(image + 1, offset);
  put_u64(image + 9, length, 4);
  fill(image + kImageHeadBytes);
  const std::size_t sum_at = kImageHeadBytes + length;
  // The checksum covers the head as well, so a torn offset or length is caught.
  put_u64(image + sum_at, checksum(image, sum_at));
}

void add_image(DatabaseChange& change, DatabaseFile file, File& source, std::uint64_t offset,
               std::uint64_t length) {
  add_image(change, file, offset, length, [&](std::uint8_t* bytes) {
    const std::size_t got = source.read_at(offset, bytes, length);
    // Bytes the file did not hold read as NUL; the file is cut back to its old size anyway.
    std::fill(bytes + got, bytes + length, 0);
  });
}

void add_image(DatabaseChange& change, DatabaseFile file, std::string_view old_bytes,
               std::uint64_t old_at, std::uint64_t offset, std::uint64_t length) {
  add_image(change, file, offset, length, [&](std::uint8_t* bytes) {
    // The position of `offset` within old_bytes. For old_at 100, offset 130, length 20 and 40 old
    // bytes: from = 30, got = 10, and the last 10 bytes are NUL. An offset before old_at gives
    // `into` = size, so nothing is copied.
    const std::uint64_t into = offset >= old_at ? offset - old_at : old_bytes.size();
    const auto from =
        static_cast<std::size_t>(std::min<std::uint64_t>(into, old_bytes.size()));
    const std::size_t got = std::min<std::size_t>(old_bytes.size() - from, length);
    std::memcpy(bytes, old_bytes.data() + from, got);
    std::fill(bytes + got, bytes + length, 0);
  });
}

}  // namespace

std::string change_journal_name(const std::string& base_name) { return base_name + ".QVJ"; }

void recover_interrupted_change(const std::string& base_name) {
  const std::string name = change_journal_name(base_name);
  if (!file_exists(name)) return;
  File journal = File::open(name, FileMode::kRead);
  const std::uint64_t size = journal.size();
  std::array<std::uint8_t, kHeaderBytes> header{};
  const std::size_t got = journal.read_at(0, header.data(), header.size());
  // The header counts only if all 32 bytes were read, the magic matches and its checksum holds.
  const bool whole = got == kHeaderBytes &&
                     std::equal(std::begin(kMagic), std::end(kMagic), header.begin()) &&
                     get_u64(header.data() + 24) == checksum(header.data(), 24);
  if (whole) {
    const std::vector<Image> images = read_images(journal, size);
    // Indexed by the DatabaseFile value: 0 for the data file, 1 for the key index.
    const std::uint64_t size_before[2] = {get_u64(header.data() + 8), get_u64(header.data() + 16)};
    for (DatabaseFile which : {DatabaseFile::kData, DatabaseFile::kIndex}) {
      const std::string file_name = file_name_of(base_name, which);
      if (!file_exists(file_name)) continue;
      File file = File::open(file_name, FileMode::kReadWrite);
      // Images are written back from last to first, so where two cover the same bytes, the earlier
      // image's content stays.
      for (auto image = images.rbegin(); image != images.rend(); ++image) {
        if (image->file == which) file.write_at(image->offset, image->bytes.data(), image->bytes.size());
      }
      const std::uint64_t before = size_before[static_cast<int>(which)];
      // Only a file that grew is cut; this removes appended records and new nodes.
      if (file.size() > before) file.truncate(before);
      // The restored bytes must be on the disk before the journal is deleted, or a crash could
      // lose both.
      file.sync();
    }
  }
  // Closed before deleting so the deletion acts on a file no longer held open here.
  journal.close();
  delete_journal(name);
}

DatabaseChange begin_database_change(const std::string& base_name) {
  // Recovery comes first, so the sizes read are those of the database with any unfinished change
  // undone.
  recover_interrupted_change(base_name);
  DatabaseChange change;
  change.base_name = base_name;
  change.size_before[0] = size_if_present(file_name_of(base_name, DatabaseFile::kData));
  change.size_before[1] = size_if_present(file_name_of(base_name, DatabaseFile::kIndex));
  const std::string name = change_journal_name(base_name);
  try {
    change.journal = File::open(name, FileMode::kCreate);
    std::array<std::uint8_t, kHeaderBytes> header{};
    std::copy(std::begin(kMagic), std::end(kMagic), header.begin());
    put_u64(header.data() + 8, change.size_before[0]);
    put_u64(header.data() + 16, change.size_before[1]);
    put_u64(header.data() + 24, checksum(header.data(), 24));
    change.journal.write_at(0, header.data(), header.size());
    change.journal_size = header.size();
    // The header and the folder entry reach the disk before any database byte is written.
    // Otherwise a crash could leave grown files with no sizes to cut them back to.
    change.journal.sync();
    sync_folder_of(name);
  } catch (...) {
    // Nothing of the database was written yet: a partial journal only goes.
    change.journal = File();
    delete_file(name);
    throw;
  }
  return change;
}

namespace {

// Keeps the gaps between the ranges already held, each through `add`.
template <typename Add>
void keep_gaps(DatabaseChange& change, DatabaseFile file, std::uint64_t offset,
               std::uint64_t length, Add add) {
  const int which = static_cast<int>(file);
  // Only bytes below the old size are kept; truncation removes the rest. With size_before 1000,
  // offset 990 and length 30, ten bytes are kept; with offset 1000, none.
  const std::uint64_t end = std::min(offset + length, change.size_before[which]);
  if (offset >= end) return;
  auto& kept = change.kept[which];
  // Past everything held (changes mostly go through a file from front to back): kept whole,
  // joined to the last range when it follows it.
  if (kept.empty() || offset >= std::prev(kept.end())->second) {
    add(offset, end - offset);
    // Joins with the last range when they touch: with {0→100} held, offset 100 and length 50 give
    // {0→150}.
    if (!kept.empty() && std::prev(kept.end())->second == offset) {
      std::prev(kept.end())->second = end;
    } else {
      kept.emplace_hint(kept.end(), offset, end);
    }
    return;
  }
  std::uint64_t at = offset;
  while (at < end) {
    const auto next = kept.upper_bound(at);
    // When `at` lies inside a held range, the loop jumps to that range's end without imaging
    // anything.
    if (next != kept.begin() && std::prev(next)->second > at) {
      at = std::prev(next)->second;
      continue;
    }
    // The gap runs to the next held range's start, or to `end` when no range follows.
    const std::uint64_t gap_end = next == kept.end() ? end : std::min(end, next->first);
    add(at, gap_end - at);
    // Recorded as a range of its own; it is not joined with its neighbours here.
    kept[at] = gap_end;
    at = gap_end;
  }
}

}  // namespace

void keep_original_bytes(DatabaseChange& change, DatabaseFile file, File& source,
                         std::uint64_t offset, std::uint64_t length) {
  keep_gaps(change, file, offset, length, [&](std::uint64_t at, std::uint64_t count) {
    add_image(change, file, source, at, count);
  });
}

void keep_original_bytes(DatabaseChange& change, DatabaseFile file, std::string_view old_bytes,
                         std::uint64_t old_at, std::uint64_t offset, std::uint64_t length) {
  keep_gaps(change, file, offset, length, [&](std::uint64_t at, std::uint64_t count) {
    add_image(change, file, old_bytes, old_at, at, count);
  });
}

void sync_kept_bytes(DatabaseChange& change) {
  // With nothing waiting there is no write and no sync. Callers still call this before every
  // overwrite.
  if (change.waiting.empty()) return;
  write_waiting(change);
  change.journal.sync();
}

void commit_database_change(DatabaseChange& change, File& data, File& index) {
  // Both files are synced before the journal is deleted, because the deletion is the commit point
  // and every write must be durable first.
  data.sync();
  index.sync();
  change.journal.close();
  delete_journal(change_journal_name(change.base_name));
}

void change_database(const std::string& base_name,
                     const std::function<void(DatabaseChange&)>& body) {
  DatabaseChange change = begin_database_change(base_name);
  try {
    body(change);
  } catch (...) {
    // The journal is closed so that recovery can read it and delete it.
    change.journal = File();
    try {
      // The change is undone at once, not left for the next open.
      recover_interrupted_change(base_name);
    } catch (const QvError&) {
      // The journal stays; the next open of the database puts it back.
    }
    // The exception from `body` goes on, whether or not the undo succeeded.
    throw;
  }
}

}  // namespace qv
