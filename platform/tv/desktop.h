#pragma once

#include "platform/tv/group.h"

namespace tv {

// Fills the desktop with its pattern in colour 1 (the desktop background).
class Background : public View {
 public:
  Background(const Rect& bounds, uint8_t pattern);
  void Draw() override;

 private:
  uint8_t pattern_;
};

// The area between menu bar and status line that holds the windows.
class Desktop : public Group {
 public:
  static constexpr uint8_t kPattern = 0xB0;  // light shade

  explicit Desktop(const Rect& bounds);
  Background* background() const { return background_; }
  void HandleEvent(Event& event) override;

 private:
  Background* background_;
};

}  // namespace tv
