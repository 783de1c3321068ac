#include "reader/app/compose/editor_run.h"

#include <cstdlib>

#include "platform/os/locale.h"
#include "platform/os/spawn.h"
#include "reader/app/external_programs.h"
#include "reader/app/program_command.h"
#include "reader/app/reader_app.h"
#include "reader/compose/editor_text.h"

namespace reader {
namespace {

// The file as one word of a command tail: double quotes around it, with a
// backslash before a " or \ inside, when it holds a blank or a quote.
std::string QuotedWord(std::string_view word) {
  // An empty word is quoted as well; bare, it would vanish from the tail.
  if (word.find_first_of(" \t'\"") == std::string_view::npos && !word.empty()) {
    return std::string(word);
  }
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

EditorCommand WithFile(std::string_view command_line, std::string_view file) {
  ProgramCommand command = SplitCommandLine(command_line);
  std::string arguments = command.arguments;
  // The blank goes in only after options: "nano -R" gives "-R TEMPIE", plain "nano" gives
  // "TEMPIE".
  if (!arguments.empty()) arguments += ' ';
  return {command.program, arguments + QuotedWord(file)};
}

bool InPath(const char* name) {
  int error = 0;
  (void)os::LocateProgram("", name, &error);
  // Only the error code counts; the located path is dropped.
  return error == os::kDosOk;
}

}  // namespace

EditorCommand ChooseEditor(std::string_view configured, std::string_view file,
                           const EnvironmentLookup& environment,
                           const ProgramInstalled& installed) {
  if (!configured.empty()) return WithFile(configured, file);
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = environment(name);
    if (value != nullptr && *value != '\0') return WithFile(value, file);
  }
  // Debian's choice of editor (update-alternatives) comes first, then the
  // editor a minimal system is most likely to have.
  for (const char* name : {"sensible-editor", "nano"}) {
    if (installed(name)) return WithFile(name, file);
  }
  return WithFile("vi", file);
}

base::Result<EditorEnd> RunEditor(ReaderApp& app, const std::string& path,
                                  charset::Charset original, std::string fields) {
  base::Result<compose::EditorHandoff> handoff =
      compose::HandToEditor(path, os::LocaleIsUtf8(), original, std::move(fields));
  if (!handoff.ok()) return handoff.status();
  EditorCommand editor = ChooseEditor(
      app.state().Config.EditorProgram.view(), path,
      [](const char* name) { return std::getenv(name); }, InPath);
  const os::SpawnResult ran = RunExternalProgram(app, "", editor.program, editor.arguments);
  base::Result<bool> written = compose::TakeFromEditor(*handoff);
  if (!written.ok()) {
    // The file is replaced only whole: it still holds what the editor left.
    app.NoteTextInBody(true);
    return written.status();
  }
  return EditorEnd{*written, ran.error == os::kDosOk && ran.exit_status != 0, handoff->stored};
}

}  // namespace reader
