#pragma once

// What the fuzz targets share: a reporter that shows nothing, a check that
// stops the run on a broken property, and helpers to cut the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "reader/common/reporter.h"

namespace fuzz {

class QuietReporter final : public reader::Reporter {
 public:
  uint16_t Show(reader::BoxKind, std::string_view, reader::BoxButtons) override {
    ++shown;
    return 10;  // cmOK
  }
  int shown = 0;
};

// A property the code promises; libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The text up to the first `separator` (all of it when there is none); the
// rest, after the separator, stays in `text`.
inline std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::size_t at = text.find(separator);
  std::string_view head = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return head;
}

}  // namespace fuzz
