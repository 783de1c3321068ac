/*
 * Fills the macros of one reply-template line by running a single insert-cut-delete helper over a
 * copy of it, once per macro in a fixed order. The line is cut to the work-line limit at the start
 * and after every insertion, so no step starts from an overlong line.
 */
#include "reader/compose/reply_template.h"

#include "reader/compose/work_line.h"

namespace compose {

std::string FirstNamePart(std::string_view name) {
  std::size_t blank = name.find(' ');
  return std::string(blank == std::string_view::npos ? name : name.substr(0, blank));
}

// Only the first blank splits: "Ann de Vries" gives "de Vries", and "Ann " gives an empty part.
std::string LastNamePart(std::string_view name) {
  std::size_t blank = name.find(' ');
  return std::string(blank == std::string_view::npos ? name : name.substr(blank + 1));
}

namespace {

void ReplaceFirst(std::string& line, std::string_view macro, std::string_view value) {
  std::size_t at = line.find(macro);
  if (at == std::string::npos) return;
  line.insert(at, value);
  CutToWorkLine(line);
  // Deleted where it is found now: the inserted value may itself hold it.
  std::size_t now = line.find(macro);
  if (now != std::string::npos) line.erase(now, macro.size());
}

}  // namespace

std::string ExpandTemplateLine(std::string_view line, std::string_view from, std::string_view to,
                               std::string_view date, std::string_view time) {
  std::string out(line);
  CutToWorkLine(out);
  // Order matters: a "%Date" brought in by `to` is itself filled by the next call.
  ReplaceFirst(out, "%To", to);
  ReplaceFirst(out, "%Date", date);
  ReplaceFirst(out, "%Time", time);
  ReplaceFirst(out, "%From", from);
  ReplaceFirst(out, "%FirstFrom", FirstNamePart(from));
  ReplaceFirst(out, "%LastFrom", LastNamePart(from));
  ReplaceFirst(out, "%FirstTo", FirstNamePart(to));
  ReplaceFirst(out, "%LastTo", LastNamePart(to));
  return out;
}

}  // namespace compose
