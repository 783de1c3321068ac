#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "platform/base/status.h"

namespace charset {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
// What stands for a character that a set has no byte for.
inline constexpr char kUnfitByte = '?';

// Bytes of a set, decoded. A byte that is no character of the set (a broken
// UTF-8 sequence, a byte the set leaves undefined) is one U+FFFD each.
struct [[nodiscard]] Decoded {
  std::u32string text;
  std::size_t replaced = 0;  // bytes decoded as U+FFFD
  // Not ok when the set's conversion could not be opened: the text is then
  // the bytes read as CP437.
  base::Status status;
};

struct [[nodiscard]] DecodedUtf8 {
  std::string text;
  std::size_t replaced = 0;
  base::Status status;
};

// Characters in a set's bytes.
struct [[nodiscard]] Encoded {
  std::string bytes;
  // False when a character had no bytes in the set (each such is
  // kUnfitByte), or when UTF-8 input held a broken sequence.
  bool complete = true;
  // Not ok when the set's conversion could not be opened: the bytes are
  // then CP437 (and complete says whether that held every character).
  base::Status status;
};

// Converts between the sets of messages and Unicode through glibc's iconv,
// and CP437 through the program's table of the PC's glyphs: the bytes
// 20h..FFh of a CP437 message decode to the glyphs the screen has always
// drawn for them (7Fh too, which iconv would make a control). Bytes
// 00h..1Fh decode to the control characters U+0000..U+001F in every set,
// CP437 too (whose table would give them pictures), so that the CR of a line
// end and the 01h of a control line stay what they are in any text; what
// draws a decoded text shows a control character as the PC's picture of it,
// as the screen never sends one to the terminal.
// The other way, a control character is the same byte in every set, and a
// picture of one (U+263A for 01h) is no CP437 character: a typed smiley
// never becomes a control byte.
//
// A descriptor is opened once per set and direction, when first needed, and
// kept until the converter goes; keep one converter for a whole screen or
// pass, not one per line.
class Converter {
 public:
  // The iconv name of a set; a test can give one that does not exist.
  using IconvNameOf = const char* (*)(Charset);
  explicit Converter(IconvNameOf iconv_name = IconvName) : iconv_name_(iconv_name) {}
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  Decoded Decode(Charset set, std::string_view bytes);
  DecodedUtf8 DecodeToUtf8(Charset set, std::string_view bytes);

  Encoded Encode(Charset set, std::u32string_view text);
  // From UTF-8; a broken sequence counts as a character that did not fit.
  Encoded EncodeUtf8(Charset set, std::string_view utf8);

  // Whether every character of `text` has bytes in `set`; false when the
  // set's conversion cannot be opened.
  bool Fits(Charset set, std::u32string_view text);

  // iconv descriptors opened so far.
  std::size_t descriptors_opened() const { return opened_; }

 private:
  // An iconv descriptor, opened on first use; a failed open is remembered.
  struct Slot {
    void* descriptor = nullptr;
    bool tried = false;
    int error = 0;  // errno of the failed open
  };
  enum Direction { kDecode, kEncode };
  void* DescriptorFor(Charset set, Direction direction, base::Status& status);

  IconvNameOf iconv_name_;
  std::array<std::array<Slot, kCharsetCount>, 2> slots_{};
  std::size_t opened_ = 0;
};

// The set a new message is stored in: CP437 when every character has a byte
// there, else the set of the message it answers when that holds every
// character, else UTF-8.
Charset ChooseCharsetToStore(Converter& converter, Charset original, std::u32string_view text);

// The UTF-8 form of a character, appended to `out` (U+FFFD for a surrogate
// or a code above U+10FFFF).
void AppendUtf8(char32_t code, std::string& out);

}  // namespace charset
