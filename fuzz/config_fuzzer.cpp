// ZOLT.CTL as the loader reads it: any bytes give the state or a status,
// never a crash; whatever loads stays within the tables' limits.
#include <memory>

#include "fuzz/fuzz_support.h"
#include "reader/config/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto state = std::make_unique<reader::ReaderState>();
  config::BaseHooks hooks{[](const std::string&) {},
                          [](int board) {
                            FUZZ_CHECK(board >= 1 && board <= reader::kMaxAreas);
                            return static_cast<uint16_t>(board);
                          }};
  base::Status status = config::ParseConfiguration(fuzz::AsText(data, size), *state, hooks);
  if (status.ok()) {
    FUZZ_CHECK(state->RowCount[reader::vmAreaList] <= reader::kMaxAreas);
    FUZZ_CHECK(state->CurrentAka == 1);
  }
  return 0;
}
