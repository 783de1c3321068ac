/*
 * Works out the reply links of one board from its messages alone and returns them in the same
 * order, without changing the input. Each message first gets at most one parent, by its reply id,
 * its stored link or its subject, in that order of trust. The parents then give every message its
 * link back, and the answers collected under each parent give the link forward.
 */
#include "mail/reply_links.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/base/text.h"

namespace mail {
namespace {

constexpr std::string_view kReplyPrefix = "RE: ";

// Earlier messages sort first; a message without a date goes by its
// number among those of the same (missing) date.
auto SortKey(const LinkMessage& m) {
  const ftn::MessageDate d = m.date.value_or(ftn::MessageDate{});
  return std::make_tuple(d.year, d.month, d.day, d.hour, d.minute, d.second, m.number);
}

}  // namespace

std::vector<ReplyLinks> ComputeReplyLinks(std::span<const LinkMessage> board) {
  const std::size_t n = board.size();
  std::unordered_map<uint16_t, std::size_t> by_number;
  std::unordered_map<std::string, std::size_t> by_msgid;
  // emplace keeps the first entry, so among equal numbers or MSGIDs the message that comes first
  // in the input is the one found.
  for (std::size_t i = 0; i < n; ++i) {
    by_number.emplace(board[i].number, i);
    if (!board[i].msgid.empty()) by_msgid.emplace(board[i].msgid, i);
  }
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return SortKey(board[a]) < SortKey(board[b]);
  });
  // rank is the inverse of order: order {2, 0, 1} gives rank {1, 2, 0}, so two messages can be
  // compared by date directly.
  std::vector<std::size_t> rank(n);
  for (std::size_t r = 0; r < n; ++r) rank[order[r]] = r;

  // Subject (upper case) -> the messages with it, in date order.
  std::map<std::string, std::vector<std::size_t>> by_subject;
  for (std::size_t i : order) by_subject[base::UpperAscii(board[i].subject)].push_back(i);

  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> parent(n, kNone);
  for (std::size_t i = 0; i < n; ++i) {
    const LinkMessage& m = board[i];
    if (!m.reply.empty()) {
      const auto found = by_msgid.find(m.reply);
      // A message that names itself is not its own parent; like an unknown id, that falls through
      // to the next way.
      if (found != by_msgid.end() && found->second != i) {
        parent[i] = found->second;
        continue;
      }
    }
    if (m.prev_reply != 0) {
      const auto found = by_number.find(m.prev_reply);
      if (found != by_number.end() && found->second != i) {
        parent[i] = found->second;
        continue;
      }
    }
    const std::string subject = base::UpperAscii(m.subject);
    if (!subject.starts_with(kReplyPrefix)) continue;
    // One prefix is taken off, so "Re: Re: Hello" looks for "RE: HELLO" and not for "HELLO".
    const auto found = by_subject.find(subject.substr(kReplyPrefix.size()));
    if (found == by_subject.end()) continue;
    // The candidates are in date order, so the last one before this message wins: for rank 4 and
    // candidates of rank 0, 2 and 5 the parent is the one of rank 2.
    for (std::size_t candidate : found->second) {
      if (rank[candidate] >= rank[i]) break;
      parent[i] = candidate;
    }
  }

  std::vector<ReplyLinks> links(n);
  std::vector<std::vector<std::size_t>> answers(n);
  // Going by date puts each list of answers in date order, so its front is the earliest answer.
  for (std::size_t i : order) {
    if (parent[i] == kNone) continue;
    links[i].prev_reply = board[parent[i]].number;
    answers[parent[i]].push_back(i);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (answers[i].empty()) continue;
    links[i].next_reply = board[answers[i].front()].number;
    for (std::size_t a : answers[i]) {
      // A stored forward link is kept while it still names an answer: with answers 3 and 7 a
      // stored 7 stays, but a stored 9 gives way to 3.
      if (board[a].number == board[i].next_reply) links[i].next_reply = board[i].next_reply;
    }
  }
  return links;
}

}  // namespace mail
