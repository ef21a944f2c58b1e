// A custom menu file as both programs read it: any bytes give a usable menu within the limits
// the menu box and the keyboard buffer need, or no menu at all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/custom_menu_file.h"
#include "platform/video.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(kUtilitiesCustomMenuFile, data, size);

  fuzz::ends_cleanly([] {
    const std::optional<CustomMenu> menu = read_custom_menu_file(kUtilitiesCustomMenuFile);
    if (!menu) return;
    const int count = static_cast<int>(menu->items.size());
    if (count < 1 || count > kMostCustomMenuItems) fuzz::finding("item count out of range");
    if (menu->row < 1 || menu->row + count + 1 > kScreenRows || menu->column < 1 ||
        menu->column + menu->width - 1 > kScreenColumns)
      fuzz::finding("box off the screen");
    if (menu->hot_keys.size() > menu->items.size()) fuzz::finding("hot keys past the items");
  });
  return 0;
}
