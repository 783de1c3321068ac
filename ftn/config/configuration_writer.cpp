/*
 * Turns a Configuration into the text of ZOLT.CTL, with a comment line ahead of the values it
 * explains. WriteConfiguration sends the values in the reader's order through one Writer, which
 * collects the text and keeps the first failure. The helpers below it return nothing: they report
 * a value that does not fit to the Writer and carry on, and the final Take yields either the
 * complete text or that failure.
 */
#include "ftn/config/configuration_writer.h"

#include <cstdio>
#include <string_view>

namespace config {
namespace {

// For the user name "#x" the message is: ZOLT.CTL cannot hold the user name "#x": a line that
// begins with # or ; is a comment.
base::Status Unwritable(std::string_view what, std::string_view value, std::string_view why) {
  return base::Status::Error(kConfigUnwritable, "ZOLT.CTL cannot hold " + std::string(what) +
                                                    " \"" + std::string(value) +
                                                    "\": " + std::string(why));
}

// Text may still be appended after a failure; that does no harm, because Take then returns the
// status and not the text.
class Writer {
 public:
  void Comment(std::string_view text) { Line("# " + std::string(text)); }

  // One value line. The reader skips a line that begins with "#" or ";" and
  // ends a line at CR, LF or ^Z, so such values cannot be written.
  void Value(std::string_view what, std::string_view value) {
    // Keeps the first failure; a later bad value must not replace it.
    if (!status_.ok()) return;
    // Only the first character matters, so a "#" further on is accepted.
    if (!value.empty() && (value[0] == '#' || value[0] == ';')) {
      status_ = Unwritable(what, value, "a line that begins with # or ; is a comment");
    } else if (value.find_first_of("\r\n\x1A") != std::string_view::npos) {
      status_ = Unwritable(what, value, "it holds a line break");
    } else if (value.size() > kMaxLineLength) {
      // 255 characters still pass; 256 do not.
      status_ = Unwritable(what, value, "it is longer than a line");
    }
    Line(value);
  }

  // A list entry: also never the "." that ends the list.
  void Entry(std::string_view what, std::string_view value) {
    if (status_.ok() && value == ".") {
      status_ = Unwritable(what, value, "a \".\" line ends the list");
    }
    // After a failure above, this returns at once and the dot is not written.
    Value(what, value);
  }

  void End() { Line("."); }
  void Fail(base::Status status) {
    if (status_.ok()) status_ = std::move(status);
  }

  // Moves the text out, so it is called once, at the end.
  base::Result<std::string> Take() {
    if (!status_.ok()) return status_;
    return std::move(text_);
  }

 private:
  void Line(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
  }

  std::string text_;
  base::Status status_ = base::Status::Ok();
};

// Drops only the empty entries at the end: "a", "", "b", "" counts 3. The gap is written as a
// blank line, so "b" keeps its position.
template <typename Array>
std::size_t UsedEntries(const Array& entries) {
  std::size_t used = entries.size();
  while (used > 0 && std::string_view(entries[used - 1]).empty()) --used;
  return used;
}

template <typename Array>
void WriteList(Writer& out, std::string_view intro, std::string_view what, const Array& entries,
               std::size_t first = 0) {
  out.Value(what, intro);
  for (std::size_t i = first; i < UsedEntries(entries); ++i) out.Entry(what, entries[i]);
  out.End();
}

// A message-text list: a lone "." when it is empty, so that the reader's
// introducing line is the whole list.
void WriteTextList(Writer& out, std::string_view intro, std::string_view what,
                   const std::array<Text80, kMaxTextListLines>& lines, uint8_t count) {
  // Goes by the count and not by the contents, so configured blank lines at the end are kept.
  if (count == 0) {
    out.End();
    return;
  }
  // Must come before the loop, which would otherwise read past the array.
  if (count > lines.size()) {
    out.Fail(Unwritable(what, std::to_string(count) + " lines",
                        "at most " + std::to_string(lines.size()) + " fit"));
    return;
  }
  out.Value(what, intro);
  for (std::size_t i = 0; i < count; ++i) out.Entry(what, lines[i]);
  out.End();
}

void WriteArea(Writer& out, const AreaRecord& area) {
  const std::string name = area.Name.str();
  if (area.Board < 1 || area.Board > kMaxAreas) {
    out.Fail(
        Unwritable("the area", name, "board " + std::to_string(area.Board) + " outside 1..200"));
    return;
  }
  if (area.AkaIndex < 1 || area.AkaIndex > kMaxAkas) {
    out.Fail(Unwritable("the area", name,
                        "AKA index " + std::to_string(area.AkaIndex) + " outside 1..10"));
    return;
  }
  // There is no lower check, because 0 is a valid origin index.
  if (area.OriginIndex > kMaxOrigins) {
    out.Fail(Unwritable("the area", name,
                        "origin index " + std::to_string(area.OriginIndex) + " outside 0..9"));
    return;
  }
  // The longest result, "200 10 9 ", takes 10 bytes with its terminator. Board 5, AKA 1 and origin
  // 0 give "  5 1 0 "; the width of 3 keeps the board in its three columns.
  char fields[16];
  std::snprintf(fields, sizeof fields, "%3u %u %u ", unsigned{area.Board}, unsigned{area.AkaIndex},
                unsigned{area.OriginIndex});
  out.Value("the area", fields + name);
}

}  // namespace

base::Result<std::string> WriteConfiguration(const Configuration& configuration) {
  const AppConfig& config = configuration.Config;
  Writer out;
  out.Comment("ZOLT.CTL: every line that is not a comment is a value, read in this order;");
  out.Comment("a list ends with a line holding a single \".\".");
  out.Comment("The user's name:");
  out.Value("the user name", config.UserName);
  out.Comment("The point's addresses (the first is the main one):");
  WriteList(out, "Addresses", "the address", config.Akas);
  out.Comment("The folder of the message base:");
  out.Value("the base folder", config.MsgBaseDir);
  out.Comment("The editor for new messages:");
  out.Value("the editor", config.EditorProgram);
  out.Comment("The folder in which the mail programs run:");
  out.Value("the tools folder", config.ToolsDir);
  out.Comment("The toss, scan, pack and link programs:");
  out.Value("the toss command", config.TossCommand);
  out.Value("the scan command", config.ScanCommand);
  out.Value("the pack command", config.PackCommand);
  out.Value("the link command", config.LinkCommand);
  out.Comment("Origin lines, numbered from 1:");
  WriteList(out, "Origins", "the origin line", configuration.OriginLines, 1);
  out.Comment("The areas: board, address number, origin number, tag and description.");
  out.Value("the area list", "Areas");
  if (configuration.AreaCount > kMaxAreas) {
    out.Fail(Unwritable("the area list", std::to_string(configuration.AreaCount) + " areas",
                        "at most 200 fit"));
  }
  // The second bound keeps the loop inside the table when AreaCount is too large and the failure
  // is already recorded.
  for (std::size_t slot = 1; slot <= configuration.AreaCount && slot <= kMaxAreas; ++slot) {
    WriteArea(out, configuration.AreaTable[slot]);
  }
  out.End();
  out.Comment("Senders to skip (shown as deleted):");
  WriteList(out, "Ignore from", "the sender to ignore", config.IgnoreFrom);
  out.Comment("Subjects to skip:");
  WriteList(out, "Ignore subject", "the subject to ignore", config.IgnoreSubject);
  out.Comment("The folder of the netmail messages:");
  out.Value("the netmail folder", config.NetmailDir);
  out.Comment("Lines at the top of a new message:");
  WriteTextList(out, "Header", "the header line", config.HeaderLines, config.HeaderLineCount);
  out.Comment("Lines at the top of a reply:");
  WriteTextList(out, "Reply", "the reply line", config.ReplyLines, config.ReplyCount);
  out.Comment("Lines at the end of every message:");
  WriteTextList(out, "Footer", "the footer line", config.FooterLines, config.FooterCount);
  out.Comment("Quote with initials, quote control lines, show area statistics:");
  // The order in the braces is the order in the file. ShowHidden has no line there and is not
  // written.
  for (bool option : {config.QuoteInitials, config.QuoteControlLines, config.AreaStatistics}) {
    out.Value("an option", option ? "Y" : "N");
  }
  out.Comment("Reserved:");
  // Without a value line here the reader would report the end of the file.
  out.Value("the reserved line", "0");
  return out.Take();
}

}  // namespace config
