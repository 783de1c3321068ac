/*
 * Runs a dialog that picks a file by typed name or from a folder listing. ChangeTo sets the folder
 * and wildcard, refills the list and resets the name line; moving in the list leads through the
 * callback to ShowRow, which writes the row into that line. Accept therefore has to look at the
 * name line alone. Valid calls it for cmOK and cmFileOpen, and a false result keeps the dialog
 * open. Names have two forms: ShownName makes the one for the screen, and FileSystemName turns the
 * line back before a path is built from it.
 */
#include "platform/tv/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/base/cp437.h"
#include "platform/base/text.h"
#include "platform/base/utf8.h"
#include "platform/os/directory.h"
#include "platform/os/file_lookup.h"
#include "platform/os/locale.h"
#include "platform/tv/button.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"

namespace tv {
namespace {

// Whether `text` is whole UTF-8 sequences only (plain ASCII is).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = base::DecodeUtf8At(text, i);
    if (!decoded) return false;
    i += decoded->length;
  }
  return true;
}

// A file system name as the screen shows it: with a UTF-8 locale in the
// code page, when every character of it has a place there; else as it is.
std::string ShownName(std::string_view name) {
  if (!os::LocaleIsUtf8()) return std::string(name);
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const auto decoded = base::DecodeUtf8At(name, i);
    if (!decoded) return std::string(name);
    const auto [code, length] = *decoded;
    // The fallback 0 marks a character the code page lacks. The test below then gives up the whole
    // conversion, because a half converted name could not be turned back. In "grüße" the bytes C3
    // BC become 81 and C3 9F become E1.
    const uint8_t byte = code < 0x80 ? static_cast<uint8_t>(code) : base::UnicodeToCp437(code, 0);
    if (code >= 0x80 && byte < 0x80) return std::string(name);
    shown += static_cast<char>(byte);
    i += length;
  }
  return shown;
}

// The name line as the file system names it. Typed keys arrive in the code
// page, a name taken from the list is the file system's own; with a UTF-8
// locale the file system's names are UTF-8, so a name that is not UTF-8 was
// typed and is converted.
std::string FileSystemName(std::string_view text) {
  if (!os::LocaleIsUtf8() || IsUtf8(text)) return std::string(text);
  return base::Cp437ToUtf8(text);
}

constexpr int kNameLength = 255;

// The casts are needed because std::tolower is undefined for negative char values. Names that
// differ only in case compare equal, so std::sort may leave them in either order.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// The absolute, normal form of `path`, without a trailing "/" except for the
// root.
std::string Normal(const std::string& path) {
  // Works on the text alone: "/a/b/../c/" becomes "/a/c/" and then "/a/c". Links are not followed
  // and nothing has to exist.
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal.empty() ? "/" : normal;
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? home : "/";
}

// `text` as an absolute path: relative names are taken in `directory`.
std::string Resolve(const std::string& directory, const std::string& text) {
  if (text == "~") return Normal(Home());
  // substr(1) keeps the slash, so "~/x" becomes the home folder followed by "/x". A name like "~x"
  // falls through and is taken in `directory`.
  if (text.starts_with("~/")) return Normal(Home() + text.substr(1));
  if (text.starts_with("/")) return Normal(text);
  return Normal(directory + "/" + text);
}

}  // namespace

std::vector<FileListEntry> ReadFileList(const std::string& directory, const std::string& wildcard) {
  std::vector<os::DirectoryEntry> listing;
  (void)os::ListDirectory(directory, listing);
  // These two skip the matching, so that "*.*" also lists a name without a dot, such as "notes".
  const bool every_file = wildcard == "*.*" || wildcard == "*";
  const bool dotted = wildcard.starts_with(".");
  std::vector<std::string> folders;
  std::vector<std::string> files;
  for (os::DirectoryEntry& entry : listing) {
    if (entry.name.starts_with(".") && !dotted) continue;
    // Folders are not matched against the wildcard, so the user can still walk to other folders
    // while the files are filtered.
    if (entry.is_directory) {
      folders.push_back(std::move(entry.name));
    } else if (every_file || os::MatchesPattern(entry.name, wildcard)) {
      files.push_back(std::move(entry.name));
    }
  }
  std::sort(folders.begin(), folders.end(), LessIgnoringCase);
  std::sort(files.begin(), files.end(), LessIgnoringCase);
  std::vector<FileListEntry> rows;
  if (directory != "/") rows.push_back({"..", true});
  for (std::string& name : folders) rows.push_back({std::move(name), true});
  for (std::string& name : files) rows.push_back({std::move(name), false});
  return rows;
}

FileList::FileList(const Rect& bounds, ScrollBar* bar, std::function<void(int)> on_focus)
    : ListViewer(bounds, bar), on_focus_(std::move(on_focus)) {}

void FileList::SetEntries(std::vector<FileListEntry> entries) {
  // Replaced before the range is set, so that each row within the range has an entry. FocusItem is
  // called outside HandleEvent, hence the callback stays silent and the name line keeps the
  // wildcard.
  entries_ = std::move(entries);
  SetRange(static_cast<int>(entries_.size()));
  FocusItem(0);
}

std::string FileList::GetText(int item, int max_len) const {
  if (item < 0 || item >= static_cast<int>(entries_.size()) || max_len <= 0) return {};
  std::string text = ShownName(entries_[item].name);
  if (entries_[item].is_directory) text += '/';
  return text.substr(0, static_cast<std::size_t>(max_len));
}

void FileList::HandleEvent(Event& event) {
  const int before = focused();
  ListViewer::HandleEvent(event);
  // The range check protects ShowRow, which indexes the entries unchecked; the list can be empty
  // in the root folder.
  if (focused() != before && range() > 0) on_focus_(focused());
}

void FileList::SetState(uint16_t flags, bool enable) {
  const bool had_focus = GetState(sfFocused);
  ListViewer::SetState(flags, enable);
  // Reports on the change to focused, not on repeated calls, so tabbing into the list puts its
  // current row into the name line.
  if (!had_focus && GetState(sfFocused) && range() > 0) on_focus_(focused());
}

FileDialog::FileDialog(std::string wildcard, std::string title, std::string input_label,
                       uint16_t options, std::string directory)
    : Dialog(Rect(0, 0, 52, 19), std::move(title)) {
  options_ |= ofCentered;
  // Used when a row is selected in the list: cmFileOpen if Open stands without OK, else cmOK.
  accept_command_ = (options & fdOpenButton) && !(options & fdOKButton) ? cmFileOpen : cmOK;

  name_line_ = Insert(std::make_unique<InputLine>(Rect(3, 3, 38, 4), kNameLength));
  Insert(std::make_unique<Label>(Rect(2, 2, 38, 3), std::move(input_label), name_line_));
  auto* bar = Insert(std::make_unique<ScrollBar>(Rect(38, 6, 39, 16)));
  file_list_ = Insert(
      std::make_unique<FileList>(Rect(3, 6, 38, 16), bar, [this](int row) { ShowRow(row); }));
  Insert(std::make_unique<Label>(Rect(2, 5, 10, 6), "~F~iles", file_list_));

  int y = 3;
  auto button = [&](const char* text, uint16_t command, uint8_t flags) {
    Insert(std::make_unique<Button>(Rect(40, y, 50, y + 2), text, command, flags));
    y += 3;
  };
  bool first = true;
  if (options & fdOpenButton) {
    button("~O~pen", cmFileOpen, first ? bfDefault : bfNormal);
    first = false;
  }
  // With neither flag set, `first` is still true here and OK is added, so the dialog has a default
  // button.
  if ((options & fdOKButton) || first) {
    button("O~K~", cmOK, first ? bfDefault : bfNormal);
    first = false;
  }
  button("Cancel", cmCancel, bfNormal);
  place_ = Insert(std::make_unique<StaticText>(Rect(3, 17, 50, 18), ""));

  if (!directory.starts_with("/")) {
    base::Result<std::string> current = os::CurrentDirectory();
    directory = os::JoinPath(current.ok() ? *current : "/", directory);
  }
  if (wildcard.empty()) wildcard = "*.*";
  const std::string start = Resolve(Normal(directory), wildcard);
  const std::size_t slash = start.rfind('/');
  ChangeTo(slash == 0 ? "/" : start.substr(0, slash), start.substr(slash + 1));
  name_line_->Select();
}

// The arguments are taken by value, so Accept can pass wildcard_ itself to keep it.
void FileDialog::ChangeTo(std::string directory, std::string wildcard) {
  directory_ = std::move(directory);
  wildcard_ = std::move(wildcard);
  file_list_->SetEntries(ReadFileList(directory_, wildcard_));
  name_line_->SetText(wildcard_);
  std::string place = ShownName(os::JoinPath(directory_, wildcard_));
  const std::size_t width = static_cast<std::size_t>(place_->size().x);
  // Cuts on the left, since the end with the wildcard tells more. At a width of 47, a place of 60
  // characters shows "..." and its last 44.
  if (place.size() > width) place = "..." + place.substr(place.size() - (width - 3));
  place_->SetText(place);
}

// `row` must be a valid index. The "/" added to a folder does no harm in Accept, where Normal
// strips it again.
void FileDialog::ShowRow(int row) {
  const FileListEntry& entry = file_list_->entries()[row];
  const std::string name = ShownName(entry.name);
  name_line_->SetText(entry.is_directory ? name + "/" : name);
}

bool FileDialog::Accept() {
  const std::string text = FileSystemName(base::TrimBlanks(name_line_->text()));
  if (text.empty()) return false;

  const std::string path = Resolve(directory_, text);
  if (HasWildcard(text)) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    if (os::IsDirectory(folder)) ChangeTo(folder, path.substr(slash + 1));
    return false;
  }
  if (os::IsDirectory(path)) {
    std::vector<os::DirectoryEntry> probe;
    // The trial listing keeps the dialog where it is when the folder cannot be read.
    if (os::ListDirectory(path, probe)) ChangeTo(path, wildcard_);
    return false;
  }
  file_name_ = path;
  return true;
}

void FileDialog::HandleEvent(Event& event) {
  Dialog::HandleEvent(event);
  if (event.what == evCommand && event.command == cmFileOpen && GetState(sfModal)) {
    EndModal(cmFileOpen);
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.command == cmListItemSelected &&
             event.info == file_list_) {
    // Posted as a command rather than ending the dialog here, so a selected row takes the same way
    // through Valid as a button.
    PutEvent(Event::Command(accept_command_));
    ClearEvent(event);
  }
}

// More than a query: for these two commands it may enter a folder or set file_name_. Other
// commands skip the name line, so Cancel works whatever is typed there.
bool FileDialog::Valid(uint16_t command) {
  if (command == cmOK || command == cmFileOpen) return Accept();
  return Dialog::Valid(command);
}

}  // namespace tv
