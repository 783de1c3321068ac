/*
 * Fills the stored header for a message written here, turning the clock's time into the
 * fixed-width text fields.
 */
#include "reader/compose/posted_header.h"

#include "platform/base/text.h"

namespace compose {
namespace {

// Adding 100 and taking the remainder again keeps a negative value in range: -5 gives "95". A year
// loses its century, so 1994 gives "94" and 2005 gives "05".
std::string TwoDigits(int value) {
  return base::PadLeft(std::to_string(((value % 100) + 100) % 100), 2, '0');
}

}  // namespace

std::string StoredTime(const os::LocalTime& now) {
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
}

std::string StoredDate(const os::LocalTime& now) {
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + TwoDigits(now.year);
}

hudson::MessageHeader BuildPostedHeader(const PostedMessage& message, const os::LocalTime& now) {
  hudson::MessageHeader h;
  h.MsgNum = message.number;
  h.OrigZone = h.DestZone = message.from_address.Zone;
  h.OrigNet = h.DestNet = message.from_address.Net;
  h.OrigNode = h.DestNode = message.from_address.Node;
  h.MsgAttr = kPostedAttributes;
  h.Board = message.board;
  h.PostTime.Set(StoredTime(now));
  h.PostDate.Set(StoredDate(now));
  h.WhoTo.Set(message.to);
  h.WhoFrom.Set(message.from);
  h.Subject.Set(message.subject);
  return h;
}

}  // namespace compose
