#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/status.h"

namespace mail {

// The extension of a packet's journal, beside the packet in the inbound.
inline constexpr const char* kJournalExtension = ".tossing";

// What the journal says about the last message the tosser began to store.
struct JournalStep {
  enum class Kind : char { kEcho = 'E', kNetmail = 'N', kNothing = 'S' };
  std::size_t index = 0;  // the message's place in the packet, from 0
  Kind kind = Kind::kNothing;
  // kEcho: the base's HighMsg before the message; the message is stored
  // when HighMsg has passed it. kNetmail: the next free number of the
  // netmail folder before it; the message is stored when that has moved on.
  uint32_t mark = 0;
  // kEcho: the sizes in bytes of MSGTXT.BBS, MSGHDR.BBS, MSGTOIDX.BBS and
  // MSGIDX.BBS before the message, so that the records of a message whose
  // writing was cut off (HighMsg not passed) can be cut away again.
  std::array<uint64_t, 4> sizes{};
  friend bool operator==(const JournalStep&, const JournalStep&) = default;
};

// A packet's toss journal: before each message is stored, one line names it
// and what in the base or the netmail folder shows that it was stored. A
// toss killed half-way leaves the journal; the next run reads its last line,
// looks at the base or the folder, and goes on with the first message that
// is not stored, so that none is stored twice and none is lost. The journal
// is removed once the packet is gone.
class TossJournal {
 public:
  explicit TossJournal(std::string path) : path_(std::move(path)) {}
  ~TossJournal();
  TossJournal(const TossJournal&) = delete;
  TossJournal& operator=(const TossJournal&) = delete;

  const std::string& path() const { return path_; }
  // The last whole line of an existing journal; nothing when there is none
  // (or none that can be read).
  std::optional<JournalStep> LastStep() const;
  // Appends the line of `step` (one write, so that a kill leaves it whole or
  // not at all).
  [[nodiscard]] base::Status Begin(const JournalStep& step);
  [[nodiscard]] base::Status Remove();

  static std::string Encode(const JournalStep& step);
  static std::optional<JournalStep> Decode(std::string_view line);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace mail
