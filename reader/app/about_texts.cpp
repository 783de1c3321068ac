/*
 * Keeps the About dialog's two texts as fixed tables of lines and hands them out one line at a
 * time by index. The tables take their sizes from the header's counts, so a table and its count
 * must change together: one line too many does not compile, one too few leaves an empty line at
 * the end. The views point at string literals and stay valid for the whole run.
 */
#include "reader/app/about_texts.h"

#include <array>

namespace reader {
namespace {

// "1.10" is written with the byte E1h after it, the way the version has
// always been shown.
constexpr std::array<std::string_view, kInfoLineCount> kInfo = {
    "",
    "              ZOLT",
    "          Version 1.10\xE1",
    "",
    "  Offline mail reader for the",
    "  point of a FidoNet-technology",
    "           network",
    "",
    "  Echomail in a Hudson base,",
    "  netmail as *.MSG files,",
    "  recipients from the nodelist.",
    "",
    "      Alt-I for the credits",
    "",
};

// The E1h escape must be followed by a character that is no hex digit, such as the space here,
// because a hex escape takes in every hex digit after it.
constexpr std::array<std::string_view, kCreditsLineCount> kCredits = {
    "",
    "            CREDITS",
    "",
    "  ZOLT 1.10\xE1 was written for",
    "  the points of FidoNet and of",
    "  every network that runs on",
    "  its technology.",
    "",
    "  Thanks go to:",
    "",
    "  The FidoNet community, whose",
    "  sysops and points keep the",
    "  mail moving, night after",
    "  night, for the love of it.",
    "",
    "  The FidoNet Technical",
    "  Standards Committee, for the",
    "  standards this program",
    "  follows:",
    "",
    "  FTS-0001  messages & packets",
    "  FTS-0004  echomail",
    "  FTS-0009  message IDs",
    "  FTS-5000  the nodelist",
    "  FTS-5002  point lists",
    "  FTS-4001  addressing",
    "",
    "  The authors of the tossers,",
    "  scanners, packers and linkers",
    "  that share the message base",
    "  with this reader.",
    "",
    "  Every net coordinator who",
    "  compiled a nodelist, and",
    "  every hub that carried one.",
    "",
    "  The beta testers of the",
    "  point community, for their",
    "  patience and bug reports.",
    "",
    "  And you, for reading your",
    "  mail with ZOLT.",
    "",
    "      Keep the mail moving!",
    "",
    "",
};

}  // namespace

// The index is signed, so a negative one is caught here too and gives an empty view instead of a
// read before the table.
std::string_view InfoLine(int index) {
  return index >= 0 && index < kInfoLineCount ? kInfo[index] : std::string_view();
}

std::string_view CreditsLine(int index) {
  return index >= 0 && index < kCreditsLineCount ? kCredits[index] : std::string_view();
}

}  // namespace reader
