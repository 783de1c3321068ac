#include "nodelist-compiler/nodelist_parser.h"

#include <string>

#include "platform/base/text.h"
#include "platform/os/locale.h"

namespace nodelist {

namespace {

// The line after its first field and the comma behind it; nothing is left
// when there is no comma.
std::string_view RemoveField(std::string_view text) {
  std::size_t comma = text.find(',');
  return comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
}

// The text before the first comma; the whole text when it has none, so that
// a field at the end of a line is read like any other.
std::string_view Field(std::string_view text) { return text.substr(0, text.find(',')); }

}  // namespace

NodelistParser::NodelistParser(Console& console, Spinner& spinner)
    : console_(console), spinner_(spinner), upper_(BuildUpperCaseTable()) {}

void NodelistParser::Report(std::string_view text) {
  std::string message(text);
  message += std::to_string(line_number_);
  message += '\n';
  console_.Write(message);
}

uint16_t NodelistParser::Number(std::string_view field, std::string_view kind) {
  std::size_t at = field.find_first_not_of(' ');
  bool ok = at != std::string_view::npos;
  uint32_t value = 0;
  for (; ok && at < field.size(); ++at) {
    char c = field[at];
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    value = (value * 10 + static_cast<uint32_t>(c - '0')) & 0xFFFF;
  }
  if (!ok) {
    Report(std::string(kind) + " Error in line #");
    return 0;
  }
  return static_cast<uint16_t>(value);
}

bool NodelistParser::HasKeyword(std::string_view line, std::string_view keyword) const {
  if (line.size() < keyword.size()) return false;
  for (std::size_t k = 0; k < keyword.size(); ++k) {
    if (upper_[static_cast<uint8_t>(line[k])] != static_cast<uint8_t>(keyword[k])) return false;
  }
  return true;
}

void NodelistParser::Entry(std::string_view rest) {
  if (point_mode_) {
    point_ = Number(Field(rest), "[POINT]");
  } else {
    node_ = Number(Field(rest), "[NODE]");
    point_ = 0;
  }
}

void NodelistParser::Boss(std::string_view rest) {
  // zone:net/node; a missing ":" or "/" leaves that number empty.
  std::size_t colon = rest.find(':');
  zone_ = Number(colon == std::string_view::npos ? "" : rest.substr(0, colon), "[POINT/ZONE]");
  if (colon != std::string_view::npos) rest.remove_prefix(colon + 1);
  std::size_t slash = rest.find('/');
  net_ = Number(slash == std::string_view::npos ? "" : rest.substr(0, slash), "[POINT/NET]");
  if (slash != std::string_view::npos) rest.remove_prefix(slash + 1);
  // Point lists put more fields behind the address ("Boss,2:550/4077,Test").
  node_ = Number(Field(rest), "[POINT/NODE]");
  point_mode_ = true;
}

WorkRecord NodelistParser::Record(std::string_view rest) {
  for (int k = 0; k < 3; ++k) rest = RemoveField(rest);  // number, system name, location
  std::string_view sysop = Field(rest).substr(0, kSysopNameCapacity);
  if (sysop.empty()) Report("[HUH?] Zero-length sysopname in line #");

  std::array<char, kSysopNameCapacity> name;
  std::array<char, kSysopNameCapacity> key;
  for (std::size_t k = 0; k < sysop.size(); ++k) {
    char c = sysop[k] == '_' || sysop[k] == '.' ? ' ' : sysop[k];
    name[k] = c;
    key[k] = static_cast<char>(upper_[static_cast<uint8_t>(c)]);
  }
  WorkRecord record;
  record.entry = {zone_, net_, node_, point_, SysopName({name.data(), sysop.size()})};
  record.key = SysopName({key.data(), sysop.size()});
  return record;
}

std::optional<WorkRecord> NodelistParser::ParseLine(std::string_view line) {
  ++line_number_;
  if (line.empty() || line[0] == ';') return std::nullopt;
  spinner_.Step();
  std::string_view rest = RemoveField(line);

  if (line[0] == ',') {
    Entry(rest);
  } else if (HasKeyword(line, "ZONE")) {
    zone_ = Number(Field(rest), "[ZONE]");
    net_ = zone_;
    node_ = point_ = 0;
    point_mode_ = false;
  } else if (HasKeyword(line, "REGION")) {
    net_ = Number(Field(rest), "[REGION]");
    node_ = point_ = 0;
    point_mode_ = false;
  } else if (HasKeyword(line, "HOST")) {
    net_ = Number(Field(rest), "[HOST]");
    node_ = point_ = 0;
    point_mode_ = false;
  } else if (HasKeyword(line, "BOSS")) {
    Boss(rest);
    return std::nullopt;
  } else if (HasKeyword(line, "HUB")) {
    point_mode_ = false;
    Entry(rest);
  } else if (HasKeyword(line, "DOWN") || HasKeyword(line, "PVT") || HasKeyword(line, "HOLD")) {
    Entry(rest);
  } else if (HasKeyword(line, "POINT")) {
    point_ = Number(Field(rest), "[POINT]");
  } else {
    // The line is shown in the terminal's character set, its control bytes,
    // which would act on the screen, as "?".
    console_.Write("Huh? " + base::PrintableCp437(line, os::LocaleIsUtf8()) + "\n");
    return std::nullopt;
  }
  return Record(rest);
}

}  // namespace nodelist
