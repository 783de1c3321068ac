/*
 * Implements the zoltbase commands on top of the Hudson base classes. RunBaseTool picks the
 * command; for post it reads the whole file, has ParseMessages turn it into MessageSpec values,
 * and passes them to PostMessages, which appends them one by one. The base reports stream errors
 * through a Reporter instead of return values, so PostMessages and ListBase give it a
 * StreamReporter and read its error count to decide whether they succeeded.
 */
#include "tools/base_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "ftn/common/reporter.h"
#include "ftn/hudson/base_creation.h"
#include "ftn/hudson/base_records.h"
#include "ftn/hudson/message_base.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"
#include "platform/os/locale.h"
#include "tools/base_check.h"

namespace tools {

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be private to this source. The ranges and names listed here have to
// match ApplyHeaderLine.
const char* const kUsage =
    "Usage: zoltbase create DIR        make an empty Hudson message base in DIR\n"
    "       zoltbase post DIR FILE     append the messages described in FILE\n"
    "       zoltbase list DIR          one line per header: number, board, attr,\n"
    "                                  from | to | subject\n"
    "       zoltbase check DIR         check that the five files agree\n"
    "\n"
    "FILE holds messages separated by lines of \"%%\". Each message is header lines\n"
    "\"Key: value\", a blank line, then the body. Keys (case does not matter):\n"
    "  Board (1..200, required), From, To (default All), Subject,\n"
    "  Date (mm-dd-yy), Time (hh:mm)  (default: now),\n"
    "  Attr (deleted private received read unmoved local, or 0xNN),\n"
    "  NetAttr (kill-sent sent, or 0xNN), Prev, Next (reply link numbers),\n"
    "  ReplyTo (number: sets Prev and links that message's Next to this one),\n"
    "  Orig, Dest (zone:net/node).\n"
    "In the body, \"^A\" at the start of a line stands for the byte 01h.\n"
    "Lines starting with # before the first header line are comments.\n";

namespace {

// Shows the base's stream error boxes as lines on stderr and counts them.
class StreamReporter : public ftn::Reporter {
 public:
  // Keeps a reference, so the stream must outlive the reporter.
  explicit StreamReporter(std::ostream& err) : err_(err) {}
  uint16_t Show(ftn::BoxKind, std::string_view text, ftn::BoxButtons) override {
    std::string line;
    for (char c : text) {
      // Centring marks are dropped and carriage returns become spaces, so a box of several lines
      // comes out as a single line.
      if (c == ftn::kCentre) continue;
      line += c == '\r' ? ' ' : c;
    }
    err_ << "zoltbase: " << base::Printable(line) << "\n";
    ++errors_;
    return 10;  // cmOK
  }
  int errors() const { return errors_; }

 private:
  std::ostream& err_;
  int errors_ = 0;
};

// Returns an empty string for blank input. The casts are needed because isspace is undefined for
// negative char values, which bytes above 7Fh can be.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Takes decimal or 0x numbers with blanks around them and requires the whole text to be used:
// "0x1F" gives 31, "12a" gives nothing. Base 10 is set explicitly, so "010" is ten and not octal.
std::optional<long> ParseNumber(std::string_view text, long low, long high) {
  std::string s = Trim(text);
  if (s.empty()) return std::nullopt;
  int base = 10;
  // A bare "0x" has no digits to strip down to; it stays decimal and fails at the x.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s = s.substr(2);
  }
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  long value = std::strtol(s.c_str(), &end, base);
  if (errno != 0 || end == s.c_str() || *end != '\0' || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// The name must be in lower case, because ParseFlags compares it with a lowered word.
struct Flag {
  const char* name;
  uint8_t bit;
};

// Combines words separated by blanks, tabs or commas with OR, so "private, 0x80" gives the private
// bit plus 80h. Empty text gives 0, and one unknown word rejects the whole value.
std::optional<uint8_t> ParseFlags(std::string_view text, std::initializer_list<Flag> flags) {
  uint8_t value = 0;
  std::string word;
  // The added space ends the last word, so the loop needs no separate step after it.
  std::string s = std::string(text) + " ";
  for (char c : s) {
    if (c != ' ' && c != ',' && c != '\t') {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    std::string lower = Lower(word);
    bool known = false;
    for (const Flag& f : flags) {
      if (lower == f.name) {
        value |= f.bit;
        known = true;
      }
    }
    if (!known) {
      std::optional<long> number = ParseNumber(word, 0, 255);
      // Numbers count only in the 0x form; a plain "12" is refused as an unknown flag.
      if (!number || lower.rfind("0x", 0) != 0) return std::nullopt;
      value |= static_cast<uint8_t>(*number);
    }
    word.clear();
  }
  return value;
}

// zone:net/node
bool ParseAddress(std::string_view text, uint8_t* zone, uint16_t* net, uint16_t* node) {
  std::string s = Trim(text);
  std::size_t colon = s.find(':');
  std::size_t slash = s.find('/');
  if (colon == std::string::npos || slash == std::string::npos || slash < colon) return false;
  auto z = ParseNumber(s.substr(0, colon), 0, 255);
  auto n = ParseNumber(s.substr(colon + 1, slash - colon - 1), 0, 65535);
  auto d = ParseNumber(s.substr(slash + 1), 0, 65535);
  // The outputs are written only once all three parts are valid, so a failed call leaves them as
  // they were. "2:280/1" gives 2, 280 and 1; "2:280/1.7" fails, as ".7" is left over after the
  // node.
  if (!z || !n || !d) return false;
  *zone = static_cast<uint8_t>(*z);
  *net = static_cast<uint16_t>(*n);
  *node = static_cast<uint16_t>(*d);
  return true;
}

// A 9 in the pattern stands for any digit and other characters for themselves. Only the shape is
// tested, not whether the date or time exists.
bool MatchesPattern(std::string_view s, std::string_view pattern) {
  if (s.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != pattern[i]) {
      return false;
    }
  }
  return true;
}

base::Status LineError(int line, const std::string& what) {
  return base::Status::Error(-1, "line " + std::to_string(line) + ": " + what);
}

// Applies one "Key: value" line to `m`.
base::Status ApplyHeaderLine(MessageSpec& m, int line, std::string_view text) {
  // Splits at the first colon only, so values such as "12:30" or "2:280/1" keep theirs.
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return LineError(line, "expected \"Key: value\"");
  std::string key = Lower(Trim(text.substr(0, colon)));
  std::string value = Trim(text.substr(colon + 1));
  // Parses `value` into a field of any integer type. The cast does not check anything, so the
  // range passed in must fit the field.
  auto number = [&](long low, long high, auto* target) -> base::Status {
    std::optional<long> n = ParseNumber(value, low, high);
    if (!n)
      return LineError(
          line, key + ": not a number in " + std::to_string(low) + ".." + std::to_string(high));
    *target = static_cast<std::remove_pointer_t<decltype(target)>>(*n);
    return base::Status::Ok();
  };
  // Zero is refused here because Finish takes a Board of 0 to mean that the line was missing.
  if (key == "board") return number(1, 200, &m.Board);
  if (key == "from")
    m.From = value;
  else if (key == "to")
    m.To = value;
  else if (key == "subject")
    m.Subject = value;
  else if (key == "date") {
    if (!MatchesPattern(value, "99-99-99")) return LineError(line, "date: expected mm-dd-yy");
    m.Date = value;
  } else if (key == "time") {
    if (!MatchesPattern(value, "99:99")) return LineError(line, "time: expected hh:mm");
    m.Time = value;
  } else if (key == "attr") {
    // "received" and "read" are two names for the same bit.
    auto flags = ParseFlags(value, {{"deleted", hudson::kAttrDeleted},
                                    {"private", hudson::kAttrPrivate},
                                    {"received", hudson::kAttrReceived},
                                    {"read", hudson::kAttrReceived},
                                    {"unmoved", hudson::kAttrUnmoved},
                                    {"local", hudson::kAttrLocal}});
    if (!flags) return LineError(line, "attr: unknown flag in \"" + value + "\"");
    m.MsgAttr = *flags;
  } else if (key == "netattr") {
    auto flags = ParseFlags(value, {{"kill-sent", hudson::kNetKillSent},
                                    {"killsent", hudson::kNetKillSent},
                                    {"sent", hudson::kNetSent}});
    if (!flags) return LineError(line, "netattr: unknown flag in \"" + value + "\"");
    m.NetAttr = *flags;
  } else if (key == "prev") {
    return number(0, 65535, &m.PrevReply);
  } else if (key == "next") {
    return number(0, 65535, &m.NextReply);
  } else if (key == "replyto") {
    // Zero is left out because it means "no reply" in Finish and PostMessages.
    return number(1, 32767, &m.ReplyTo);
  } else if (key == "orig") {
    if (!ParseAddress(value, &m.OrigZone, &m.OrigNet, &m.OrigNode)) {
      return LineError(line, "orig: expected zone:net/node");
    }
  } else if (key == "dest") {
    if (!ParseAddress(value, &m.DestZone, &m.DestNet, &m.DestNode)) {
      return LineError(line, "dest: expected zone:net/node");
    }
  } else {
    return LineError(line, "unknown key \"" + key + "\"");
  }
  return base::Status::Ok();
}

// Completes a message at its separator or at the end of the text and moves it into `messages`. `m`
// is moved from afterwards, so the caller must assign a new MessageSpec before using it again.
base::Status Finish(MessageSpec& m, std::vector<std::string>& body,
                    std::vector<MessageSpec>& messages) {
  if (m.Board == 0) return LineError(m.line, "message without a Board line");
  while (!body.empty() && body.back().empty()) body.pop_back();
  // Blank lines at the end of the body, such as one before "%%", are gone by now; those in between
  // are kept.
  for (std::string& line : body) {
    // Replaces the two characters by one byte, and only at the start of a line: "^AX" becomes 01h
    // and X, while "a^AX" stays.
    if (line.rfind("^A", 0) == 0) line.replace(0, 2, 1, '\x01');
    m.Body += line + "\r\n";
  }
  // A Prev given in the file wins over the one implied by ReplyTo.
  if (m.ReplyTo != 0 && m.PrevReply == 0) m.PrevReply = m.ReplyTo;
  messages.push_back(std::move(m));
  return base::Status::Ok();
}

std::string Now(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Room for the 8 characters of a date and the NUL. If a longer format did not fit, strftime
  // would leave the contents unspecified.
  char buffer[16];
  std::strftime(buffer, sizeof buffer, format, &local);
  return buffer;
}

// On success the caller owns the file and has to unlink it; on a write or close error it is
// already removed.
base::Status WriteTempFile(const std::string& text, std::string* path) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zoltbase-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0)
    return base::Status::Error(errno, std::string("temporary file: ") + std::strerror(errno));
  *path = name.data();
  std::size_t done = 0;
  // write may take just part of the data, so the loop goes on from what was stored.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      // errno is saved before close and unlink can overwrite it. A write of 0 bytes sets no errno,
      // so it is reported as a full disk.
      int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path->c_str());
      return base::Status::Error(error, std::string("temporary file: ") + std::strerror(error));
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(path->c_str());
    return base::Status::Error(error, std::string("temporary file: ") + std::strerror(error));
  }
  return base::Status::Ok();
}

}  // namespace

// Walks the text line by line through three states: before a message, in its header lines, in its
// body. The first error ends the parse, and none of the messages read so far are returned.
base::Result<std::vector<MessageSpec>> ParseMessages(std::string_view text) {
  std::vector<MessageSpec> messages;
  MessageSpec current;
  std::vector<std::string> body;
  enum { kBefore, kHeader, kBody } where = kBefore;
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    // On a last line without a newline this goes one past the end, which ends the loop.
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    // Matches in every state, so a body cannot contain a line that is exactly "%%".
    if (line == "%%") {
      // Nothing has been started in kBefore, so doubled separators or one at the end of the file
      // add no empty message.
      if (where != kBefore) {
        base::Status s = Finish(current, body, messages);
        if (!s.ok()) return s;
      }
      current = MessageSpec{};
      body.clear();
      where = kBefore;
      continue;
    }
    switch (where) {
      case kBefore:
        // The blank test comes first, so line[0] exists when it is read. Once a header line has
        // been seen, a # line is no longer a comment.
        if (Trim(line).empty() || line[0] == '#') break;
        current.line = line_number;
        where = kHeader;
        // The line that starts a message is already its first header line and must be applied too.
        [[fallthrough]];
      case kHeader:
        if (Trim(line).empty()) {
          where = kBody;
          break;
        }
        if (base::Status s = ApplyHeaderLine(current, line_number, line); !s.ok()) return s;
        break;
      case kBody:
        body.push_back(line);
        break;
    }
  }
  // The last message needs no closing "%%".
  if (where != kBefore) {
    base::Status s = Finish(current, body, messages);
    if (!s.ok()) return s;
  }
  return messages;
}

base::Status PostMessages(std::string_view dir, const std::vector<MessageSpec>& messages,
                          std::ostream& out, std::ostream& err) {
  StreamReporter reporter(err);
  hudson::MessageBase base(reporter);
  base.Open(dir);
  for (const MessageSpec& m : messages) {
    hudson::MessageHeader h;
    // Asked anew for each message, so the numbers follow on from the one just stored.
    h.MsgNum = static_cast<uint16_t>(base.HighestNumber() + 1);
    h.Board = m.Board;
    h.WhoFrom.Set(m.From);
    h.WhoTo.Set(m.To);
    h.Subject.Set(m.Subject);
    h.PostDate.Set(m.Date.empty() ? Now("%m-%d-%y") : m.Date);
    h.PostTime.Set(m.Time.empty() ? Now("%H:%M") : m.Time);
    h.MsgAttr = m.MsgAttr;
    h.NetAttr = m.NetAttr;
    h.PrevReply = m.PrevReply;
    h.NextReply = m.NextReply;
    h.OrigZone = m.OrigZone;
    h.OrigNet = m.OrigNet;
    h.OrigNode = m.OrigNode;
    h.DestZone = m.DestZone;
    h.DestNet = m.DestNet;
    h.DestNode = m.DestNode;

    std::string body_file;
    // AppendMessage takes the body as a file path, so the text goes through a temporary file that
    // is unlinked whether or not the append worked.
    if (base::Status s = WriteTempFile(m.Body, &body_file); !s.ok()) return s;
    // AppendMessage undoes a message it could not write whole; a failed
    // write of a reply link ends the run as well, with that message stored.
    base::Status status = base.AppendMessage(h, body_file, "");
    ::unlink(body_file.c_str());
    // Messages posted before this one stay in the base; the error names the line where the failed
    // one starts.
    if (!status.ok()) {
      return base::Status::Error(
          status.code(), "message of line " + std::to_string(m.line) + ": " + status.message());
    }
    // The link back is set after the append, so the answered message never points to one that was
    // not stored.
    if (m.ReplyTo != 0) {
      int32_t record = base.FindMessage(m.ReplyTo);
      if (record < 0) {
        // A missing original is only a warning: the new message stays and the run goes on.
        err << "zoltbase: message " << h.MsgNum << " answers " << m.ReplyTo
            << ", which is not in the base; only its own link is set\n";
      } else if (std::optional<hudson::MessageHeader> answered =
                     base.TryReadHeader(static_cast<uint16_t>(record))) {
        answered->NextReply = h.MsgNum;
        // WriteHeader's result is visible only through the reporter, so a count that has grown
        // means the link was not written.
        const int errors_before = reporter.errors();
        base.WriteHeader(static_cast<uint16_t>(record), *answered);
        if (reporter.errors() != errors_before) {
          // The message itself is stored, so it is still announced before the run ends with an
          // error.
          out << "Posted message " << h.MsgNum << " on board " << int(h.Board) << "\n";
          return base::Status::Error(EIO, "message " + std::to_string(h.MsgNum) +
                                              ": the link from message " +
                                              std::to_string(m.ReplyTo) + " was not written");
        }
      }
    }
    out << "Posted message " << h.MsgNum << " on board " << int(h.Board) << "\n";
  }
  // Closing comes before the count is read, so errors shown while closing also make the call fail.
  base.Close();
  if (reporter.errors() > 0) return base::Status::Error(EIO, "stream errors on the base");
  return base::Status::Ok();
}

base::Status ListBase(std::string_view dir, std::ostream& out, std::ostream& err) {
  StreamReporter reporter(err);
  hudson::MessageBase base(reporter);
  base.Open(dir);
  // Looked up once, as it decides how the CP437 names and subjects of all the lines are converted.
  const bool utf8 = os::LocaleIsUtf8();
  uint16_t count = base.HeaderCount();
  for (uint16_t r = 0; r < count; ++r) {
    hudson::MessageHeader h = base.ReadHeader(r);
    // The widest result is 5 + 3 + 2 characters and three blanks, 13 in all. Number 3 on board 2
    // with attribute 01h gives "    3   2 01 ".
    char lead[32];
    std::snprintf(lead, sizeof lead, "%5u %3u %02X ", unsigned(h.MsgNum), unsigned(h.Board),
                  unsigned(h.MsgAttr));
    out << lead << base::PrintableCp437(h.WhoFrom.view(), utf8) << " | "
        << base::PrintableCp437(h.WhoTo.view(), utf8) << " | "
        << base::PrintableCp437(h.Subject.view(), utf8) << "\n";
  }
  base.Close();
  if (reporter.errors() > 0) return base::Status::Error(EIO, "stream errors on the base");
  return base::Status::Ok();
}

// A command runs only with its exact number of arguments; anything else falls through to the usage
// text and code 2.
int RunBaseTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto fail = [&](const base::Status& s) {
    err << "zoltbase: " << base::Printable(s.message()) << "\n";
    return 1;
  };
  if (args.size() == 2 && args[0] == "create") {
    base::Status s = hudson::CreateBase(args[1]);
    return s.ok() ? 0 : fail(s);
  }
  if (args.size() == 2 && args[0] == "list") {
    base::Status s = ListBase(args[1], out, err);
    return s.ok() ? 0 : fail(s);
  }
  if (args.size() == 2 && args[0] == "check") {
    std::vector<std::string> problems = CheckBase(args[1]);
    // Problems go to err and the success line to out, so out stays empty when the check fails.
    for (const std::string& p : problems) err << "zoltbase: " << base::Printable(p) << "\n";
    if (!problems.empty()) return 1;
    out << "The base is consistent.\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "post") {
    std::ifstream in(args[2], std::ios::binary);
    if (!in) return fail(base::Status::Error(errno, "cannot read " + args[2]));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole file is parsed before the base is opened, so a mistake in its last message means
    // that nothing is posted.
    base::Result<std::vector<MessageSpec>> messages = ParseMessages(text);
    if (!messages.ok()) {
      return fail(base::Status::Error(-1, args[2] + ", " + messages.status().message()));
    }
    base::Status s = PostMessages(args[1], *messages, out, err);
    return s.ok() ? 0 : fail(s);
  }
  err << kUsage;
  return 2;
}

}  // namespace tools
