// The external sort: entries, the in-memory quicksort, runs in SCR.Q_V and their merge into
// POINT.Q_V.
#include "common/select/external_sort.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/select/select_texts.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr int kPointerLength = 2;

// The progress window: rows 3-19 in the utilities program, 3-14 in the print program; the
// messages at column 20 and the counts at column 33.
constexpr int kWindowTop = 3;
constexpr int kWindowRowsUtilities = 15;
constexpr int kWindowRowsPrint = 10;
constexpr int kConfiguringRow = 4;
constexpr int kReadingRow = 7;
constexpr int kSortingRow = 9;
constexpr int kWritingRow = 11;
constexpr int kMessageColumn = 20;
constexpr int kCountColumn = 33;
constexpr int kCountWidth = 6;       // wide enough for 32767 and a blank after it
constexpr int kWindowInnerLeft = 11;  // dialog windows span columns 10-71
constexpr int kWindowInnerWidth = 60;

constexpr int kShowEvery = 256;  // records between two looks at the clock
// The real screen follows the progress window at most this often.
constexpr auto kPresentInterval = std::chrono::milliseconds(50);
// Entries read back from the scratch file per run and per read during the merge.
constexpr int kMergeChunk = 128;
// Pointer bytes collected before they are written.
constexpr std::size_t kPointerChunkBytes = 16384;

// Eight bytes of an entry from `at` as one number, the first byte the highest: words compare
// as their bytes do.
std::uint64_t word_at(const SortEntry& entry, std::size_t at) {
  std::uint64_t word;
  std::memcpy(&word, entry.data() + at, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Byte by byte as unsigned values: bytes 1-8, 9-16, 17-24, then 23-30 (23 and 24 are equal
// by then).
bool entry_less(const SortEntry& a, const SortEntry& b) {
  static_assert(kSortEntryLength == 30);
  for (const std::size_t at : {0u, 8u, 16u}) {
    const std::uint64_t x = word_at(a, at);
    const std::uint64_t y = word_at(b, at);
    if (x != y) return x < y;
  }
  return word_at(a, 22) < word_at(b, 22);
}

// A key field's bytes upper-cased (a-z) and, for a descending key, taken exclusive-or 255:
// eight bytes at a time, then the rest one by one.
void prepare_key_bytes(unsigned char* bytes, int count, bool descending) {
  constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  constexpr std::uint64_t kToA = 0x1F1F1F1F1F1F1F1Full;       // 0x80 - 'a' in every byte
  constexpr std::uint64_t kPastZ = 0x0505050505050505ull;     // 0x80 - ('z' + 1)
  const std::uint64_t flip = descending ? ~std::uint64_t{0} : 0;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    // Bit 7 of a byte of `lower` is set when the byte is 'a' to 'z': its low seven bits reach
    // 'a' and not past 'z', and its own bit 7 is clear. No sum carries into the next byte.
    const std::uint64_t low = word & kLowSeven;
    const std::uint64_t lower = (low + kToA) & ~(low + kPastZ) & ~word & kHighBits;
    word ^= lower >> 2;  // bit 5, 0x20: lower case to upper case
    word ^= flip;
    std::memcpy(bytes + i, &word, sizeof word);
  }
  for (; i < count; ++i) {
    const unsigned c = bytes[i];
    const unsigned upper = c - ((static_cast<unsigned char>(c - 'a') < 26 ? 1u : 0u) << 5);
    bytes[i] = static_cast<unsigned char>(upper ^ static_cast<unsigned>(flip & 0xFF));
  }
}

// When the progress window last went to the real screen.
struct ScreenPace {
  std::chrono::steady_clock::time_point last_present{};

  bool due() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_present < kPresentInterval) return false;
    last_present = now;
    return true;
  }
};

// A count on the progress window. Every few hundred records the clock is looked at, and the
// real screen follows when its last showing is long enough ago: the count is written then,
// and at the last count of the step.
void show_count(UiState& ui, ScreenPace& pace, int row, int count, int last) {
  const bool shown = count % kShowEvery == 0 && pace.due();
  if (!shown && count != last) return;
  std::string text = std::to_string(count);
  text.resize(kCountWidth, ' ');
  show_at(ui, text, row, kCountColumn, ui.attrs.normal_attr);
  if (shown) present(ui.console);
}

void clear_window_row(UiState& ui, int row) {
  show_at(ui, std::string(kWindowInnerWidth, ' '), row, kWindowInnerLeft, ui.attrs.normal_attr);
}

void open_progress_window(UiState& ui) {
  clear_screen(ui);
  open_dialog_window(ui, kWindowTop,
                     ui.program == ProgramKind::kPrint ? kWindowRowsPrint : kWindowRowsUtilities);
  show_at(ui, select_text::kConfiguring, kConfiguringRow, kMessageColumn, ui.attrs.normal_attr);
}

void put_pointer(std::string& bytes, int record_number) {
  bytes.push_back(static_cast<char>(record_number & 0xFF));
  bytes.push_back(static_cast<char>((record_number >> 8) & 0xFF));
}

// A sort file created (or emptied) for this sort. A signal that ends the program before
// delete_sort_files removes it too.
File open_sort_file(const std::string& name) {
  File file = File::open(name, FileMode::kCreate);
  register_transient_file(name);
  return file;
}

// The print program's write of record N, which gives a file its full size from the start.
void write_last_record(File& file, int record_count, int record_length) {
  if (record_count < 1) throw QvError(error::kBadRecordNumber);
  const std::string filler(static_cast<std::size_t>(record_length), ' ');
  file.write_at(static_cast<std::uint64_t>(record_count - 1) * record_length, filler.data(),
                filler.size());
}

// How the entries of one sort are built from records of one size, worked out once for all
// of them: the key fields to prepare in the record and the copies from it into the entry.
struct EntryRecipe {
  struct Prepare {
    int begin = 0;
    int count = 0;
    bool descending = false;
  };
  struct Copy {
    int from = 0;  // in the record
    int to = 0;    // in the entry
    int count = 0;
  };
  std::array<Prepare, kMaxSortKeys> prepares{};
  int prepare_count = 0;
  std::array<Copy, kMaxSortKeys> copies{};
  int copy_count = 0;
};

EntryRecipe entry_recipe(const SortPlan& plan, const RecordLayout& layout,
                         std::size_t record_size) {
  // A plan has at most three keys (the print program's; the utilities program's one).
  const std::size_t keys = std::min<std::size_t>(plan.keys.size(), kMaxSortKeys);
  auto bytes_of = [&](const SortKey& key) {
    const FieldView& view = layout.fields[static_cast<std::size_t>(key.field - 1)];
    const int end = std::min<int>(view.offset + view.width, static_cast<int>(record_size));
    return std::pair<int, int>(std::min<int>(view.offset, end), end);
  };
  EntryRecipe recipe;
  // Only the key fields reach the entry, so only they are upper-cased (and a field that is
  // two keys at once only once). Such a field is taken exclusive-or 255 once, when its first
  // key is descending: the first key's direction decides, and two descending keys on it do
  // not cancel out into an ascending order. Both in one pass over the field's bytes.
  for (std::size_t j = 0; j < keys; ++j) {
    bool repeated = false;
    for (std::size_t i = 0; i < j; ++i) repeated |= plan.keys[i].field == plan.keys[j].field;
    if (repeated) continue;
    const auto [begin, end] = bytes_of(plan.keys[j]);
    recipe.prepares[static_cast<std::size_t>(recipe.prepare_count++)] = {begin, end - begin,
                                                                          plan.keys[j].descending};
  }
  if (plan.program == ProgramKind::kPrint) {
    int start = 0;  // 0-based byte of the entry where the key begins
    for (std::size_t j = 0; j < keys; ++j) {
      const auto [begin, end] = bytes_of(plan.keys[j]);
      const int count = std::min(end - begin, kSortEntryLength - start);
      if (count > 0) {
        recipe.copies[static_cast<std::size_t>(recipe.copy_count++)] = {begin, start, count};
      }
      start += plan.allotment[j];
    }
  } else if (keys > 0) {
    const auto [begin, end] = bytes_of(plan.keys[0]);
    const int count = std::min(end - begin, kSortKeyAreaLength);
    if (count > 0) recipe.copies[0] = {begin, 0, count};
    recipe.copy_count = count > 0 ? 1 : 0;
  }
  return recipe;
}

SortEntry entry_by_recipe(const EntryRecipe& recipe, std::string& record, int record_number,
                          int run_number) {
  auto* bytes = reinterpret_cast<unsigned char*>(record.data());
  for (int k = 0; k < recipe.prepare_count; ++k) {
    const EntryRecipe::Prepare& prepare = recipe.prepares[static_cast<std::size_t>(k)];
    prepare_key_bytes(bytes + prepare.begin, prepare.count, prepare.descending);
  }
  SortEntry entry;
  entry.fill(' ');
  for (int k = 0; k < recipe.copy_count; ++k) {
    const EntryRecipe::Copy& copy = recipe.copies[static_cast<std::size_t>(k)];
    std::memcpy(entry.data() + copy.to, bytes + copy.from, static_cast<std::size_t>(copy.count));
  }
  if (run_number > 0) entry[kRunNumberByte - 1] = static_cast<std::uint8_t>(run_number);
  entry[28] = static_cast<std::uint8_t>(record_number & 0xFF);
  entry[29] = static_cast<std::uint8_t>((record_number >> 8) & 0xFF);
  return entry;
}

// Reads records first .. first + count - 1 and builds their entries into entries[0 ..], as
// build_sort_entry does.
void read_run(UiState& ui, ScreenPace& pace, DataFile& data, const SortPlan& plan, int first,
              int count, int run_number, std::vector<SortEntry>& entries) {
  show_at(ui, select_text::kReading, kReadingRow, kMessageColumn, ui.attrs.normal_attr);
  const EntryRecipe recipe =
      entry_recipe(plan, data.layout, static_cast<std::size_t>(data.layout.record_length));
  for (int i = 0; i < count; ++i) {
    const int r = first + i;
    show_count(ui, pace, kReadingRow, r, first + count - 1);
    read_record(data, r);  // the buffer then holds record_length bytes
    entries[static_cast<std::size_t>(i)] = entry_by_recipe(recipe, data.record, r, run_number);
  }
}

// One run of the scratch file being merged: its next and last positions and a chunk of its
// entries read ahead.
struct MergeRun {
  int next = 0;  // scratch record of the head
  int last = 0;
  std::vector<SortEntry> chunk;
  std::size_t chunk_position = 0;
};

bool fill_chunk(File& scratch, MergeRun& run) {
  if (run.next > run.last) return false;
  const int count = std::min(kMergeChunk, run.last - run.next + 1);
  run.chunk.resize(static_cast<std::size_t>(count));
  const std::size_t bytes = static_cast<std::size_t>(count) * kSortEntryLength;
  const std::size_t got = scratch.read_at(
      static_cast<std::uint64_t>(run.next - 1) * kSortEntryLength, run.chunk.data(), bytes);
  if (got != bytes) throw QvError(error::kInputPastEnd);
  run.chunk_position = 0;
  return true;
}

void merge_runs(UiState& ui, File& scratch, File& pointers, int record_count, int run_count) {
  clear_window_row(ui, kWritingRow);
  show_at(ui, select_text::kMerging, kWritingRow, kMessageColumn, ui.attrs.normal_attr);
  std::vector<MergeRun> runs(static_cast<std::size_t>(run_count));
  for (int k = 1; k <= run_count; ++k) {
    MergeRun& run = runs[static_cast<std::size_t>(k - 1)];
    run.next = (k - 1) * kSortRunLength + 1;
    run.last = std::min(k * kSortRunLength, record_count);
    fill_chunk(scratch, run);
  }
  // The head table as a heap, smallest first: the smallest head is found the same way whatever
  // the method, because no two entries are equal. The run that gave the smallest head moves
  // its next entry into its place, which then sinks to where it belongs.
  struct Head {
    const SortEntry* entry;
    int run;  // 1 to run_count
  };
  std::vector<Head> heads;
  for (int k = 1; k <= run_count; ++k) {
    const MergeRun& run = runs[static_cast<std::size_t>(k - 1)];
    if (!run.chunk.empty()) heads.push_back({&run.chunk[0], k});
  }
  const auto greater = [](const Head& a, const Head& b) { return entry_less(*b.entry, *a.entry); };
  std::make_heap(heads.begin(), heads.end(), greater);
  const auto sink_first = [&heads] {
    const std::size_t count = heads.size();
    const Head moving = heads[0];
    std::size_t at = 0;
    for (;;) {
      std::size_t below = 2 * at + 1;
      if (below >= count) break;
      if (below + 1 < count && entry_less(*heads[below + 1].entry, *heads[below].entry)) ++below;
      if (!entry_less(*heads[below].entry, *moving.entry)) break;
      heads[at] = heads[below];
      at = below;
    }
    heads[at] = moving;
  };

  std::string out;
  out.reserve(kPointerChunkBytes);
  std::uint64_t written = 0;
  for (int position = 1; position <= record_count && !heads.empty(); ++position) {
    const int k = heads.front().run;
    put_pointer(out, record_number_of(*heads.front().entry));
    if (out.size() >= kPointerChunkBytes) {
      pointers.write_at(written, out.data(), out.size());
      written += out.size();
      out.clear();
    }
    MergeRun& run = runs[static_cast<std::size_t>(k - 1)];
    ++run.next;
    if (++run.chunk_position < run.chunk.size() || fill_chunk(scratch, run)) {
      heads.front().entry = &run.chunk[run.chunk_position];
      sink_first();
    } else {
      std::pop_heap(heads.begin(), heads.end(), greater);
      heads.pop_back();
    }
  }
  if (!out.empty()) pointers.write_at(written, out.data(), out.size());
}

}  // namespace

SortKey sort_key_from_signed(int signed_field) {
  return SortKey{.field = signed_field < 0 ? -signed_field : signed_field,
                 .descending = signed_field < 0};
}

std::array<int, kMaxSortKeys> allot_key_bytes(const std::vector<int>& key_lengths) {
  std::array<int, kMaxSortKeys> widths{};
  const std::size_t count = std::min<std::size_t>(key_lengths.size(), kMaxSortKeys);
  for (std::size_t i = 0; i < count; ++i) widths[i] = std::max(key_lengths[i], 0);

  std::array<int, kMaxSortKeys> share{};
  switch (count) {
    case 0: return share;
    case 1: share = {27, 0, 0}; break;
    case 2: share = {13, 14, 0}; break;  // 27 / 2 rounded half to even is 14
    default: share = {9, 9, 9}; break;
  }
  for (std::size_t i = 0; i < kMaxSortKeys; ++i) share[i] = std::min(share[i], widths[i]);
  auto total = [&] { return share[0] + share[1] + share[2]; };
  for (;;) {
    bool grown = false;
    for (std::size_t i = 0; i < kMaxSortKeys; ++i) {
      if (total() < kSortKeyAreaLength && widths[i] > share[i]) {
        ++share[i];
        grown = true;
      }
    }
    if (!grown || total() >= kSortKeyAreaLength) break;
  }
  return share;
}

SortPlan make_sort_plan(ProgramKind program, const std::vector<SortKey>& keys,
                        const RecordLayout& layout) {
  SortPlan plan;
  plan.program = program;
  const std::size_t wanted = program == ProgramKind::kPrint ? kMaxSortKeys : 1;
  std::vector<int> lengths;
  for (const SortKey& key : keys) {
    if (plan.keys.size() == wanted) break;
    if (key.field < 1 || key.field > static_cast<int>(layout.fields.size())) continue;
    plan.keys.push_back(key);
    lengths.push_back(layout.fields[static_cast<std::size_t>(key.field - 1)].width);
  }
  if (program == ProgramKind::kUtilities) {
    for (SortKey& key : plan.keys) key.descending = false;  // one ascending key
  }
  plan.allotment = allot_key_bytes(lengths);
  return plan;
}

SortEntry build_sort_entry(const SortPlan& plan, const RecordLayout& layout, std::string& record,
                           int record_number, int run_number) {
  return entry_by_recipe(entry_recipe(plan, layout, record.size()), record, record_number,
                         run_number);
}

int record_number_of(const SortEntry& entry) { return entry[28] | (entry[29] << 8); }

void sort_entries(SortEntry* entries, int count) {
  // Bounds of the parts still to sort; the smaller part is sorted first and the larger one
  // waits here, so at most log2(count) + 1 parts ever wait.
  struct Part {
    int low;
    int high;
  };
  std::vector<Part> waiting;
  int low = 0;
  int high = count - 1;
  for (;;) {
    while (low < high) {
      const SortEntry pivot = entries[low + (high - low) / 2];
      int i = low;
      int j = high;
      while (i <= j) {
        while (entry_less(entries[i], pivot)) ++i;
        while (entry_less(pivot, entries[j])) --j;
        if (i <= j) {
          const SortEntry held = entries[i];  // whole entries, not byte by byte
          entries[i] = entries[j];
          entries[j] = held;
          ++i;
          --j;
        }
      }
      // low..j and i..high remain; go on with the smaller one.
      if (j - low < high - i) {
        if (i < high) waiting.push_back({i, high});
        high = j;
      } else {
        if (low < j) waiting.push_back({low, j});
        low = i;
      }
    }
    if (waiting.empty()) return;
    low = waiting.back().low;
    high = waiting.back().high;
    waiting.pop_back();
  }
}

std::string pointer_file_name(const std::string& temp_folder) {
  return temp_folder + select_text::kPointerFile;
}

std::string scratch_file_name(const std::string& temp_folder) {
  return temp_folder + select_text::kScratchFile;
}

void sort_records(UiState& ui, DataFile& data, int record_count, const std::vector<SortKey>& keys,
                  const std::string& temp_folder) {
  const bool print = ui.program == ProgramKind::kPrint;
  const SortPlan plan = make_sort_plan(ui.program, keys, data.layout);
  const int n = std::max(record_count, 0);

  open_progress_window(ui);
  File pointers = open_sort_file(pointer_file_name(temp_folder));
  if (print) write_last_record(pointers, record_count, kPointerLength);
  std::vector<SortEntry> entries(kSortRunLength);
  ScreenPace pace;

  if (n <= kSortRunLength) {
    read_run(ui, pace, data, plan, 1, n, 0, entries);
    show_at(ui, select_text::kSorting, kSortingRow, kMessageColumn, ui.attrs.normal_attr);
    sort_entries(entries.data(), n);
    show_at(ui, select_text::kWriting, kWritingRow, kMessageColumn, ui.attrs.normal_attr);
    std::string out;
    for (int i = 1; i <= n; ++i) {
      show_count(ui, pace, kWritingRow, i, n);
      put_pointer(out, record_number_of(entries[static_cast<std::size_t>(i - 1)]));
    }
    if (!out.empty()) pointers.write_at(0, out.data(), out.size());
    return;
  }

  File scratch = open_sort_file(scratch_file_name(temp_folder));
  if (print) write_last_record(scratch, record_count, kSortEntryLength);
  int run_number = 0;
  for (int r = 0; r < n;) {
    ++run_number;
    const int size = std::min(kSortRunLength, n - r);
    read_run(ui, pace, data, plan, r + 1, size, run_number, entries);
    clear_window_row(ui, kSortingRow);
    clear_window_row(ui, kWritingRow);
    show_at(ui, select_text::kSorting, kSortingRow, kMessageColumn, ui.attrs.normal_attr);
    sort_entries(entries.data(), size);
    show_at(ui, select_text::kWriting, kWritingRow, kMessageColumn, ui.attrs.normal_attr);
    for (int i = 1; i <= size; ++i) show_count(ui, pace, kWritingRow, i, size);
    scratch.write_at(static_cast<std::uint64_t>(r) * kSortEntryLength, entries.data(),
                     static_cast<std::size_t>(size) * kSortEntryLength);
    r += size;
  }
  merge_runs(ui, scratch, pointers, n, run_number);
}

std::vector<int> read_sort_pointers(const std::string& temp_folder, int record_count) {
  std::vector<int> numbers;
  if (record_count < 1) return numbers;
  File pointers = File::open(pointer_file_name(temp_folder), FileMode::kRead);
  std::string bytes(static_cast<std::size_t>(record_count) * kPointerLength, '\0');
  const std::size_t got = pointers.read_at(0, bytes.data(), bytes.size());
  if (got != bytes.size()) throw QvError(error::kInputPastEnd);
  numbers.reserve(static_cast<std::size_t>(record_count));
  for (std::size_t i = 0; i < bytes.size(); i += kPointerLength) {
    numbers.push_back(static_cast<std::uint8_t>(bytes[i]) |
                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  return numbers;
}

void delete_sort_files(const std::string& temp_folder) {
  for (const std::string& name : {pointer_file_name(temp_folder), scratch_file_name(temp_folder)}) {
    unregister_transient_file(name);
    if (file_exists(name)) delete_file(name);
  }
}

}  // namespace qv
