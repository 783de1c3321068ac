// Terminal input through the key decoder. The input is cut at each FFh
// byte; each piece is fed, then the byte after it (when there is one) tells
// how many milliseconds pass without input. Whatever came, once the escape
// timeout has passed nothing waits any more, so no key is held back for ever.
#include "fuzz/fuzz_support.h"
#include "platform/tv/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  tv::KeyDecoder decoder;
  std::string_view input = fuzz::AsText(data, size);
  while (!input.empty()) {
    decoder.Feed(fuzz::TakeUntil(input, '\xFF'));
    if (!input.empty()) {
      decoder.Elapsed(static_cast<uint8_t>(input.front()));
      input.remove_prefix(1);
    }
    while (decoder.Next()) {
    }
  }
  decoder.Elapsed(tv::KeyDecoder::kEscTimeoutMs);
  while (decoder.Next()) {
  }
  FUZZ_CHECK(!decoder.WaitingForMore());
  return 0;
}
