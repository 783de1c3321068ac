#pragma once

#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "platform/base/status.h"

namespace compose {

// The body work file as a UTF-8 editor should see it: bytes 00h..7Fh stay
// as they are (line ends included), 80h..FFh become the characters they show.
std::string Cp437TextToUtf8(std::string_view cp437);
// And back: ASCII stays; a character that a byte 80h..FFh shows becomes that
// byte; any other character, and each byte of a broken sequence, becomes
// "?" (a character shown by a control byte too, so that typing a glyph
// never starts a control line).
std::string Utf8TextToCp437(std::string_view utf8);

// Every LF without a CR before it becomes CR LF: a Linux editor ends the
// lines it writes that way, and the stored text keeps only the CRs. A last
// line without any line end gets CR LF, since a line that does not end is
// not shown by the viewers (nor taken as a line by a tosser).
std::string WithCrLfLineEnds(std::string_view text);

// The body work file as it was handed to the external editor.
struct EditorHandoff {
  std::string path;
  bool utf8 = false;   // handed over in UTF-8, for a UTF-8 locale
  std::string handed;  // the file's bytes when the editor started
  // The set of the answered message (CP437 for a new one); the file was
  // prepared in UTF-8 unless it is CP437 (PreparedInUtf8).
  charset::Charset original = charset::Charset::kCp437;
  // The header texts (UTF-8) stored with the body in one set.
  std::string fields;
  // The set the body was stored in after the editor.
  charset::Charset stored = charset::Charset::kCp437;
};

// Prepares the prepared body file at `path` for the editor: with `utf8` it
// is handed over in UTF-8, else in CP437 (a character CP437 lacks as "?").
// Fails (naming the file) when it cannot be read or written.
base::Result<EditorHandoff> HandToEditor(const std::string& path, bool utf8,
                                         charset::Charset original = charset::Charset::kCp437,
                                         std::string fields = "");

// After the editor: whether the user wrote the body, that is the file is
// there, not empty, and differs from what was handed over. A file that is
// there is rewritten the way the base stores it, with CR LF line ends: in
// CP437 when every character of the body and the fields has a byte there,
// else in the original's set when it holds them, else in UTF-8
// (ChooseStoredCharset), which `handoff.stored` then names. A missing file
// is not an error.
base::Result<bool> TakeFromEditor(EditorHandoff& handoff);

}  // namespace compose
