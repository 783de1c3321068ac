/*
 * Runs ChooseEditor over a table of cases and compares the whole EditorCommand, so the choice of
 * program and the building of its arguments are checked together. The environment and the
 * installed programs come from lambdas over the case's own data, so the outcome does not depend on
 * the machine's variables or PATH.
 */
#include "reader/app/compose/editor_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace reader {
namespace {

TEST(EditorRun, ChoosingTheEditor) {
  struct Case {
    const char* name;
    std::string configured;
    std::map<std::string, std::string> environment;
    // The order here does not matter: ChooseEditor asks for sensible-editor first, even when nano
    // is listed before it.
    std::vector<std::string> installed;  // the programs on the PATH
    std::string file;
    EditorCommand expected;
  };
  // For "nano -R" the command line is split into "nano" and "-R", then a blank and the file are
  // added: "-R TEMPIE". An empty VISUAL counts as unset.
  const Case cases[] = {
      {"configured wins",
       "joe",
       {{"VISUAL", "emacs"}, {"EDITOR", "vim"}},
       {"nano"},
       "TEMPIE",
       {"joe", "TEMPIE"}},
      {"configured with options", "nano -R", {}, {"nano"}, "TEMPIE", {"nano", "-R TEMPIE"}},
      {"VISUAL before EDITOR",
       "",
       {{"VISUAL", "emacs -nw"}, {"EDITOR", "vim"}},
       {"nano"},
       "TEMPIE",
       {"emacs", "-nw TEMPIE"}},
      {"EDITOR", "", {{"VISUAL", ""}, {"EDITOR", "vim"}}, {"nano"}, "TEMPIE", {"vim", "TEMPIE"}},
      {"sensible-editor before nano",
       "",
       {},
       {"nano", "sensible-editor"},
       "TEMPIE",
       {"sensible-editor", "TEMPIE"}},
      {"sensible-editor alone", "", {}, {"sensible-editor"}, "TEMPIE", {"sensible-editor", "TEMPIE"}},
      {"EDITOR before sensible-editor",
       "",
       {{"EDITOR", "vim"}},
       {"sensible-editor"},
       "TEMPIE",
       {"vim", "TEMPIE"}},
      {"nano when installed", "", {}, {"nano"}, "TEMPIE", {"nano", "TEMPIE"}},
      {"else vi", "", {}, {}, "TEMPIE", {"vi", "TEMPIE"}},
      {"a path with a blank stays one word",
       "",
       {},
       {"nano"},
       "/home/my point/TEMPIE",
       {"nano", "\"/home/my point/TEMPIE\""}},
      {"quotes in the path are escaped",
       "",
       {},
       {"nano"},
       "/p\"q/TEMPIE",
       {"nano", "\"/p\\\"q/TEMPIE\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing name must give nullptr, as getenv does. The pointer stays valid because the map
    // belongs to the case.
    auto environment = [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    auto installed = [&c](const char* name) {
      return std::find(c.installed.begin(), c.installed.end(), name) != c.installed.end();
    };
    EXPECT_EQ(ChooseEditor(c.configured, c.file, environment, installed), c.expected);
  }
}

}  // namespace
}  // namespace reader
