/*
 * Builds the names and list lines used in an outbound folder by string work alone, touching no
 * file. Every name starts from FlowBaseName, so a node's flow files and its busy flag share the
 * same eight characters. FlowLine checks the path first and only then puts the mark in front.
 */
#include "ftn/outbound/flow_names.h"

namespace ftn {
namespace {

std::string Hex4(uint16_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(4, '0');
  // Fills from the last digit backwards, so small values keep their leading zeros: 467 is 0x1d3
  // and gives "01d3".
  for (int i = 3; i >= 0; --i, value = static_cast<uint16_t>(value >> 4)) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  }
  return text;
}

// Only the normal flavour differs between the two kinds of flow file, so the caller passes its
// letter: "o" or "f".
char FlavourLetter(Flavour flavour, char normal) {
  switch (flavour) {
    case Flavour::kCrash:
      return 'c';
    case Flavour::kHold:
      return 'h';
    case Flavour::kNormal:
      break;
  }
  return normal;
}

}  // namespace

std::string FlowBaseName(const Address& node) { return Hex4(node.net) + Hex4(node.node); }

std::string NetmailFlowName(const Address& node, Flavour flavour) {
  return FlowBaseName(node) + '.' + FlavourLetter(flavour, 'o') + "ut";
}

std::string ReferenceFlowName(const Address& node, Flavour flavour) {
  return FlowBaseName(node) + '.' + FlavourLetter(flavour, 'f') + "lo";
}

std::string BusyFlagName(const Address& node) { return FlowBaseName(node) + ".bsy"; }

base::Result<std::string> FlowLine(std::string_view path, AfterSending after) {
  if (path.find_first_of("\r\n") != std::string_view::npos) {
    return base::Status::Error(1, "a file to send has a line break in its name");
  }
  if (path.empty() || path.front() != '/') {
    return base::Status::Error(1, "a file to send needs its full path: " + std::string(path));
  }
  // Built in two steps: g++ 12 gives a false -Wrestrict on "#" + text at -O2.
  std::string line;
  // The path is known to start with "/" here, so a kept file can never be mistaken for a marked
  // one.
  switch (after) {
    case AfterSending::kTruncate:
      line = "#";
      break;
    case AfterSending::kDelete:
      line = "^";
      break;
    case AfterSending::kKeep:
      break;
  }
  line += path;
  return line;
}

}  // namespace ftn
