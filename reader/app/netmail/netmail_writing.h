#pragma once

#include <cstdint>
#include <string>

#include "ftn/charset/charset.h"
#include "ftn/msg/msg_file_header.h"

namespace reader {

class ReaderApp;

// The netmail writing commands. Each prepares the body work file and hands
// it to WriteNetmail.
//
// A new netmail (Ins in the netmail list): the header lines, three empty
// lines and the tail.
void NewNetmail(ReaderApp& app);
// A reply to the shown netmail `shown` (Alt-R in its viewer): the reply
// template and the quote of the viewer's lines, to its sender at the address
// of its MSGID.
void ReplyNetmail(ReaderApp& app, const netmail::MsgFileHeader& shown);
// A netmail reply to the shown echomail message (the Message menu's
// "Netmail Reply"); the open area's address becomes the one in use.
void ReplyByNetmail(ReaderApp& app);
// The return receipt for the shown netmail `shown`, stored without any
// dialog or editor. The viewer calls it when the message wants one
// (netmail::WantsReturnReceipt), which is where that is decided.
void SendReceipt(ReaderApp& app, const netmail::MsgFileHeader& shown);

// The writer (kind: netmail::kNetmail*): the "New netmail message" dialog
// (not for a receipt), the editor on the body (not for a receipt), then one
// *.msg file per recipient, the CC names first and the To name last, each
// with its address typed, suggested, or found in the nodelist; a file attach
// asks for the file. Every stored message is listed at once; a recipient
// whose address cannot be had is skipped, a cancelled dialog, editor or
// file dialog ends the writer. A text that cannot be stored (the folder
// refuses it, the editor failed, the input ended before an address or file
// was settled) is kept for the user, and the box names the recipients
// already stored. The dialog's subject and name are UTF-8 (a receipt's
// are stored as given); `original` is the set of the answered message, in
// which the body work file was prepared (compose::PreparedInUtf8).
void WriteNetmail(ReaderApp& app, uint8_t kind, std::string subject, std::string name,
                  std::string address, charset::Charset original = charset::Charset::kCp437);

}  // namespace reader
