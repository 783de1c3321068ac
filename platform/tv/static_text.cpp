/*
 * Breaks a text into lines that fit the view and paints them over blanks, so shorter text leaves
 * nothing of the old behind. Draw calls Layout on GetText at each repaint and stores no lines,
 * which lets a subclass supply text that changes.
 */
#include "platform/tv/static_text.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {6};

}  // namespace

StaticText::StaticText(const Rect& bounds, std::string text)
    : View(bounds), text_(std::move(text)) {
  grow_mode_ = gfGrowHiX;
}

void StaticText::SetText(std::string text) {
  text_ = std::move(text);
  DrawView();
}

std::vector<StaticText::Line> StaticText::Layout(std::string_view text, int width) {
  std::vector<Line> lines;
  // Without a width a hard cut would take no characters and the loop would never end.
  if (width <= 0) return lines;
  bool centred = false;
  size_t p = 0;
  while (p < text.size()) {
    if (text[p] == kCenterMark) {
      centred = true;
      ++p;
    }
    // The line runs to the next break, or is wrapped at the last blank that
    // lets it fit (cut hard when a word is longer than the width).
    size_t end = p;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    size_t next = end;
    if (end - p > static_cast<size_t>(width)) {
      size_t cut = p + width;
      // The search includes the character at cut, so a word that just fills the width stays whole:
      // "hello world" at width 5 finds the blank at 5 and gives "hello", then "world". A blank at
      // p or before it is refused, as it would give an empty line.
      size_t blank = text.rfind(' ', cut);
      if (blank != std::string_view::npos && blank > p) {
        end = blank;
        next = blank + 1;
      } else {
        end = cut;
        next = cut;
      }
    } else {
      // CR, LF and CR LF each count as one break.
      if (next < text.size() && text[next] == '\r') ++next;
      if (next < text.size() && text[next] == '\n') ++next;
    }
    lines.push_back(Line{std::string(text.substr(p, end - p)), centred});
    p = next;
  }
  return lines;
}

void StaticText::Draw() {
  const uint8_t color = GetColor(1);
  const std::vector<Line> lines = Layout(GetText(), size_.x);
  DrawBuffer blank(size_.x);
  blank.MoveChar(0, ' ', color, size_.x);
  for (int y = 0; y < size_.y; ++y) {
    DrawBuffer b = blank;
    if (y < static_cast<int>(lines.size())) {
      const Line& l = lines[y];
      // An odd column is left on the right: 5 characters in 10 columns start at 2.
      const int x = l.centred ? (size_.x - static_cast<int>(l.text.size())) / 2 : 0;
      b.MoveStr(x, l.text, color);
    }
    WriteLine(0, y, size_.x, 1, b);
  }
}

PaletteView StaticText::GetPalette() const { return kPalette; }

}  // namespace tv
