// The key index with its file: inserting 32,000 keys into a new index, and walking them in
// ascending and descending key order from a freshly opened index.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/database/key_index.h"

namespace {

constexpr int kKeys = 32000;

// Works in a folder of its own, removed at the end.
struct BenchFolder {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("qv_bench_" + std::to_string(std::random_device{}()));
  BenchFolder() {
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
  }
  ~BenchFolder() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Names of 4 to 20 letters, upper case as record keys are, some repeated.
std::vector<std::string> random_keys() {
  std::mt19937 random(20240611);
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    std::string key(4 + random() % 17, ' ');
    for (char& c : key) c = static_cast<char>('A' + random() % 26);
    if (i % 10 == 9) key = keys[random() % keys.size()];
    key.resize(qv::kIndexKeyLength, ' ');
    keys.push_back(key);
  }
  return keys;
}

void build_index(const std::vector<std::string>& keys) {
  qv::create_empty_index("BENCHA");
  qv::KeyIndex index = qv::open_key_index("BENCHA");
  for (int n = 1; n <= kKeys; ++n) qv::insert_key(index, keys[n - 1], n);
  qv::write_back_header(index);
}

void BM_InsertKeys(benchmark::State& state) {
  BenchFolder folder;
  const std::vector<std::string> keys = random_keys();
  for (auto _ : state) build_index(keys);
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void walk(benchmark::State& state, bool ascending) {
  BenchFolder folder;
  build_index(random_keys());
  for (auto _ : state) {
    qv::KeyIndex index = qv::open_key_index("BENCHA", true);
    qv::KeyWalk key_walk;
    long long sum = 0;
    while (auto entry = ascending ? qv::next_in_key_order(index, key_walk)
                                  : qv::previous_in_key_order(index, key_walk)) {
      sum += entry->record_number;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_WalkAscending(benchmark::State& state) { walk(state, true); }
void BM_WalkDescending(benchmark::State& state) { walk(state, false); }

BENCHMARK(BM_InsertKeys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkAscending)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkDescending)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
