#include "ftn/config/configuration.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "ftn/address/address.h"
#include "ftn/common/reporter.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace config {
namespace {

constexpr char kNotFoundText[] = "ZOLT.CTL not found, please copy it from the original file";
constexpr char kEndOfFileText[] = "Error in ZOLT.CTL. Delete it and run ZOLTINST.EXE";
constexpr std::size_t kOriginCapacity = 70;

base::Status EndOfFile() { return base::Status::Error(kConfigEndOfFile, kEndOfFileText); }

base::Status BadLine(int line_number, const std::string& what) {
  return base::Status::Error(kConfigBadLine,
                             "Error in ZOLT.CTL line " + std::to_string(line_number) + ": " + what);
}

struct Line {
  int number;  // 1-based, counting every line of the file
  std::string text;
};

// The file's lines, handed out one value line at a time. Comment lines (first
// character "#" or ";") are skipped wherever they stand; an empty line is a
// value.
class LineSource {
 public:
  explicit LineSource(std::string_view contents) {
    std::size_t end = contents.find('\x1A');
    if (end != std::string_view::npos) contents = contents.substr(0, end);
    int number = 0;
    while (!contents.empty()) {
      std::size_t newline = contents.find('\n');
      std::string_view text = contents.substr(0, newline);
      contents =
          newline == std::string_view::npos ? std::string_view() : contents.substr(newline + 1);
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      lines_.push_back({++number, std::string(text.substr(0, kMaxLineLength))});
    }
  }

  // The next value line, or nothing at the end of the file.
  std::optional<Line> Next() {
    while (next_ < lines_.size()) {
      const Line& line = lines_[next_++];
      if (!line.text.empty() && (line.text[0] == '#' || line.text[0] == ';')) continue;
      return line;
    }
    return std::nullopt;
  }

 private:
  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

bool IsTerminator(const Line& line) { return line.text == "."; }

// Reads a list's entries up to its terminator (the introducing line has been
// read already), calling `store(index, line)` for entries 0, 1, ... A list
// longer than `limit` is refused at its first surplus entry, naming it.
template <typename Store>
base::Status ReadEntries(LineSource& source, std::size_t limit, const char* list_name,
                         Store store) {
  for (std::size_t index = 0;; ++index) {
    std::optional<Line> line = source.Next();
    if (!line) return EndOfFile();
    if (IsTerminator(*line)) return base::Status::Ok();
    if (index == limit) {
      return BadLine(line->number, std::string("the ") + list_name + " has more than " +
                                       std::to_string(limit) +
                                       " entries (is its \".\" line missing?)");
    }
    base::Status status = store(index, *line);
    if (!status.ok()) return status;
  }
}

template <typename Store>
base::Status ReadList(LineSource& source, std::size_t limit, const char* list_name, Store store) {
  if (!source.Next()) return EndOfFile();  // the introducing line; its text is not used
  return ReadEntries(source, limit, list_name, store);
}

// A message-text list: like any list, but an introducing line that is itself
// "." is the whole (empty) list.
base::Status ReadTextList(LineSource& source, const char* list_name,
                          std::array<Text80, kMaxTextListLines>& lines, uint8_t& count) {
  count = 0;
  std::optional<Line> intro = source.Next();
  if (!intro) return EndOfFile();
  if (IsTerminator(*intro)) return base::Status::Ok();
  return ReadEntries(source, lines.size(), list_name, [&](std::size_t index, const Line& line) {
    lines[index] = line.text;
    count = static_cast<uint8_t>(index + 1);
    return base::Status::Ok();
  });
}

// Reads one value line into `value`.
template <typename Value>
base::Status ReadValue(LineSource& source, Value& value) {
  std::optional<Line> line = source.Next();
  if (!line) return EndOfFile();
  value = line->text;
  return base::Status::Ok();
}

base::Status ReadOption(LineSource& source, bool& value) {
  std::optional<Line> line = source.Next();
  if (!line) return EndOfFile();
  value = !line->text.empty() && (line->text[0] == 'Y' || line->text[0] == 'y');
  return base::Status::Ok();
}

// The text before the first space of `rest`, removed with the space (all of
// `rest` stays when there is no space, and the field is then empty).
std::string TakeField(std::string& rest) {
  std::size_t space = rest.find(' ');
  if (space == std::string::npos) return std::string();
  std::string field = rest.substr(0, space);
  rest.erase(0, space + 1);
  return field;
}

// One number field of an area line, checked against its range. A field that
// is no decimal number is refused rather than read as 0, so that a damaged
// line never yields a plausible but wrong area.
base::Status CheckField(int line_number, const char* what, const std::string& field, long long low,
                        long long high, uint8_t& out) {
  bool ok = false;
  long long value = base::ParseDecimal(field, &ok);
  std::string range = std::to_string(low) + ".." + std::to_string(high);
  if (!ok) {
    return BadLine(line_number, std::string(what) + " \"" + field + "\" is not a number " + range);
  }
  if (value < low || value > high) {
    return BadLine(line_number,
                   std::string(what) + " " + std::to_string(value) + " outside " + range);
  }
  out = static_cast<uint8_t>(value);
  return base::Status::Ok();
}

// "bbb a o name": board in columns 1-3, a separator in column 4, then the
// AKA index and the origin index each followed by one space, then the name.
base::Status ReadArea(Configuration& configuration, std::size_t index, const Line& line) {
  uint8_t board = 0;
  uint8_t aka = 0;
  uint8_t origin = 0;
  std::string rest = line.text;
  std::string board_field = rest.substr(0, 3);
  rest.erase(0, std::min<std::size_t>(rest.size(), 4));
  base::Status status = CheckField(line.number, "board", board_field, 1, kMaxAreas, board);
  if (!status.ok()) return status;
  status = CheckField(line.number, "AKA index", TakeField(rest), 1, kMaxAkas, aka);
  if (!status.ok()) return status;
  status = CheckField(line.number, "origin index", TakeField(rest), 0, kMaxOrigins, origin);
  if (!status.ok()) return status;

  std::size_t slot = index + 1;
  AreaRecord& area = configuration.AreaTable[slot];
  area.Board = board;
  area.AkaIndex = aka;
  area.OriginIndex = origin;
  area.Name = rest;
  configuration.AreaCount = static_cast<uint16_t>(slot);
  return base::Status::Ok();
}

base::Status ReadAll(LineSource& source, Configuration& configuration,
                     const OpenBaseHook& open_base) {
  AppConfig& config = configuration.Config;
  base::Status status = ReadValue(source, config.UserName);
  if (!status.ok()) return status;
  status = ReadList(source, kMaxAkas, "AKA list", [&](std::size_t i, const Line& line) {
    config.Akas[i] = line.text;
    return base::Status::Ok();
  });
  if (!status.ok()) return status;

  status = ReadValue(source, config.MsgBaseDir);
  if (!status.ok()) return status;
  config.MsgBaseDir = RemoveTrailingSeparator(config.MsgBaseDir);
  if (open_base) open_base(config.MsgBaseDir.str());

  for (Text70* value : {&config.EditorProgram, &config.ToolsDir, &config.TossCommand,
                        &config.ScanCommand, &config.PackCommand, &config.LinkCommand}) {
    status = ReadValue(source, *value);
    if (!status.ok()) return status;
  }
  config.ToolsDir = RemoveTrailingSeparator(config.ToolsDir);

  status = ReadList(source, kMaxOrigins, "origin list", [&](std::size_t i, const Line& line) {
    configuration.OriginLines[i + 1] = line.text.substr(0, kOriginCapacity);
    return base::Status::Ok();
  });
  if (!status.ok()) return status;
  status = ReadList(source, kMaxAreas, "area list", [&](std::size_t i, const Line& line) {
    return ReadArea(configuration, i, line);
  });
  if (!status.ok()) return status;
  status = ReadList(source, kMaxIgnores, "ignore-from list", [&](std::size_t i, const Line& line) {
    config.IgnoreFrom[i] = UpperCase(line.text);
    return base::Status::Ok();
  });
  if (!status.ok()) return status;
  status =
      ReadList(source, kMaxIgnores, "ignore-subject list", [&](std::size_t i, const Line& line) {
        config.IgnoreSubject[i] = UpperCase(line.text);
        return base::Status::Ok();
      });
  if (!status.ok()) return status;

  status = ReadValue(source, config.NetmailDir);
  if (!status.ok()) return status;
  config.NetmailDir = RemoveTrailingSeparator(config.NetmailDir);

  status = ReadTextList(source, "header list", config.HeaderLines, config.HeaderLineCount);
  if (!status.ok()) return status;
  status = ReadTextList(source, "reply list", config.ReplyLines, config.ReplyCount);
  if (!status.ok()) return status;
  status = ReadTextList(source, "footer list", config.FooterLines, config.FooterCount);
  if (!status.ok()) return status;

  for (bool* option : {&config.QuoteInitials, &config.QuoteControlLines, &config.AreaStatistics}) {
    status = ReadOption(source, *option);
    if (!status.ok()) return status;
  }
  // The reserved line: it must be there, its text is not used. Nothing after
  // it is read.
  if (!source.Next()) return EndOfFile();
  config.ShowHidden = false;
  return base::Status::Ok();
}

}  // namespace

std::string RemoveTrailingSeparator(std::string_view directory) {
  if (directory.size() > 1 && (directory.back() == '\\' || directory.back() == '/')) {
    directory.remove_suffix(1);
  }
  return std::string(directory);
}

base::Status ParseConfiguration(std::string_view contents, Configuration& configuration,
                                const OpenBaseHook& open_base) {
  configuration = Configuration{};
  LineSource source(contents);
  return ReadAll(source, configuration, open_base);
}

base::Status LoadConfiguration(std::string_view directory, Configuration& configuration,
                               const OpenBaseHook& open_base) {
  std::string path = os::FindFile(directory, kConfigFileName);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return base::Status::Error(kConfigNotFound, std::string(1, ftn::kCentre) + kNotFoundText);
  }
  std::string contents;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return base::Status::Error(kConfigNotFound, std::string(1, ftn::kCentre) + kNotFoundText);
  }
  return ParseConfiguration(contents, configuration, open_base);
}

}  // namespace config
