// QV.CFG as the two programs read it, in colour and in monochrome, with everything start-up
// derives from it. A record saved unchanged from the Defaults must read back the same for both
// programs and keep the bytes the programs do not manage.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/config_file.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

namespace {

void use_settings(const ConfigRecord& config) {
  derive_screen_attributes(config);
  clock_attribute(config);
  clock_is_on(config);
  background_character(config);
  for (int k = 1; k <= kPrinterCodeSlots; ++k) printer_code(config, k);
  view_commands_on(config);
  help_colors_on(config);
  has_master_password(config);
  password_matches(config, "secret");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(kConfigFileName, data, size);

  for (const ProgramKind program : {ProgramKind::kUtilities, ProgramKind::kPrint}) {
    for (const bool monochrome : {false, true}) {
      fuzz::ends_cleanly([&] { use_settings(load_config(program, monochrome)); });
    }
  }

  fuzz::ends_cleanly([] {
    const ConfigRecord utilities = load_config(ProgramKind::kUtilities, false);
    const ConfigRecord print = load_config(ProgramKind::kPrint, false);
    const std::string before = read_whole_file(kConfigFileName);
    save_config(utilities);
    if (load_config(ProgramKind::kUtilities, false) != utilities ||
        load_config(ProgramKind::kPrint, false) != print) {
      fuzz::finding("QV.CFG saved unchanged reads back different settings");
    }
    const std::string after = read_whole_file(kConfigFileName);
    using namespace config_offset;
    // The bytes of the old file in [from, from + length) are still there.
    const auto kept = [&](std::size_t from, std::size_t length) {
      if (before.size() <= from) return true;
      const std::size_t present = std::min(length, before.size() - from);
      return after.compare(from, present, before, from, present) == 0;
    };
    if (!kept(kReserved, kReservedLength) || !kept(kUtilitiesConfigLength, std::string::npos)) {
      fuzz::finding("saving QV.CFG changed bytes the programs do not manage");
    }
  });
  return 0;
}
