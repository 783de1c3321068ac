#pragma once

#include <string>
#include <string_view>

// Positions in UTF-8 text as the editing views step over it: by character
// clusters, a character with the combining marks and format characters that
// follow it, so that the cursor never stands inside a character nor between
// a letter and its accent. Positions are byte offsets. A byte that starts no
// valid sequence counts as a character of its own, shown as U+FFFD, so any
// text can be edited without a byte of it being lost or split.
namespace tv::utf8 {

// The code point at `pos` (U+FFFD for an invalid byte) and its length in bytes.
struct CharAt {
  char32_t code = 0;
  int length = 0;
};
CharAt DecodeAt(std::string_view text, int pos);

// The end of the cluster that starts at `pos` (text.size() at the end).
int NextCluster(std::string_view text, int pos);
// The start of the cluster that ends at or contains `pos - 1`; 0 at the start.
int PrevCluster(std::string_view text, int pos);
// `pos` moved back to the start of the cluster it lies in.
int ClusterStart(std::string_view text, int pos);
// The length of the longest head of `text` of at most `max_bytes` bytes
// that ends between two characters (a combining mark may be cut off its
// letter, a character never in two).
int CutAtCharacter(std::string_view text, int max_bytes);

// The display columns of the text between two cluster boundaries.
int Columns(std::string_view text, int from, int to);
// The cluster boundary at or after `from` at which the text reaches
// `columns` columns from `from`, or the last one before it would pass them
// (a wide character that does not fit whole stays out).
int PosAtColumns(std::string_view text, int from, int columns);

// The text as code points, for drawing (invalid bytes as U+FFFD).
std::u32string Decode(std::string_view text);
// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void Append(char32_t code_point, std::string& out);

}  // namespace tv::utf8
