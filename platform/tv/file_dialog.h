#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/list_viewer.h"

namespace tv {

class InputLine;
class StaticText;

// The command of the file dialog's Open button.
inline constexpr uint16_t cmFileOpen = 800;

// Which buttons the file dialog has besides Cancel (the first is the default).
inline constexpr uint16_t fdOKButton = 0x0001;    // "O~K~", ends with cmOK
inline constexpr uint16_t fdOpenButton = 0x0002;  // "~O~pen", ends with cmFileOpen

// One row of the file dialog's list: a file, a subfolder, or ".." (the
// folder above).
struct FileListEntry {
  std::string name;
  bool is_directory = false;

  friend bool operator==(const FileListEntry&, const FileListEntry&) = default;
};

// The rows for `directory` (absolute): ".." unless it is the root, then the
// subfolders, then the files whose names match `wildcard` ("*" and "?", any
// letter case; "*.*" is every file, dotted or not), each group sorted by name.
// Names beginning with "." are left out unless the wildcard begins with one.
std::vector<FileListEntry> ReadFileList(const std::string& directory, const std::string& wildcard);

// The list of the file dialog; folders are shown with a "/" after the name.
// Every move of the focus is reported through the callback, and so is the
// focused row when the list gets the focus.
class FileList : public ListViewer {
 public:
  FileList(const Rect& bounds, ScrollBar* bar, std::function<void(int)> on_focus);

  // Takes new rows and focuses the first, without reporting it.
  void SetEntries(std::vector<FileListEntry> entries);
  const std::vector<FileListEntry>& entries() const { return entries_; }

  std::string GetText(int item, int max_len) const override;
  void HandleEvent(Event& event) override;
  void SetState(uint16_t flags, bool enable) override;

 private:
  std::function<void(int)> on_focus_;
  std::vector<FileListEntry> entries_;
};

// Chooses a file: a name line, the list of the folder's subfolders and of
// its files that match the wildcard, the folder and wildcard below them.
// Moving in the list puts the row's name into the name line. Accepting (the
// default button, Enter, a double click or Space on a row) looks at the name
// line, taken relative to the dialog's folder (or absolute, "~" for the home
// folder): a folder is entered, a name with "*" or "?" becomes the new
// wildcard (its folder part entered), anything else ends the dialog with the
// button's command and file_name() is its absolute path, whether that file
// exists or not. The dialog's folder is its own; the process's current
// directory never changes.
class FileDialog : public Dialog {
 public:
  // `directory`: where the dialog starts (empty: the current directory; a
  // relative one is taken in the current directory).
  // `wildcard` may carry a folder part ("/tmp/*.zip"); empty means "*.*".
  FileDialog(std::string wildcard, std::string title, std::string input_label, uint16_t options,
             std::string directory = "");

  // The chosen file, an absolute path (after the dialog ended with OK or Open).
  const std::string& file_name() const { return file_name_; }
  const std::string& directory() const { return directory_; }
  const std::string& wildcard() const { return wildcard_; }
  InputLine* name_line() const { return name_line_; }
  FileList* file_list() const { return file_list_; }

  void HandleEvent(Event& event) override;
  bool Valid(uint16_t command) override;

 private:
  // Acts on the name line; true when it named a file (the dialog may end).
  bool Accept();
  void ChangeTo(std::string directory, std::string wildcard);
  void ShowRow(int row);

  std::string directory_;
  std::string wildcard_;
  std::string file_name_;
  InputLine* name_line_ = nullptr;
  FileList* file_list_ = nullptr;
  StaticText* place_ = nullptr;
  uint16_t accept_command_ = cmOK;
};

}  // namespace tv
