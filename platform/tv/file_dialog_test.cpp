/*
 * Tests the file dialog against a real temporary folder, with a scripted terminal in place of the
 * user. Some tests just construct a dialog and read its rows, as the constructor already fills the
 * list. The others queue keys, mouse clicks and checks on `term` first and then call ExecView,
 * which plays them and returns the command that ended the dialog. Each script must therefore end
 * the dialog itself, by choosing a file or with Esc.
 */
#include "platform/tv/file_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "platform/os/directory.h"
#include "platform/tv/desktop.h"
#include "platform/tv/input_line.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::RecordingProgram;

// A folder with files, a hidden file and two subfolders:
//   a.zip  B.TXT  notes  .hidden  out/ (c.zip)  Zeta/
struct FileDialogFixture : ::testing::Test {
  // mkdtemp writes the unique name into `pattern`, which is why it is a writable array. The folder
  // "out" comes into being as the parent of "out/c.zip".
  FileDialogFixture() {
    char pattern[] = "/tmp/zolt-filedialog-XXXXXX";
    root = ::mkdtemp(pattern);
    for (const char* name : {"a.zip", "B.TXT", "notes", ".hidden", "out/c.zip"}) {
      std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
      std::ofstream(root + "/" + name) << "x";
    }
    std::filesystem::create_directory(root + "/Zeta");
  }
  ~FileDialogFixture() override { std::filesystem::remove_all(root); }

  // The list's rows as shown.
  static std::vector<std::string> Rows(const FileDialog& dialog) {
    std::vector<std::string> rows;
    for (int i = 0; i < dialog.file_list()->range(); ++i) {
      rows.push_back(dialog.file_list()->GetText(i, 80));
    }
    return rows;
  }

  std::string root;
  // The order matters: members are built from top to bottom, `term` takes the address of `clock`,
  // and `app` takes both.
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock};
};

TEST_F(FileDialogFixture, ListsFoldersThenMatchingFiles) {
  struct Case {
    const char* wildcard;
    std::vector<std::string> rows;
  };
  // The folders stay in each case, since the wildcard filters files alone. "*.ZIP" finding "a.zip"
  // shows that letter case is ignored, and ".h*" brings in the hidden file because it begins with
  // a dot.
  const Case cases[] = {
      {"*.*", {"../", "out/", "Zeta/", "a.zip", "B.TXT", "notes"}},
      {"*", {"../", "out/", "Zeta/", "a.zip", "B.TXT", "notes"}},
      {"*.ZIP", {"../", "out/", "Zeta/", "a.zip"}},
      {"?.txt", {"../", "out/", "Zeta/", "B.TXT"}},
      {".h*", {"../", "out/", "Zeta/", ".hidden"}},
      {"nothing", {"../", "out/", "Zeta/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wildcard);
    FileDialog dialog(c.wildcard, "Select file", "", fdOpenButton, root);
    EXPECT_EQ(Rows(dialog), c.rows);
    EXPECT_EQ(dialog.name_line()->text(), c.wildcard);
  }
  // The root has no folder above it, so its first row must not be "..".
  EXPECT_EQ(Rows(FileDialog("*.*", "t", "", fdOKButton, "/"))[0].find(".."), std::string::npos);
  // A relative starting folder is taken in the current directory.
  const std::string relative = std::filesystem::relative(root, *os::CurrentDirectory()).string();
  // The relative path may climb with ".." parts; the dialog must still report the plain absolute
  // folder.
  EXPECT_EQ(FileDialog("*.*", "t", "", fdOKButton, relative).directory(), root);
}

TEST_F(FileDialogFixture, ShowsTitleButtonsAndTheFolder) {
  FileDialog dialog("*.zip", "Select file", "", fdOpenButton, root);
  term.Then([&] {
        EXPECT_TRUE(testing::FindText(term, " Select file ").has_value());
        EXPECT_TRUE(testing::FindText(term, "Open").has_value());
        // With blanks around it: the folder's random name may hold "OK".
        EXPECT_FALSE(testing::FindText(term, " OK ").has_value());
        EXPECT_TRUE(testing::FindText(term, "Cancel").has_value());
        EXPECT_TRUE(testing::FindText(term, "Zeta/").has_value());
        const std::string place = root + "/*.zip";
        // Looks for the last 20 characters, the part that remains when a long place is cut on the
        // left.
        EXPECT_TRUE(testing::FindText(term, place.substr(place.size() - 20)).has_value());
      })
      .Key(kbEsc);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
}

TEST_F(FileDialogFixture, MovingInTheListFillsTheNameAndEnterEntersFolders) {
  const base::Result<std::string> before = os::CurrentDirectory();
  FileDialog dialog("*.zip", "Select file", "", fdOpenButton, root);
  // Tab gives the list the focus on "../", and Down moves to "out/". Enter there enters the folder
  // instead of ending the dialog, so the script goes on: the new list starts at "../" again and
  // one Down reaches "c.zip".
  term.Key(kbTab)
      .Key(kbDown)  // out/
      .Then([&] { EXPECT_EQ(dialog.name_line()->text(), "out/"); })
      .Key(kbEnter)
      .Then([&] {
        EXPECT_EQ(dialog.directory(), root + "/out");
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"../", "c.zip"}));
        EXPECT_EQ(dialog.name_line()->text(), "*.zip");
      })
      .Key(kbDown)
      .Key(kbEnter);  // c.zip
  EXPECT_EQ(app.ExecView(dialog), cmFileOpen);
  EXPECT_EQ(dialog.file_name(), root + "/out/c.zip");
  // The dialog went into "out", but the process must not have moved.
  EXPECT_EQ(*os::CurrentDirectory(), *before);

  // ".." goes up; a double click on a file chooses it.
  FileDialog up("*.*", "Select file", "", fdOKButton, root + "/out");
  // Tab lands on the first row, "..", so Enter alone goes up to `root`.
  term.Key(kbTab).Key(kbEnter).Then([&] { EXPECT_EQ(up.directory(), root); });
  app.desktop()->InsertBorrowed(up);  // placed, so that the row's position is known
  // Row 3 counted from 0, after "../", "out/" and "Zeta/". These are the rows of `root`, which the
  // list shows by the time the click is played.
  const Point at = up.file_list()->MakeGlobal({1, 3});  // the fourth row: a.zip
  term.MouseDown(at.x, at.y, mbLeftButton, true).MouseUp(at.x, at.y);
  EXPECT_EQ(app.ExecView(up), cmOK);
  EXPECT_EQ(up.file_name(), root + "/a.zip");
}

TEST_F(FileDialogFixture, TypedNamesWildcardsAndPaths) {
  struct Case {
    const char* what;
    std::string typed;
    std::string file;       // the chosen file; empty when the dialog stays open
    std::string directory;  // the dialog's folder afterwards
    std::string wildcard;
  };
  // The typed text takes the place of the "*.*" the name line starts with. "/etc/hostname" need
  // not exist on the machine, because a path that is not a folder is accepted as it is. The last
  // case names a missing folder, so both folder and wildcard stay.
  const Case cases[] = {
      {"a file of the folder", "notes", root + "/notes", root, "*.*"},
      {"a file that does not exist", "new.zip", root + "/new.zip", root, "*.*"},
      {"a relative path", "out/../out/c.zip", root + "/out/c.zip", root, "*.*"},
      {"an absolute path", "/etc/hostname", "/etc/hostname", root, "*.*"},
      {"a folder", "Zeta", "", root + "/Zeta", "*.*"},
      {"a wildcard", "*.txt", "", root, "*.txt"},
      {"a wildcard in a folder", "out/*.zip", "", root + "/out", "*.zip"},
      {"a wildcard in no folder", "none/*.zip", "", root, "*.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileDialog dialog("*.*", "Select file", "", fdOKButton, root);
    term.Type(c.typed).Key(kbEnter);
    // The dialog is still open here, so the checks run inside the script and Esc ends it; without
    // Esc nothing would end ExecView.
    if (c.file.empty()) {
      term.Then([&] {
            EXPECT_EQ(dialog.directory(), c.directory);
            EXPECT_EQ(dialog.wildcard(), c.wildcard);
          })
          .Key(kbEsc);
      EXPECT_EQ(app.ExecView(dialog), cmCancel);
    } else {
      EXPECT_EQ(app.ExecView(dialog), cmOK);
      EXPECT_EQ(dialog.file_name(), c.file);
    }
  }
}

TEST_F(FileDialogFixture, ATypedNameBecomesTheFileSystemsUtf8) {
  // Copied into a string, because a later setlocale call may overwrite what the returned pointer
  // refers to.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  struct Case {
    const char* what;
    std::string typed;
    std::string file;
  };
  // The literals are split before "e.txt" because a hex escape takes in all hex digits that
  // follow, and "e" is one. Byte 81 cannot start a UTF-8 sequence, so the first name is converted;
  // C3 BC is a whole sequence, so the second is left alone.
  const Case cases[] = {
      // Keys arrive in the code page: "grüße" is 67 72 81 E1 65.
      {"typed letters",
       "gr\x81\xE1"
       "e.txt",
       root + "/gr\xC3\xBC\xC3\x9F"
              "e.txt"},
      // A name taken from the list is the file system's own already.
      {"a listed UTF-8 name", "b\xC3\xBC.txt", root + "/b\xC3\xBC.txt"},
      {"plain ASCII", "notes", root + "/notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileDialog dialog("*.*", "Select file", "", fdOKButton, root);
    term.Type(c.typed).Key(kbEnter);
    EXPECT_EQ(app.ExecView(dialog), cmOK);
    EXPECT_EQ(dialog.file_name(), c.file);
  }

  // A UTF-8 name is listed in the code page and chosen as itself; one with a
  // character the code page lacks is listed as it is.
  std::ofstream(root +
                "/gr\xC3\xBC\xC3\x9F"
                "e.txt")
      << "x";
  std::ofstream(root + "/\xD0\xB4.txt") << "x";
  FileDialog dialog("*.txt", "Select file", "", fdOKButton, root);
  // The order comes from the file system's bytes, ignoring case: "b", then "g", then D0.
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"../", "out/", "Zeta/", "B.TXT",
                                                    "gr\x81\xE1"
                                                    "e.txt",
                                                    "\xD0\xB4.txt"}));
  // Four times Down from "../" reaches row 4, the "grüße" name. The name line then holds its code
  // page form, and accepting must give back the UTF-8 bytes of the file on disk.
  term.Key(kbTab).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  EXPECT_EQ(dialog.file_name(), root +
                                    "/gr\xC3\xBC\xC3\x9F"
                                    "e.txt");
  // The locale belongs to the whole process, so it is put back for the tests that follow. A failed
  // EXPECT does not return early, so this line is still reached.
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(FileDialogFixture, AnEmptyNameDoesNotEndTheDialog) {
  FileDialog dialog("*.*", "Select file", "", fdOKButton, root);
  // Ctrl-Y empties the name line. Enter must then leave the dialog modal, and file_name() stays
  // empty because no name was accepted.
  term.Key(kbCtrlY).Key(kbEnter).Then([&] { EXPECT_TRUE(dialog.GetState(sfModal)); }).Key(kbEsc);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
  EXPECT_TRUE(dialog.file_name().empty());
}

}  // namespace
}  // namespace tv
