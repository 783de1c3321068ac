#include "reader/config/origin_lines.h"

namespace config {

OriginInputs OriginDialogTexts(const OriginTable& origin_lines) {
  OriginInputs inputs{};
  for (std::size_t i = 1; i < origin_lines.size(); ++i) {
    inputs[i - 1] = origin_lines[i].substr(0, kOriginInputLength);
  }
  return inputs;
}

void StoreOriginDialogTexts(const OriginInputs& inputs, OriginTable& origin_lines) {
  for (std::size_t i = 1; i < origin_lines.size(); ++i) {
    const std::string& text = inputs[i - 1];
    // Both functions must cut at the same length; otherwise an unedited long origin would look
    // changed and lose its end.
    if (text == origin_lines[i].substr(0, kOriginInputLength)) continue;
    origin_lines[i] = text.substr(0, kOriginInputLength);
  }
}

}  // namespace config
