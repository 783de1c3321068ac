// The address parser: "text\ncurrent aka". Whatever it parses, the address
// written out and parsed again is the same address.
#include "ftn/address/address.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view text = fuzz::TakeUntil(input, '\n');
  const std::string_view aka = input;
  fuzz::QuietReporter reporter;
  config::Address address;
  if (!config::ParseAddress(text, aka, reporter, address)) {
    FUZZ_CHECK(reporter.shown == 1);
    return 0;
  }
  FUZZ_CHECK(reporter.shown == 0);
  const std::string formatted = config::FormatAddress(address);
  config::Address again;
  FUZZ_CHECK(config::ParseAddress(formatted, "", reporter, again));
  FUZZ_CHECK(again == address);
  return 0;
}
