/*
 * Translates a packed message into the header of the store it goes to, a Hudson base or a *.msg
 * folder. The tosser uses both functions twice: to store a message, and after a stopped toss to
 * tell whether the stored header is that message's. A change to how names or subjects are set
 * therefore affects resuming too.
 */
#include "mail/tossed_message.h"

#include "ftn/packet/packed_date.h"

namespace mail {

hudson::MessageHeader EchoHeader(const ftn::PackedMessage& message, uint8_t board) {
  hudson::MessageHeader header;
  header.WhoFrom.Set(message.from);
  header.WhoTo.Set(message.to);
  header.Subject.Set(message.subject);
  if (std::optional<ftn::MessageDate> date = ftn::ParsePackedDate(message.date_time)) {
    header.PostDate.Set(ftn::HudsonDate(*date));
    header.PostTime.Set(ftn::HudsonTime(*date));
  } else {
    header.PostDate.Set("00-00-00");
    header.PostTime.Set("00:00");
  }
  header.Board = board;
  header.OrigNet = message.orig_net;
  header.OrigNode = message.orig_node;
  header.DestNet = message.dest_net;
  header.DestNode = message.dest_node;
  // Only the private bit is carried over; the packed word's other bits are dropped.
  header.MsgAttr = (message.attribute & kPackedPrivate) != 0 ? hudson::kAttrPrivate : 0;
  return header;
}

netmail::MsgFileHeader NetmailHeader(const ftn::PackedMessage& message) {
  netmail::MsgFileHeader header;
  header.FromUserName = message.from;
  header.ToUserName = message.to;
  header.Subject = message.subject;
  header.DateTime = message.date_time;
  header.OrigNode = message.orig_node;
  header.DestNode = message.dest_node;
  header.OrigNet = message.orig_net;
  header.DestNet = message.dest_net;
  header.Cost = message.cost;
  // The complement is computed as int, hence the cast back to 16 bits.
  header.Attribute = static_cast<uint16_t>(message.attribute & ~netmail::kMsgLocal);
  return header;
}

}  // namespace mail
