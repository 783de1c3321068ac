// ZOLT.CTL as every program reads it: any bytes give the configuration or a
// status, never a crash; whatever is read stays within the tables' limits.
#include <memory>

#include "ftn/config/configuration.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto configuration = std::make_unique<config::Configuration>();
  base::Status status = config::ParseConfiguration(fuzz::AsText(data, size), *configuration,
                                                   [](const std::string&) {});
  FUZZ_CHECK(configuration->AreaCount <= config::kMaxAreas);
  for (int slot = 1; slot <= configuration->AreaCount; ++slot) {
    const config::AreaRecord& area = configuration->AreaTable[slot];
    FUZZ_CHECK(area.Board >= 1 && area.Board <= config::kMaxAreas);
    FUZZ_CHECK(area.AkaIndex >= 1 && area.AkaIndex <= config::kMaxAkas);
    FUZZ_CHECK(area.OriginIndex <= config::kMaxOrigins);
  }
  (void)status;
  return 0;
}
