/*
 * Turns a Configuration into text in a fixed order by appending to a single string. Arrays are
 * printed at their full length, whatever the counts say, so a leftover value in an unused slot
 * shows up as a difference too.
 */
#pragma once

// For tests: every value of a Configuration as one "name=value" line each,
// so that two configurations compare as texts and a difference names its
// field.

#include <string>

#include "ftn/config/configuration.h"

namespace config::testing {

// The settings that AppConfig holds and the tables beside it end up in one text; both are only
// read.
inline std::string DumpConfiguration(const Configuration& c) {
  const AppConfig& a = c.Config;
  std::string out;
  auto put = [&out](const std::string& name, std::string_view value) {
    out += name + "=" + std::string(value) + "\n";
  };
  put("UserName", a.UserName);
  for (std::size_t i = 0; i < a.Akas.size(); ++i) put("Aka" + std::to_string(i), a.Akas[i]);
  put("MsgBaseDir", a.MsgBaseDir);
  put("EditorProgram", a.EditorProgram);
  put("ToolsDir", a.ToolsDir);
  put("TossCommand", a.TossCommand);
  put("ScanCommand", a.ScanCommand);
  put("PackCommand", a.PackCommand);
  put("LinkCommand", a.LinkCommand);
  for (std::size_t i = 0; i < c.OriginLines.size(); ++i) {
    put("Origin" + std::to_string(i), c.OriginLines[i]);
  }
  put("AreaCount", std::to_string(c.AreaCount));
  // Runs over slot 0 and the slots above AreaCount as well. The area "  5 1 0 LOCAL.CHAT Local
  // chat area" in slot 1 gives "Area1=5 1 0 LOCAL.CHAT Local chat area 0/0/0/0".
  for (std::size_t slot = 0; slot < c.AreaTable.size(); ++slot) {
    const AreaRecord& r = c.AreaTable[slot];
    put("Area" + std::to_string(slot),
        std::to_string(r.Board) + " " + std::to_string(r.AkaIndex) + " " +
            std::to_string(r.OriginIndex) + " " + r.Name.str() + " " + std::to_string(r.ReadCount) +
            "/" + std::to_string(r.UnreadCount) + "/" + std::to_string(r.DeletedCount) + "/" +
            std::to_string(r.ForMeCount));
  }
  // The bound comes from IgnoreFrom, so IgnoreSubject must be at least as long.
  for (std::size_t i = 0; i < a.IgnoreFrom.size(); ++i) {
    put("IgnoreFrom" + std::to_string(i), a.IgnoreFrom[i]);
    put("IgnoreSubject" + std::to_string(i), a.IgnoreSubject[i]);
  }
  put("NetmailDir", a.NetmailDir);
  // The counts are printed beside the lines because a configured blank line and an unused entry
  // look alike below.
  put("HeaderLineCount", std::to_string(a.HeaderLineCount));
  put("ReplyCount", std::to_string(a.ReplyCount));
  put("FooterCount", std::to_string(a.FooterCount));
  for (std::size_t i = 0; i < a.HeaderLines.size(); ++i) {
    put("Header" + std::to_string(i), a.HeaderLines[i]);
    put("Reply" + std::to_string(i), a.ReplyLines[i]);
    put("Footer" + std::to_string(i), a.FooterLines[i]);
  }
  put("QuoteInitials", a.QuoteInitials ? "Y" : "N");
  put("QuoteControlLines", a.QuoteControlLines ? "Y" : "N");
  put("AreaStatistics", a.AreaStatistics ? "Y" : "N");
  put("ShowHidden", a.ShowHidden ? "Y" : "N");
  return out;
}

}  // namespace config::testing
