#pragma once

#include <cstddef>
#include <string>

namespace compose {

// Every line the writer builds is a work string of at most 255 characters;
// whatever an insertion pushes beyond that is cut off.
inline constexpr std::size_t kWorkLineLength = 255;

inline void CutToWorkLine(std::string& line) {
  if (line.size() > kWorkLineLength) line.resize(kWorkLineLength);
}

}  // namespace compose
