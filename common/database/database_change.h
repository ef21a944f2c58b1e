// A change to a database (its data file and key index together) that happens whole or not at
// all, whatever stops it: a write error, a full disk, a signal, `kill -9`, a power cut.
//
// The mechanism is a rollback journal beside the database (base name + ".QVJ"). Before the
// change writes anything it records the two files' sizes there; before it overwrites bytes that
// existed before the change it records their old contents, and waits for the journal to reach
// the disk. Bytes past the old sizes (appended records, new index nodes) need no copy: cutting
// the files back to their old sizes removes them. When every write is done and on the disk the
// journal is deleted: that is the moment the change takes effect. A journal found later means
// the change did not finish: the old bytes are written back, the files cut to their old sizes,
// and the journal deleted (recover_interrupted_change, called before a database is read).
//
// Journal layout, integers unsigned little-endian:
//
// | Offset | Width | Content                                                    |
// |--------|-------|------------------------------------------------------------|
// |      0 |     8 | "QVJRNL1" and a NUL                                        |
// |      8 |     8 | the data file's size before the change                     |
// |     16 |     8 | the key index's size before the change                     |
// |     24 |     8 | checksum of bytes 0-23                                     |
// |     32 |       | old-byte images, one after another:                        |
//
// | Offset | Width | Content of an image                                        |
// |--------|-------|------------------------------------------------------------|
// |      0 |     1 | the file: 0 data file, 1 key index                         |
// |      1 |     8 | offset of the bytes in that file                           |
// |      9 |     4 | their number L                                             |
// |     13 |     L | the bytes as they were before the change                   |
// | 13 + L |     8 | checksum of bytes 0 to 12 + L of the image                 |
//
// Checksums are 64-bit FNV-1a. A journal whose header is short or fails its checksum was cut
// off while it was being started, before any database byte was written: it is simply deleted.
// Images are read up to the first one that is short or fails its checksum (it was being written
// when the change stopped, so the bytes it covers were not yet overwritten) and written back in
// reverse order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace qv {

enum class DatabaseFile : std::uint8_t { kData = 0, kIndex = 1 };

// The journal's name: base name (with its folder) + ".QVJ".
std::string change_journal_name(const std::string& base_name);

// A change under way: its journal and which old bytes it already holds.
struct DatabaseChange {
  std::string base_name;
  File journal;
  std::uint64_t journal_size = 0;  // bytes of the journal written so far
  std::uint64_t size_before[2] = {0, 0};
  std::map<std::uint64_t, std::uint64_t> kept[2];  // per file: start -> end of ranges held
  std::string waiting;  // images not yet written to the journal
};

// Finishes a change that was interrupted, if there is one, by putting the database back as it
// was before it. Called before a database is read or changed.
void recover_interrupted_change(const std::string& base_name);

// Starts a change: an interrupted one is recovered first, then the journal is made with the
// files' sizes and is on the disk when this returns.
DatabaseChange begin_database_change(const std::string& base_name);

// Keeps the bytes now at offset .. offset + length - 1 of `file` (the part that lies inside its
// size before the change and is not kept yet), read from `source`. They reach the disk with
// sync_kept_bytes, which must come before anything overwrites them.
void keep_original_bytes(DatabaseChange& change, DatabaseFile file, File& source,
                         std::uint64_t offset, std::uint64_t length);
// The same for a caller that has read that part of the file already: `old_bytes` are the
// file's bytes from offset `old_at` on, as they were before the change.
void keep_original_bytes(DatabaseChange& change, DatabaseFile file, std::string_view old_bytes,
                         std::uint64_t old_at, std::uint64_t offset, std::uint64_t length);
void sync_kept_bytes(DatabaseChange& change);

// Ends the change: the data file and the index are synced, then the journal is deleted.
void commit_database_change(DatabaseChange& change, File& data, File& index);

// Runs `body` as one change of the database: `body` writes through the change and ends with
// commit_database_change. When it throws, what it wrote is undone before the exception goes
// on; if even that fails, the journal stays and the next open of the database undoes it.
void change_database(const std::string& base_name,
                     const std::function<void(DatabaseChange&)>& body);

}  // namespace qv
