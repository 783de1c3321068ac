#pragma once

// Turns nodelist lines into work records. The parser carries the current
// address and the point mode from line to line and from one file to the next,
// and counts every line it is given (comments included) for its reports.
//
// Line kinds, by their first characters in upper case:
//   ","            an entry: the node (or, after a Boss line, the point)
//   Zone           zone z; the zone is also a net, so its entry is z:z/0
//   Region, Host   net n; the entry is z:n/0
//   Hub            a node that ends point mode
//   Pvt, Hold, Down  an entry in the current mode
//   Point          a point of the node last listed (or of the Boss)
//   Boss           zone:net/node of the points that follow; no entry
//   ";"            a comment; an empty line is skipped too
// Anything else is reported with "Huh? " and gives no entry.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ftn/nodelist/key_table.h"
#include "nodelist-compiler/console.h"
#include "nodelist-compiler/work_record.h"

namespace nodelist {

class NodelistParser {
 public:
  NodelistParser(Console& console, Spinner& spinner);

  // Handles the next line of the nodelist; the record it gives, if any.
  std::optional<WorkRecord> ParseLine(std::string_view line);

  uint32_t line_number() const { return line_number_; }

 private:
  // The decimal number of `field`, or 0 with "<kind> Error in line #".
  uint16_t Number(std::string_view field, std::string_view kind);
  void Entry(std::string_view rest);
  void Boss(std::string_view rest);
  WorkRecord Record(std::string_view rest);
  bool HasKeyword(std::string_view line, std::string_view keyword) const;
  void Report(std::string_view text);

  Console& console_;
  Spinner& spinner_;
  std::array<uint8_t, 256> upper_;
  uint16_t zone_ = 0;
  uint16_t net_ = 0;
  uint16_t node_ = 0;
  uint16_t point_ = 0;
  bool point_mode_ = false;
  uint32_t line_number_ = 0;
};

}  // namespace nodelist
