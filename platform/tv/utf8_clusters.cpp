/*
 * Steps through UTF-8 text at three levels, characters, clusters and display columns, with byte
 * offsets as the common currency. DecodeAt is the base of the walks: inside the text it gives an
 * invalid byte length 1, so they move past it, and outside it gives length 0. Backward steps are
 * made by walking forward from the start of the text, so their cost grows with the position. The
 * functions keep no state between calls.
 */
#include "platform/tv/utf8_clusters.h"

#include "platform/base/utf8.h"
#include "platform/tv/terminal/char_width.h"

namespace tv::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Whether a character joins the cluster before it.
bool Joins(char32_t code) {
  const CharKind kind = KindOf(code);
  return kind == CharKind::kCombining || kind == CharKind::kFormat;
}

}  // namespace

CharAt DecodeAt(std::string_view text, int pos) {
  // Length 0 is the sign for a position outside the text; Columns relies on it to stop.
  if (pos < 0 || pos >= static_cast<int>(text.size())) return {};
  if (auto c = base::DecodeUtf8At(text, static_cast<std::size_t>(pos))) {
    return {c->code, static_cast<int>(c->length)};
  }
  return {kReplacement, 1};
}

int NextCluster(std::string_view text, int pos) {
  const int size = static_cast<int>(text.size());
  if (pos >= size) return size;
  if (pos < 0) return 0;
  // The first character is taken without asking Joins, so a mark at the very start of the text
  // forms a cluster of its own. For "e" with two marks at byte 6, pos goes 7, 9, 11 and stops at
  // the next character that does not join.
  pos += DecodeAt(text, pos).length;
  while (pos < size) {
    const CharAt c = DecodeAt(text, pos);
    if (!Joins(c.code)) break;
    pos += c.length;
  }
  return pos;
}

int ClusterStart(std::string_view text, int pos) {
  // Clusters are found from the start of the text: a continuation byte or a
  // combining mark alone cannot tell where its cluster begins. The views
  // edit lines, so the walk is short.
  int start = 0;
  while (true) {
    const int next = NextCluster(text, start);
    // next equals start only at the end of the text; without that test a pos at or past the end
    // would loop forever. There the result is the text's size.
    if (next > pos || next == start) return start;
    start = next;
  }
}

int PrevCluster(std::string_view text, int pos) {
  if (pos <= 0) return 0;
  // The byte before a boundary belongs to the previous cluster: from 11 in a cluster of bytes 6 to
  // 10, byte 10 leads back to 6.
  return ClusterStart(text, pos - 1);
}

int CutAtCharacter(std::string_view text, int max_bytes) {
  int end = 0;
  while (end < static_cast<int>(text.size())) {
    const int next = end + DecodeAt(text, end).length;
    // The limit itself is allowed. With characters ending at 1, 3 and 6, a limit of 5 gives 3 and
    // a limit of 6 gives 6.
    if (next > max_bytes) break;
    end = next;
  }
  return end;
}

int Columns(std::string_view text, int from, int to) {
  int columns = 0;
  for (int p = from; p < to;) {
    const CharAt c = DecodeAt(text, p);
    // Without this a `to` beyond the text would keep the loop at the same p.
    if (c.length == 0) break;
    columns += CodePointWidth(c.code);
    p += c.length;
  }
  return columns;
}

int PosAtColumns(std::string_view text, int from, int columns) {
  const int size = static_cast<int>(text.size());
  int pos = from;
  int used = 0;
  while (pos < size) {
    const int next = NextCluster(text, pos);
    const int width = Columns(text, pos, next);
    // A cluster of no width still fits when the columns are used up, so it is passed over too and
    // pos lands after it.
    if (used + width > columns) break;
    used += width;
    pos = next;
  }
  return pos;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (int p = 0; p < static_cast<int>(text.size());) {
    const CharAt c = DecodeAt(text, p);
    out.push_back(c.code);
    p += c.length;
  }
  return out;
}

void Append(char32_t code_point, std::string& out) {
  // Surrogates and values above 10FFFF have no UTF-8 form; replacing them first lets the branches
  // below assume a valid code point.
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    code_point = kReplacement;
  }
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace tv::utf8
