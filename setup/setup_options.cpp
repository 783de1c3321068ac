/*
 * Turns the command line of zoltinst into a SetupOptions and then lays those options over a
 * PointSetup in memory. ParseSetupOptions judges what the arguments show by themselves and fails
 * with code 2; ApplySetupOptions needs the point as well and reports refused addresses or a full
 * area table with code 1. Settings that were not given stay unset or empty between the two, which
 * is how the second step knows what to keep. The list limits are enforced while parsing, and the
 * second step indexes fixed tables relying on that.
 */
#include "setup/setup_options.h"

#include "ftn/address/address.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"
#include "setup/areas_file.h"
#include "setup/point_check.h"

namespace setup {

// The limits are spelled out here and in several messages, while the code tests the config
// constants; a changed constant needs the texts changed too. The header's extern declaration gives
// this const pointer external linkage, so the header has to be included here.
const char* const kUsage =
    "Usage: zoltinst [FOLDER]\n"
    "       zoltinst --non-interactive [FOLDER] --name NAME --address AKA...\n"
    "                --boss ADDRESS --boss-host HOST[:PORT] --password PASSWORD\n"
    "                [--area TAG:BOARD[:AKA[:ORIGIN]]]... [--origin TEXT]...\n"
    "                [--editor COMMAND] [--areas-file FILE] [more settings below]\n"
    "Sets up a FidoNet point in FOLDER (default: the current folder): ZOLT.CTL,\n"
    "ZOLTMAIL.CFG and binkd.conf, the message base and the netmail, inbound and\n"
    "outbound folders. Without --non-interactive it asks in full-screen dialogs.\n"
    "On an existing point the options change what they name and keep the rest;\n"
    "a file that changes is kept as NAME.bak.\n"
    "\n"
    "  --name NAME          the user's name (35 characters)\n"
    "  --address AKA        an address of the point, up to 10 (the first is the main one)\n"
    "  --boss ADDRESS       the node that sends and takes the point's mail\n"
    "  --boss-host HOST     where binkd reaches it (port 24554 when not given)\n"
    "  --password TEXT      the session and packet password (8 characters)\n"
    "  --area TAG:BOARD[:AKA[:ORIGIN]]  an echo area on a board 1..200 (AKA and\n"
    "                       origin 1 when left out); a known tag is changed\n"
    "  --origin TEXT        an origin line, up to 9\n"
    "  --editor COMMAND     the editor for new messages\n"
    "  --areas-file FILE    adds the areas of FILE (tag and description per line,\n"
    "                       or AREAS.BBS), each on the next free board\n"
    "  --header TEXT, --reply TEXT, --footer TEXT\n"
    "                       a line of a new message, a reply, every message (up to 3)\n"
    "  --ignore-from TEXT, --ignore-subject TEXT\n"
    "                       messages to show as deleted (up to 10 each)\n"
    "  --quote-initials yes|no, --quote-control-lines yes|no,\n"
    "  --area-statistics yes|no   the reader's three options\n"
    "  --base DIR, --netmail DIR, --inbound DIR, --outbound DIR\n"
    "                       the folders (default: msgbase, netmail, inbound and\n"
    "                       outbound in FOLDER)\n"
    "  --bad-board N        the board of an area that takes mail of unknown areas\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 when the point is written (or nothing changed, or the user\n"
    "left); 1 when the settings are refused (nothing is written then) or a file\n"
    "cannot be written; 2 for a wrong argument. See zoltinst(1).\n";

namespace {

// Code 2 is the exit status the usage text gives for a wrong argument.
base::Status Wrong(const std::string& text) { return base::Status::Error(2, text); }

// Gives the number only when it lies in low..high, both included: with 1..200, "200" is taken and
// "201" gives nullopt.
std::optional<unsigned> Number(const std::string& text, unsigned low, unsigned high) {
  bool ok = false;
  const long long value = base::ParseDecimal(text, &ok);
  // Empty text and a leading blank are refused here, whatever ParseDecimal makes of them. The
  // limits widen to long long in the comparison, so -1 counts as below 1 and does not wrap to a
  // large value.
  if (!ok || text.empty() || text[0] == ' ' || value < low || value > high) return std::nullopt;
  return static_cast<unsigned>(value);
}

// Keeps empty fields, so positions stay meaningful: "TAG:5::0" gives "TAG", "5", "" and "0". Text
// without a colon gives one part, so the result is never empty.
std::vector<std::string> SplitColons(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t colon = text.find(':', at);
    // For the last part colon is npos; the length is then larger than what is left, and substr
    // stops at the end of the text.
    parts.push_back(text.substr(at, colon - at));
    if (colon == std::string::npos) return parts;
    at = colon + 1;
  }
}

// Reads one --area value. "LOCAL.CHAT:5::0" gives board 5, AKA 1 with aka_given false, and origin
// 0. Tag and board are required, and messages repeat the whole value so the user can tell which
// --area is meant.
base::Result<AreaOption> ParseArea(const std::string& text) {
  const std::vector<std::string> parts = SplitColons(text);
  const std::string wrong = "--area " + text + ": ";
  if (parts.size() < 2 || parts.size() > 4 || parts[0].empty()) {
    return Wrong(wrong + "give TAG:BOARD[:AKA[:ORIGIN]]");
  }
  // An area's name holds the tag, a blank and the description, so a blank inside the tag would
  // blur where it ends.
  if (parts[0].find_first_of(" \t") != std::string::npos) {
    return Wrong(wrong + "a tag has no blanks");
  }
  AreaOption area;
  area.tag = parts[0];
  const auto board = Number(parts[1], 1, config::kMaxAreas);
  if (!board) return Wrong(wrong + "the board is not a number 1..200");
  area.board = static_cast<uint8_t>(*board);
  // An empty field is one left out: "TAG:5::0" keeps AKA 1.
  if (parts.size() > 2 && !parts[2].empty()) {
    const auto aka = Number(parts[2], 1, config::kMaxAkas);
    if (!aka) return Wrong(wrong + "the AKA is not a number 1..10");
    area.aka = static_cast<uint8_t>(*aka);
    // The field holds 1 by default, so only this flag tells a given 1 from an AKA left out; an
    // existing area keeps its own in the second case.
    area.aka_given = true;
  }
  if (parts.size() > 3 && !parts[3].empty()) {
    // Origin 0 is a valid choice, unlike board 0 or AKA 0, and the optional keeps it apart from an
    // origin left out.
    const auto origin = Number(parts[3], 0, config::kMaxOrigins);
    if (!origin) return Wrong(wrong + "the origin is not a number 0..9");
    area.origin = static_cast<uint8_t>(*origin);
  }
  return area;
}

// The options that give a list's entries, with the list's limit.
std::optional<std::pair<std::vector<std::string>*, std::size_t>> ListOption(
    SetupOptions& options, const std::string& arg) {
  // The pointer leads into the caller's options, so the caller appends through it. The limit is
  // only reported here; the caller has to test it before adding.
  if (arg == "--header") return std::make_pair(&options.header_lines, config::kMaxTextListLines);
  if (arg == "--reply") return std::make_pair(&options.reply_lines, config::kMaxTextListLines);
  if (arg == "--footer") return std::make_pair(&options.footer_lines, config::kMaxTextListLines);
  if (arg == "--ignore-from") return std::make_pair(&options.ignore_from, config::kMaxIgnores);
  if (arg == "--ignore-subject")
    return std::make_pair(&options.ignore_subject, config::kMaxIgnores);
  return std::nullopt;
}

// The outer optional tells whether the argument is one of these options at all; the pointer inside
// leads to the setting, which has its own unset state. That is why the caller dereferences twice
// to store a value.
std::optional<std::optional<bool>*> FlagOption(SetupOptions& options, const std::string& arg) {
  if (arg == "--quote-initials") return &options.quote_initials;
  if (arg == "--quote-control-lines") return &options.quote_control_lines;
  if (arg == "--area-statistics") return &options.area_statistics;
  return std::nullopt;
}

// Works like FlagOption. The folder is stored as typed, since a relative one can be completed only
// when the point folder is known.
std::optional<std::optional<std::string>*> FolderOption(SetupOptions& options,
                                                        const std::string& arg) {
  if (arg == "--base") return &options.base_folder;
  if (arg == "--netmail") return &options.netmail_folder;
  if (arg == "--inbound") return &options.inbound_folder;
  if (arg == "--outbound") return &options.outbound_folder;
  return std::nullopt;
}

template <typename Lines>
void ReplaceTextList(const std::vector<std::string>& given, Lines& lines, uint8_t& count) {
  // No lines given means keep the old ones, so a list cannot be emptied this way.
  if (given.empty()) return;
  // Clearing first matters when the new list is shorter: one new line over three old ones must not
  // leave the second and third behind. The loop below has no bounds check and relies on the limit
  // kept while parsing.
  for (auto& line : lines) line.Clear();
  for (std::size_t i = 0; i < given.size(); ++i) lines[i] = given[i];
  count = static_cast<uint8_t>(given.size());
}

// Ignore entries are kept upper-cased, the form the reader compares in.
template <typename Entries>
void ReplaceIgnoreList(const std::vector<std::string>& given, Entries& entries) {
  if (given.empty()) return;
  for (auto& entry : entries) entry.Clear();
  for (std::size_t i = 0; i < given.size(); ++i) entries[i] = config::UpperCase(given[i]);
}

// A folder option as an absolute path: a relative one is taken from the
// point folder.
std::string FolderPath(const std::string& point_folder, const std::string& given) {
  // With the point folder /home/p, "mail" becomes /home/p/mail, while /var/mail stays as it is.
  if (!given.empty() && given[0] == '/') return given;
  return os::JoinPath(point_folder, given);
}

}  // namespace

// Walks the arguments once and stops at the first wrong one. A single setting given twice keeps
// the last value, while list options and areas add up in the order given.
base::Result<SetupOptions> ParseSetupOptions(const std::vector<std::string>& args) {
  SetupOptions options;
  bool folder_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--non-interactive") {
      options.non_interactive = true;
      continue;
    }
    // Handled before the check for a value, because a folder stands alone and may be the last
    // argument.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      if (folder_given) return Wrong("more than one folder: '" + arg + "'");
      folder_given = true;
      options.folder = arg;
      continue;
    }
    // Every option that gets this far takes a value. The next argument is used as it is, even when
    // it begins with dashes.
    if (i + 1 == args.size()) return Wrong(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--name") {
      options.name = value;
    } else if (arg == "--address") {
      // ApplySetupOptions writes each address to the slot of the same index without a check, so
      // the limit has to hold here.
      if (options.addresses.size() == config::kMaxAkas) return Wrong("more than 10 addresses");
      options.addresses.push_back(value);
    } else if (arg == "--boss") {
      options.boss = value;
    } else if (arg == "--boss-host") {
      // The last colon separates the port. Without one, substr takes the whole value and boss_port
      // stays unset, so an existing point keeps its port.
      const std::size_t colon = value.rfind(':');
      options.boss_host = value.substr(0, colon);
      if (colon != std::string::npos) {
        const auto port = Number(value.substr(colon + 1), 1, 65535);
        if (!port) return Wrong("--boss-host " + value + ": the port is not a number 1..65535");
        options.boss_port = static_cast<uint16_t>(*port);
      }
      // Catches an empty value as well as one with only a port, such as ":24554".
      if (options.boss_host->empty()) return Wrong("--boss-host needs a host");
    } else if (arg == "--password") {
      options.password = value;
    } else if (arg == "--area") {
      base::Result<AreaOption> area = ParseArea(value);
      if (!area.ok()) return area.status();
      options.areas.push_back(*area);
    } else if (arg == "--origin") {
      if (options.origins.size() == config::kMaxOrigins) return Wrong("more than 9 origin lines");
      options.origins.push_back(value);
    } else if (arg == "--editor") {
      options.editor = value;
    } else if (arg == "--areas-file") {
      options.areas_file = value;
    } else if (const auto list = ListOption(options, arg)) {
      // Tested before adding: with a limit of 3, the fourth --header is refused.
      if (list->first->size() == list->second) {
        return Wrong(arg + " is given more than " + std::to_string(list->second) + " times");
      }
      list->first->push_back(value);
    } else if (const auto flag = FlagOption(options, arg)) {
      if (value != "yes" && value != "no") return Wrong(arg + " takes yes or no");
      **flag = value == "yes";
    } else if (arg == "--bad-board") {
      // Zero is allowed and stored, which switches the board off; leaving the option out keeps the
      // point's present one.
      const auto board = Number(value, 0, config::kMaxAreas);
      if (!board) return Wrong("--bad-board " + value + ": not a board 1..200 (0: none)");
      options.bad_board = static_cast<uint16_t>(*board);
    } else if (const auto folder = FolderOption(options, arg)) {
      **folder = value;
    } else {
      return Wrong("unknown option '" + arg + "'");
    }
  }
  // A new setting has to be added to this list, or it would be accepted without --non-interactive.
  // The optionals are tested for being given, not for their value, so "--quote-initials no" counts
  // too. The port needs no entry because it is set only together with the host.
  const bool settings =
      options.name || !options.addresses.empty() || options.boss || options.boss_host ||
      options.password || !options.areas.empty() || !options.origins.empty() || options.editor ||
      options.areas_file || !options.header_lines.empty() || !options.reply_lines.empty() ||
      !options.footer_lines.empty() || !options.ignore_from.empty() ||
      !options.ignore_subject.empty() || options.quote_initials || options.quote_control_lines ||
      options.area_statistics || options.base_folder || options.netmail_folder ||
      options.inbound_folder || options.outbound_folder || options.bad_board;
  // Tested after the loop, so --non-interactive may stand anywhere among the arguments.
  if (settings && !options.non_interactive) {
    return Wrong("the settings are given as options only with --non-interactive");
  }
  return options;
}

// Changes the point step by step and returns at the first refusal, leaving earlier changes in
// place; a caller must not write the point after an error.
base::Status ApplySetupOptions(const SetupOptions& options, const std::string& areas_file_text,
                               PointSetup& point) {
  config::Configuration& control = point.control;
  config::AppConfig& c = control.Config;
  if (options.name) c.UserName = *options.name;
  if (!options.addresses.empty()) {
    // All slots are emptied first, so a shorter list leaves no old address behind the new ones.
    for (auto& aka : c.Akas) aka.Clear();
    for (std::size_t i = 0; i < options.addresses.size(); ++i) {
      std::string why;
      // The flag is true for the point's own addresses and false for the boss. What is stored is
      // the address CheckAddress returns, not the text as typed.
      const auto address = CheckAddress(options.addresses[i], true, why);
      if (!address) return base::Status::Error(1, "--address " + why);
      c.Akas[i] = *address;
    }
  }
  if (options.boss) {
    std::string why;
    const auto boss = CheckAddress(*options.boss, false, why);
    if (!boss) return base::Status::Error(1, "--boss " + why);
    point.mail.boss = *boss;
  }
  if (options.boss_host) point.boss_host = *options.boss_host;
  if (options.boss_port) point.boss_port = *options.boss_port;
  if (options.password) point.mail.password = *options.password;
  if (options.editor) c.EditorProgram = *options.editor;
  if (!options.origins.empty()) {
    for (auto& line : control.OriginLines) line.clear();
    for (std::size_t i = 0; i < options.origins.size(); ++i) {
      // Origins are numbered from 1: the first --origin goes to entry 1, the one an area with
      // ORIGIN 1 uses. Text beyond the capacity of Text70 is cut off.
      control.OriginLines[i + 1] = options.origins[i].substr(0, config::Text70::kCapacity);
    }
  }
  for (const AreaOption& option : options.areas) {
    // Looks for the tag without regard to case, so "local.chat" finds LOCAL.CHAT. Areas are
    // numbered from 1, and with no match slot ends at AreaCount + 1. Options are applied in turn,
    // so a new tag given twice is added once and then changed.
    int slot = 1;
    while (slot <= control.AreaCount &&
           base::UpperAscii(AreaTag(control.AreaTable[slot])) != base::UpperAscii(option.tag)) {
      ++slot;
    }
    if (slot > control.AreaCount) {
      // Has to come before the new slot is written, which would otherwise lie past the last area.
      if (control.AreaCount == config::kMaxAreas) {
        return base::Status::Error(1,
                                   "--area " + option.tag + ": 200 areas are configured already");
      }
      // With three areas and no match, slot is 4, which is both the new area's place and the new
      // count.
      control.AreaCount = static_cast<uint16_t>(slot);
      control.AreaTable[slot] = config::AreaRecord{};
      control.AreaTable[slot].Name = option.tag;
      control.AreaTable[slot].AkaIndex = option.aka;
      control.AreaTable[slot].OriginIndex = option.origin.value_or(1);
    } else {
      // "--area LOCAL.CHAT:7" moves a known area to board 7 and leaves its AKA and origin alone.
      if (option.aka_given) control.AreaTable[slot].AkaIndex = option.aka;
      if (option.origin) control.AreaTable[slot].OriginIndex = *option.origin;
    }
    // Set for new and known areas alike, since a board is part of every --area.
    control.AreaTable[slot].Board = option.board;
  }
  // Runs after the --area options, so the tags and boards they took are already in the table when
  // the listed areas look for free boards.
  if (options.areas_file) AddListedAreas(control, ReadAreaListings(areas_file_text));
  ReplaceTextList(options.header_lines, c.HeaderLines, c.HeaderLineCount);
  ReplaceTextList(options.reply_lines, c.ReplyLines, c.ReplyCount);
  ReplaceTextList(options.footer_lines, c.FooterLines, c.FooterCount);
  ReplaceIgnoreList(options.ignore_from, c.IgnoreFrom);
  ReplaceIgnoreList(options.ignore_subject, c.IgnoreSubject);
  if (options.quote_initials) c.QuoteInitials = *options.quote_initials;
  if (options.quote_control_lines) c.QuoteControlLines = *options.quote_control_lines;
  if (options.area_statistics) c.AreaStatistics = *options.area_statistics;
  // The message base and netmail folders go through SetFolder, together with point.cut_folder;
  // inbound and outbound below are assigned directly.
  if (options.base_folder) {
    SetFolder(c.MsgBaseDir, FolderPath(point.folder, *options.base_folder), point.cut_folder);
  }
  if (options.netmail_folder) {
    SetFolder(c.NetmailDir, FolderPath(point.folder, *options.netmail_folder), point.cut_folder);
  }
  if (options.inbound_folder)
    point.mail.inbound = FolderPath(point.folder, *options.inbound_folder);
  if (options.outbound_folder) {
    point.mail.outbound = FolderPath(point.folder, *options.outbound_folder);
  }
  if (options.bad_board) point.mail.bad_board = *options.bad_board;
  // The point is checked as a whole only now, because settings depend on each other: the bad
  // board, for one, may belong to an area added by the same command line.
  return CheckPoint(point);
}

}  // namespace setup
