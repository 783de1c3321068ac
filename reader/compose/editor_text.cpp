/*
 * Takes the body work file to an external editor and back, changing its encoding and line ends on
 * the way. HandToEditor converts the file only when the editor's form differs from the prepared
 * one, and keeps the exact bytes it left on disk in an EditorHandoff. TakeFromEditor needs that
 * same handoff afterwards: it compares the file with those bytes, then picks the set to store and
 * rewrites the file.
 */
#include "reader/compose/editor_text.h"

#include <cerrno>
#include <optional>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"
#include "reader/compose/stored_text.h"
#include "reader/compose/work_file.h"

namespace compose {

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  // The extra eighth is only a first guess, as a byte from 80h up grows to two or three; the
  // string still grows when needed.
  out.reserve(cp437.size() + cp437.size() / 8);
  for (char c : cp437) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      base::AppendCp437AsUtf8(byte, out);
    }
  }
  return out;
}

std::string Utf8TextToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (static_cast<uint8_t>(utf8[at]) < 0x80) {
      out += utf8[at++];
      continue;
    }
    // A broken or overlong sequence is one unknown character per byte.
    const std::optional<base::Utf8Char> d = base::DecodeUtf8At(utf8, at);
    at += d ? d->length : 1;
    uint8_t byte = d ? base::UnicodeToCp437(d->code, '?') : '?';
    // A character beyond ASCII can map to a byte below 80h, as U+263A does to 01h, so such results
    // become "?" here.
    out += static_cast<char>(byte >= 0x80 ? byte : '?');
  }
  return out;
}

std::string WithCrLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  // A lone CR at the end counts as a line end, and empty text stays empty.
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
  return out;
}

base::Result<EditorHandoff> HandToEditor(const std::string& path, bool utf8,
                                         charset::Charset original, std::string fields) {
  base::Result<std::string> prepared = ReadWorkFile(path);
  if (!prepared.ok()) return prepared.status();
  EditorHandoff handoff{path, utf8, std::move(*prepared), original, std::move(fields)};
  const bool prepared_utf8 = PreparedInUtf8(original);
  if (utf8 != prepared_utf8) {
    // The converted text replaces `handed`, so the later comparison is with what the editor really
    // saw.
    handoff.handed = utf8 ? Cp437TextToUtf8(handoff.handed) : Utf8TextToCp437(handoff.handed);
    base::Status written = WriteWorkFile(path, handoff.handed);
    if (!written.ok()) return written;
  }
  return handoff;
}

base::Result<bool> TakeFromEditor(EditorHandoff& handoff) {
  base::Result<std::string> edited = ReadWorkFile(handoff.path);
  if (!edited.ok()) {
    // Returns before a set is chosen, so `handoff.stored` keeps its earlier value.
    if (edited.status().code() == ENOENT) return false;
    return edited.status();
  }
  // Compared before the rewrite below: a new set or new line ends must not count as the user's
  // writing.
  const bool written = !edited->empty() && *edited != handoff.handed;
  charset::Converter converter;
  const std::u32string text = EditedCharacters(*edited, handoff.utf8);
  // The fields take part in the choice because header and body share one set; one character in the
  // subject can decide it for both.
  handoff.stored =
      ChooseStoredCharset(converter, handoff.original, text, Utf8Characters(handoff.fields));
  std::string stored = WithCrLfLineEnds(EncodeStoredText(converter, handoff.stored, text));
  if (stored != *edited) {
    base::Status rewritten = WriteWorkFile(handoff.path, stored);
    if (!rewritten.ok()) return rewritten;
  }
  return written;
}

}  // namespace compose
