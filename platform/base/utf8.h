#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace base {

struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 1;  // bytes
};

// The character whose UTF-8 sequence starts at `text[at]`: nothing for a
// byte that starts no whole sequence, for an overlong form and for a code
// above 10FFFFh.
std::optional<Utf8Char> DecodeUtf8At(std::string_view text, std::size_t at);

}  // namespace base
