/*
 * Turns the text of the settings file into a MailSettings, or into a one-line message about the
 * first fault. ReadMailSettings loads the file and passes its text, its path and a real folder
 * test to ParseMailSettings, which runs a new SettingsParser. The parser cuts the text into
 * numbered lines, looks the first word up in kKeys and stores the checked value in settings_.
 * Required keys are checked only after the last line, since keys may come in any order.
 */
#include "ftn/config/mail_settings.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace mail {
namespace {

enum class Key { kInbound, kOutbound, kBoss, kPassword, kBadBoard, kDupeRing, kLog, kUnpack };

struct KeyInfo {
  Key key;
  const char* name;
  bool required;
};

// The position in this table is also the index into seen_on_. The order decides which missing key
// is named first: an empty file reports Inbound.
constexpr std::array<KeyInfo, 8> kKeys = {{
    {Key::kInbound, "Inbound", true},
    {Key::kOutbound, "Outbound", true},
    {Key::kBoss, "Boss", true},
    {Key::kPassword, "Password", false},
    {Key::kBadBoard, "BadBoard", false},
    {Key::kDupeRing, "DupeRing", false},
    {Key::kLog, "Log", false},
    {Key::kUnpack, "Unpack", false},
}};

std::optional<std::size_t> FindKey(std::string_view word) {
  // Both sides are put in upper case, so "inbound" and "INBOUND" find the same entry, and messages
  // can use the spelling of the table.
  const std::string upper = base::UpperAscii(word);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (upper == base::UpperAscii(kKeys[i].name)) return i;
  }
  return std::nullopt;
}

std::optional<uint32_t> Decimal(std::string_view text, uint32_t min, uint32_t max) {
  // Nine digits give at most 999999999, which fits uint32_t, so the sum below cannot overflow
  // before the range is checked. Leading zeros are allowed within the nine; signs and blanks are
  // not.
  if (text.empty() || text.size() > 9) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Good for one Parse: seen_on_ and settings_ are not reset, so a second run would report its keys
// as given twice.
class SettingsParser {
 public:
  SettingsParser(std::string_view file_name, const FolderTest& is_folder)
      : file_(file_name), is_folder_(is_folder) {}

  base::Result<MailSettings> Parse(std::string_view text) {
    std::size_t number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // Without a final line feed the rest of the text is the last line, and the empty view then
      // ends the loop. A final line feed adds no extra line.
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      ++number;
      // IsBlank does not count a carriage return, so without this it would stick to the value in
      // files with CR LF lines.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      base::Status status = Line(number, line);
      if (!status.ok()) return status;
    }
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      if (kKeys[i].required && seen_on_[i] == 0) {
        return base::Status::Error(1, std::string(file_) + ": " + kKeys[i].name + " is missing");
      }
    }
    return settings_;
  }

 private:
  base::Status Fail(std::size_t number, const std::string& problem) const {
    return base::Status::Error(
        1, std::string(file_) + " line " + std::to_string(number) + ": " + problem);
  }

  base::Status Line(std::size_t number, std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) ++at;
    // "#" starts a comment only as the first non-blank; in "Password S#CRET" it belongs to the
    // value.
    if (at == line.size() || line[at] == '#') return base::Status::Ok();
    std::size_t word_end = at;
    while (word_end < line.size() && !IsBlank(line[word_end])) ++word_end;
    const std::string_view word = line.substr(at, word_end - at);
    // Only the outer blanks go. "Unpack unzip -joqq %a -d %d" keeps those between the words of its
    // command.
    std::string_view value = line.substr(word_end);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);

    const auto index = FindKey(word);
    if (!index) return Fail(number, "unknown key \"" + base::Printable(word) + "\"");
    const KeyInfo& info = kKeys[*index];
    // Lines are numbered from 1, so 0 can stand for a key not yet seen.
    if (seen_on_[*index] != 0) {
      return Fail(number, std::string(info.name) + " is given twice (first on line " +
                              std::to_string(seen_on_[*index]) + ")");
    }
    seen_on_[*index] = number;
    if (value.empty()) return Fail(number, std::string(info.name) + " needs a value");
    return Value(number, info, std::string(value));
  }

  // A field is set only after its value has passed the check for its key; a failure here ends
  // Parse.
  base::Status Value(std::size_t number, const KeyInfo& info, const std::string& value) {
    const std::string shown = base::Printable(value);
    switch (info.key) {
      case Key::kInbound:
      case Key::kOutbound:
        if (!is_folder_(value)) {
          return Fail(number, std::string(info.name) + " folder " + shown + " does not exist");
        }
        (info.key == Key::kInbound ? settings_.inbound : settings_.outbound) = value;
        return base::Status::Ok();
      case Key::kBoss: {
        const auto address = ftn::ParseAddress(value);
        if (!address) {
          return Fail(number,
                      "Boss " + shown + " is not an address (zone:net/node, as in 2:467/70)");
        }
        // 2:467/70.1 parses as an address but is refused, as its point is 1.
        if (address->point != 0) {
          return Fail(number, "Boss " + shown + " is a point; the boss is a node");
        }
        settings_.boss = *address;
        return base::Status::Ok();
      }
      case Key::kPassword:
        // The message gives the length and leaves the password out.
        if (value.size() > 8) {
          return Fail(number, "Password has " + std::to_string(value.size()) +
                                  " characters; at most 8 fit in a packet");
        }
        settings_.password = value;
        return base::Status::Ok();
      case Key::kBadBoard: {
        // 0 is refused here, so a bad_board of 0 can only mean that there was no BadBoard line.
        const auto board = Decimal(value, 1, kMaxBoard);
        if (!board) return Fail(number, "BadBoard " + shown + " is not a board 1..200");
        settings_.bad_board = static_cast<uint16_t>(*board);
        return base::Status::Ok();
      }
      case Key::kDupeRing: {
        const auto size = Decimal(value, 1, kMaxDupeRing);
        if (!size) return Fail(number, "DupeRing " + shown + " is not a number 1..100000");
        settings_.dupe_ring = *size;
        return base::Status::Ok();
      }
      // Log and Unpack are taken as they stand; neither path nor command is tested here.
      case Key::kLog:
        settings_.log = value;
        return base::Status::Ok();
      case Key::kUnpack:
        settings_.unpack = value;
        return base::Status::Ok();
    }
    return base::Status::Ok();
  }

  // The name and the folder test are borrowed and must outlive the parser. The lambda in
  // ReadMailSettings becomes a temporary that lasts until its whole return expression is done.
  std::string_view file_;
  const FolderTest& is_folder_;
  MailSettings settings_;
  std::array<std::size_t, kKeys.size()> seen_on_{};
};

}  // namespace

base::Result<MailSettings> ParseMailSettings(std::string_view text, std::string_view file_name,
                                             const FolderTest& is_folder) {
  return SettingsParser(file_name, is_folder).Parse(text);
}

base::Result<MailSettings> ReadMailSettings(const std::string& path) {
  // Cleared first because a stream need not set errno when it fails; an old value would give a
  // false reason. If it is still 0, ENOENT is reported.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int error = errno != 0 ? errno : ENOENT;
    return base::Status::Error(error, path + ": cannot be read (" + std::strerror(error) + ")");
  }
  std::ostringstream text;
  // An empty file yields empty text, which the parser answers with "Inbound is missing".
  text << in.rdbuf();
  if (in.bad()) {
    const int error = errno != 0 ? errno : EIO;
    return base::Status::Error(error, path + ": cannot be read (" + std::strerror(error) + ")");
  }
  return ParseMailSettings(text.str(), path,
                           [](const std::string& folder) { return os::IsDirectory(folder); });
}

}  // namespace mail
