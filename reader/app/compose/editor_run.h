#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "platform/base/status.h"

namespace reader {

class ReaderApp;

struct EditorCommand {
  std::string program;
  std::string arguments;  // the editor's own options, then the file
  friend bool operator==(const EditorCommand&, const EditorCommand&) = default;
};

// Looks up an environment variable (nullptr when unset).
using EnvironmentLookup = std::function<const char*(const char* name)>;
// Whether a program of that name can be started from the PATH.
using ProgramInstalled = std::function<bool(const char* name)>;

// The editor for `file`: EditorProgram when configured, else $VISUAL, else
// $EDITOR, else sensible-editor, else nano, the first one installed, else vi. A configured or environment
// value may carry options after the program ("emacs -nw"). The file name is
// quoted when it holds blanks or quotes, so that it stays one word.
EditorCommand ChooseEditor(std::string_view configured, std::string_view file,
                           const EnvironmentLookup& environment, const ProgramInstalled& installed);

// How the editor run ended.
struct EditorEnd {
  // The user wrote the body: the file is there, not empty and changed.
  bool written = false;
  // The editor ended with a non-zero status or by a signal (a crash, vim's
  // ":cq"): the user's "do not send", whatever the file holds.
  bool failed = false;
  // The set the body was stored in (TakeFromEditor).
  charset::Charset charset = charset::Charset::kCp437;
  // Whether the text is to be sent.
  bool send() const { return written && !failed; }
};

// Runs the editor on the body work file at `path` as an external program
// (the base is released and the screen handed over meanwhile; a failure to
// start is shown in a box). With a UTF-8 locale the file is handed over in
// UTF-8 and taken back in the set it is stored in, whatever the editor's end. Fails
// on a work-file error; one after the editor ran leaves the editor's text in
// the file, and notes so (ReaderApp::NoteTextInBody).
// `original` is the set of the answered message (the file was prepared in
// UTF-8 unless it is CP437), `fields` the header texts in UTF-8 that are
// stored in the body's set.
base::Result<EditorEnd> RunEditor(ReaderApp& app, const std::string& path,
                                  charset::Charset original = charset::Charset::kCp437,
                                  std::string fields = "");

}  // namespace reader
