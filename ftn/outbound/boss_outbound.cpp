/*
 * Changes the boss's flow files by reading the old file, building the new content in memory and
 * writing it whole. Both operations hold the busy flag from before the read until they return, so
 * no other program that honours it can change the file in between.
 */
#include "ftn/outbound/boss_outbound.h"

#include <cerrno>

#include "ftn/packet/packet_reader.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"

namespace ftn {

// A missing file gives an empty string with `there` false; other errors are passed on.
base::Result<std::string> BossOutbound::ReadIfThere(const std::string& name, bool& there) const {
  base::Result<std::string> bytes = os::ReadWholeFile(os::FindFile(folder_, name));
  there = bytes.ok();
  if (!bytes.ok() && bytes.status().code() == ENOENT) return std::string();
  return bytes;
}

base::Status BossOutbound::QueuePacket(const PacketWriter& packet, Flavour flavour) {
  auto flag = BusyFlag::Take(folder_, boss_, wait_, waiter_);
  if (!flag.ok()) return flag.status();
  const std::string name = NetmailFlowName(boss_, flavour);
  bool there = false;
  auto old = ReadIfThere(name, there);
  if (!old.ok()) return old.status();
  std::string bytes;
  if (!there) {
    bytes = packet.Bytes();
  } else {
    const PacketContents contents = ReadPacket(std::string_view(*old));
    if (!contents.whole() || !contents.end_offset) {
      return base::Status::Error(1, os::FindFile(folder_, name) + " is damaged (" +
                                        contents.Description() +
                                        "); it was left as it is and nothing was added to it");
    }
    // Cuts off the old end mark, so that the new messages follow the last old one; two zero bytes
    // then end the packet again.
    bytes = old->substr(0, *contents.end_offset);
    bytes += packet.MessageBytes();
    bytes.append(2, '\0');
  }
  return os::WriteFileDurably(os::FindFile(folder_, name), bytes);
}

base::Status BossOutbound::AttachFiles(std::span<const FileToSend> files, Flavour flavour) {
  // The lines are built before the flag is taken: one bad path refuses the whole list and touches
  // nothing.
  std::string lines;
  for (const FileToSend& file : files) {
    auto line = FlowLine(file.path, file.after);
    if (!line.ok()) return line.status();
    lines += *line;
    lines += '\n';
  }
  auto flag = BusyFlag::Take(folder_, boss_, wait_, waiter_);
  if (!flag.ok()) return flag.status();
  const std::string name = ReferenceFlowName(boss_, flavour);
  bool there = false;
  auto old = ReadIfThere(name, there);
  if (!old.ok()) return old.status();
  std::string bytes = *old;
  // Keeps the first new line from joining an unfinished last line.
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  bytes += lines;
  return os::WriteFileDurably(os::FindFile(folder_, name), bytes);
}

}  // namespace ftn
