#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/msg/msg_file_header.h"
#include "platform/base/status.h"

namespace netmail {

inline constexpr const char* kMsgPattern = "*.msg";
inline constexpr uint16_t kHighestMsgNumber = 65535;
// 1.msg is the tossers' high-water mark and is never sent: new messages
// start at 2.
inline constexpr uint16_t kFirstFreeNumber = 2;
// Status code of a folder whose highest number is already 65535.
inline constexpr int kFolderFull = -65535;

// The number a file name counts as for the next free number: the decimal
// number before its extension; 0 when that is not a number or above 65535.
uint32_t NumberOfName(std::string_view file_name);

// The message number of a file the list can show and open: a name that is
// the plain decimal form of 1..65535 (no sign, no leading zero) and ".msg"
// in any letter case. Others ("readme.msg", "0012.msg", "70000.msg") name
// no message the list could find again by its number.
std::optional<uint16_t> ListedNumber(std::string_view file_name);

// A message file of the folder as the directory lists it.
struct ListedMessage {
  uint16_t number = 0;
  std::string name;
};

// The folder's messages (ListedNumber), in directory order, each number once
// even when it is there in two letter cases: then under the name MsgFilePath
// finds, the lower-case one or else the first listed. Keeping the name spares
// a search of the directory for each file whose name is not in lower case.
std::vector<ListedMessage> ListMessages(std::string_view folder);

// One above the highest number of the folder's *.msg names, whatever each
// entry is (a folder or a link takes its number too), never below
// kFirstFreeNumber. A folder whose highest number is 65535 has none left:
// the error says so (kFolderFull).
base::Result<uint16_t> NextFreeNumber(std::string_view folder);
std::string FolderFullText();

// The stored form of a work file's text: each line (ended by LF, a CR
// before it dropped; a last line without an end counts) cut to 255
// characters, with every byte below 20h other than 01h removed, then one CR.
// No LF and no NUL is ever stored.
std::string StoredLines(std::string_view work_text);

// Saves a new message in `folder`: the header, then the stored lines of
// `control_text` and then of `body_text` (StoredLines), as the file with the
// next free number, which is returned; a number found taken when the file is
// created makes it try the next one. The file is written whole under its new
// name and never left half written: a failure removes it. A file that cannot
// be created or written gives an error naming it.
base::Result<uint16_t> SaveNewMessage(std::string_view folder, const MsgFileHeader& header,
                                      std::string_view control_text, std::string_view body_text);

// The same with a text that is already in its stored form (a tossed
// message's, CR line ends and all): it is written after the header as it is.
// The file is flushed to the disk before this returns.
base::Result<uint16_t> SaveNewMessageText(std::string_view folder, const MsgFileHeader& header,
                                          std::string_view stored_text);

}  // namespace netmail
