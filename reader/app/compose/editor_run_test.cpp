/*
 * Runs a table of cases through ChooseEditor, with lambdas in place of the real environment and
 * the PATH search, so that the outcome does not depend on the machine. Program and arguments are
 * compared together through the equality of EditorCommand.
 */
#include "reader/app/compose/editor_run.h"

#include <gtest/gtest.h>

#include <map>

namespace reader {
namespace {

TEST(EditorRun, ChoosingTheEditor) {
  struct Case {
    const char* name;
    std::string configured;
    std::map<std::string, std::string> environment;
    bool nano_installed;
    std::string file;
    EditorCommand expected;
  };
  const Case cases[] = {
      {"configured wins",
       "joe",
       {{"VISUAL", "emacs"}, {"EDITOR", "vim"}},
       true,
       "TEMPIE",
       {"joe", "TEMPIE"}},
      {"configured with options", "nano -R", {}, true, "TEMPIE", {"nano", "-R TEMPIE"}},
      {"VISUAL before EDITOR",
       "",
       {{"VISUAL", "emacs -nw"}, {"EDITOR", "vim"}},
       true,
       "TEMPIE",
       {"emacs", "-nw TEMPIE"}},
      {"EDITOR", "", {{"VISUAL", ""}, {"EDITOR", "vim"}}, true, "TEMPIE", {"vim", "TEMPIE"}},
      {"nano when installed", "", {}, true, "TEMPIE", {"nano", "TEMPIE"}},
      {"else vi", "", {}, false, "TEMPIE", {"vi", "TEMPIE"}},
      {"a path with a blank stays one word",
       "",
       {},
       true,
       "/home/my point/TEMPIE",
       {"nano", "\"/home/my point/TEMPIE\""}},
      {"quotes in the path are escaped",
       "",
       {},
       true,
       "/p\"q/TEMPIE",
       {"nano", "\"/p\\\"q/TEMPIE\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto environment = [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      // A name not in the map gives nullptr, as getenv does, while a stored "" comes back as a
      // non-null empty string; the EDITOR case needs that difference. The pointer stays good
      // because the map lives in the cases array.
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    auto installed = [&c](const char* name) {
      // True for nano alone, so asking about another name would end in vi.
      return c.nano_installed && std::string(name) == "nano";
    };
    EXPECT_EQ(ChooseEditor(c.configured, c.file, environment, installed), c.expected);
  }
}

}  // namespace
}  // namespace reader
