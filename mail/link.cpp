/*
 * Works out the reply links one board at a time, so a message is only linked within its board. For
 * each board the headers and texts are gathered into LinkMessages, ComputeReplyLinks gets them all
 * at once, and the results are compared with the stored links. RunLink wraps this with opening,
 * closing and the log.
 */
#include "mail/link.h"

#include <vector>

#include "ftn/config/configuration.h"
#include "ftn/packet/control_lines.h"
#include "mail/log_reporter.h"
#include "mail/reply_links.h"
#include "mail/stored_message.h"

namespace mail {

LinkCounts LinkBase(hudson::MessageBase& base) {
  LinkCounts counts;
  for (int board = 1; board <= hudson::kBoardCount; ++board) {
    base.SetBoard(static_cast<uint8_t>(board));
    const std::vector<uint32_t> records = base.LiveRecordsOnBoard();
    if (records.empty()) continue;
    const std::vector<hudson::MessageHeader> headers = base.ReadHeaders(records);
    std::vector<LinkMessage> messages;
    messages.reserve(headers.size());
    for (const hudson::MessageHeader& h : headers) {
      const std::string text = StoredText(base, h);
      // The stored links go along as well: ComputeReplyLinks may keep one that is still right, and
      // they are what its result is compared with below.
      messages.push_back({.number = h.MsgNum,
                          .subject = h.Subject.str(),
                          .date = ftn::ParseHudsonDateTime(h.PostDate.view(), h.PostTime.view()),
                          .msgid = ftn::MsgId(text).value_or(""),
                          .reply = ftn::ControlLineValue(text, "REPLY").value_or(""),
                          .prev_reply = h.PrevReply,
                          .next_reply = h.NextReply});
    }
    counts.messages += messages.size();
    const std::vector<ReplyLinks> links = ComputeReplyLinks(messages);
    for (std::size_t i = 0; i < links.size(); ++i) {
      // `links`, `messages` and `records` run in parallel, so one index serves all three.
      if (links[i] == ReplyLinks{messages[i].prev_reply, messages[i].next_reply}) continue;
      const auto record = static_cast<uint16_t>(records[i]);
      // The header is read afresh so that only its two links change, and its number is compared in
      // case the record now holds another message.
      std::optional<hudson::MessageHeader> header = base.TryReadHeader(record);
      if (!header || header->MsgNum != messages[i].number) continue;
      header->PrevReply = links[i].prev_reply;
      header->NextReply = links[i].next_reply;
      base.WriteHeader(record, *header);
      ++counts.changed;
    }
  }
  return counts;
}

int RunLink(const MailJob& job) {
  LogReporter reporter(*job.log);
  hudson::MessageBase base(reporter);
  base.Open(config::RemoveTrailingSeparator(job.configuration.Config.MsgBaseDir.view()));
  if (!base.IsOpen() || base.ReadOnly()) {
    job.log->Line("the message base cannot be changed; no link was set");
    return 1;
  }
  const LinkCounts counts = LinkBase(base);
  base.Close();
  job.log->Line("" + std::to_string(counts.messages) + " messages, " +
                std::to_string(counts.changed) + " headers with new links");
  // This is asked after Close, so a problem reported while closing also makes the exit code 1.
  return reporter.shown() == 0 ? 0 : 1;
}

}  // namespace mail
