#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

// The centring mark: a line of a static text that begins with it, and
// every line after it, is centred.
inline constexpr char kCenterMark = '\x03';

// Text in a dialog, wrapped at word boundaries; CR (0Dh) breaks a line.
// Colour 1 (dialog entry 6, "static text").
class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string text);

  virtual std::string GetText() const { return text_; }
  void SetText(std::string text);
  void Draw() override;
  PaletteView GetPalette() const override;

  // The lines `text` shows in `width` columns, each with whether it is
  // centred.
  struct Line {
    std::string text;
    bool centred = false;
  };
  static std::vector<Line> Layout(std::string_view text, int width);

 private:
  std::string text_;
};

}  // namespace tv
