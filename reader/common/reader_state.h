#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ftn/charset/charset.h"
#include "reader/common/app_config.h"
#include "reader/common/commands.h"

namespace reader {

inline constexpr int kMaxEntries = 1000;     // EntryStates
inline constexpr int kRowTableSize = 1001;   // rows per view mode, indices 0..1000
inline constexpr int kMaxLines = 1000;       // lines of a shown message
inline constexpr int kMaxHiddenLines = 100;  // control-line store

struct EntryState {
  uint8_t State = esUnread;
  uint16_t MsgNum = 0;
  bool Changed = false;
  uint16_t HeaderRec = 0;
  friend bool operator==(const EntryState&, const EntryState&) = default;
};

// One view mode's rows: the row texts in use are 0..RowCount-1.
using RowTable = std::array<std::string, kRowTableSize>;

// Line kinds of a shown message.
inline constexpr uint8_t lkQuoted = 0;
inline constexpr uint8_t lkNormal = 1;
inline constexpr uint8_t lkHidden = 2;

// The process-wide state of the reader, owned by the application and handed
// by reference to the code that reads or writes it. Arrays indexed by view
// mode have slot 0 unused so that vmAreaList..vmNetmailMessage index them
// directly.
struct ReaderState {
  uint16_t ViewMode = vmAreaList;
  std::array<RowTable, kViewModeCount + 1> RowTables{};
  std::array<uint16_t, kViewModeCount + 1> RowCount{};
  std::array<uint16_t, kViewModeCount + 1> CurrentRow{};
  // The character set of the message a view mode's rows were made from. The
  // rows of a CP437 message (and of every list) are bytes of CP437, the
  // screen's code page, as stored; the rows of a message in any other set,
  // its header block included, are UTF-8 decoded from it (see
  // echo::RowsAreUtf8). Whoever reads the rows (drawing, search, quoting,
  // Message to file) asks this to know what a row's bytes are.
  std::array<charset::Charset, kViewModeCount + 1> RowCharset{};
  std::array<EntryState, kMaxEntries> EntryStates{};

  AppConfig Config;
  std::array<std::string, 10> OriginLines{};  // 0..9; the file fills 1..9
  uint8_t CurrentAka = 1;                     // 1..10
  // Slot k (1..RowCount[vmAreaList]) describes the k-th configured area;
  // the counters of board b live in slot b. Slot 0 is unused.
  std::array<AreaRecord, kMaxAreas + 1> AreaTable{};

  // Control lines of the shown message, without their leading 01h; slots in
  // use are those with `HiddenLineUsed` set.
  std::array<std::string, kMaxHiddenLines> HiddenLines{};
  std::array<bool, kMaxHiddenLines> HiddenLineUsed{};

  // The shown message (echomail or netmail viewer).
  std::array<uint8_t, kMaxLines> LineKind{};
  std::string MsgidValue;
  std::string ReplyAddress;

  uint8_t SortKey = kSortKeySubject;
  bool SearchActive = false;
  uint16_t SearchRow = 0;
  // The text search: its text (upper-cased), the row where the running scan
  // found it and the 1-based position of the match within that row.
  std::string SearchText;
  // The search text's characters when one of them has no CP437 byte (then
  // only the rows of a message in another set can hold it, and SearchText
  // has "?" for it); empty when SearchText says it all.
  std::u32string SearchCharacters;
  std::optional<uint16_t> SearchHit;
  uint16_t SearchPosition = 0;
  bool ShowHidden = false;
  bool MessagesPosted = false;
  // The last MSGID serial issued in this run; serials only go up.
  uint32_t LastMsgSerial = 0;

  RowTable& Rows(uint16_t mode) { return RowTables[mode]; }
  AreaRecord& CurrentArea() { return AreaTable[CurrentRow[vmAreaList] + 1]; }
};

}  // namespace reader
