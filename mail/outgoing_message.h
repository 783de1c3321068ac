#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ftn/address/address.h"
#include "ftn/hudson/message_header.h"
#include "ftn/msg/msg_file_header.h"
#include "ftn/outbound/boss_outbound.h"
#include "ftn/outbound/flow_names.h"
#include "ftn/packet/packed_message.h"
#include "platform/os/clock.h"

namespace mail {

// A posting of the base as the boss's tosser takes it for new echomail:
// from the area's AKA to the boss, dated from its header (`now` when that
// date does not read), the text "AREA:tag", the stored text (without NUL
// bytes, closed by a CR when it is not), a SEEN-BY line and a PATH line
// naming the boss: a point's net/node is its boss's.
ftn::PackedMessage EchomailForBoss(const hudson::MessageHeader& header,
                                   std::string_view stored_text, std::string_view tag,
                                   const ftn::Address& aka, const ftn::Address& boss,
                                   const os::LocalTime& now);

// The attribute bits a netmail keeps in a packet, those FTS-0001 marks as
// not zeroed before packeting; the others (Received, Sent, InTransit,
// Orphan, Kill/Sent, Local, Hold, FileRequest, FileUpdateReq) are zeroed.
inline constexpr uint16_t kPackedNetmailAttributes =
    netmail::kMsgPrivate | netmail::kMsgCrash | netmail::kMsgFileAttached | netmail::kMsgUnknown |
    netmail::kMsgReturnReceiptRequest | netmail::kMsgIsReturnReceipt | netmail::kMsgAuditRequest;

// A *.msg netmail as a packet carries it: the header's words, names, date
// and subject, its text as stored (INTL, FMPT, TOPT already in it). A file
// attach names its files without their folders, as the receiver finds
// them in its inbound.
ftn::PackedMessage NetmailForBoss(const netmail::MsgFileHeader& header, std::string_view text);

// The flow file flavour of a netmail: Crash before Hold before normal.
ftn::Flavour NetmailFlavour(uint16_t attribute);

// The files a file attach sends, from its subject (blank- or comma-
// separated), each made absolute against `folder`, and what the mailer
// does with them once sent: its FLAGS line's KFS deletes, TFS truncates.
std::vector<ftn::FileToSend> AttachedFiles(const netmail::MsgFileHeader& header,
                                           std::string_view text, std::string_view folder);

}  // namespace mail
