#include "reader/app/netmail/type2_packet.h"

#include <gtest/gtest.h>

namespace reader::testing {
namespace {

// The packet reader takes back what the writer wrote, whatever the length
// of a message's date: that field has a fixed size, the names after it
// do not.
TEST(Type2Packet, WhatTheWriterPacksReadsBack) {
  PacketWriter writer({2, 280, 1, 0}, {2, 280, 1, 7});
  const PackedMessage sent[] = {
      {1, 2, 280, 281, 0x0001, "14 Dec 94  23:05:09", "Elin Vasko", "Dale", "Hello", "Hi.\r"},
      {3, 4, 5, 6, 0x0101, "", "To", "From", "Short date", "Text\r"},
  };
  for (const PackedMessage& m : sent) writer.Add(m);
  const std::optional<Packet> read = ReadType2Packet(writer.Bytes());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->orig, (PacketAddress{2, 280, 1, 0}));
  EXPECT_EQ(read->dest, (PacketAddress{2, 280, 1, 7}));
  ASSERT_EQ(read->messages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PackedMessage& m = read->messages[i];
    EXPECT_EQ(m.orig_node, sent[i].orig_node);
    EXPECT_EQ(m.dest_node, sent[i].dest_node);
    EXPECT_EQ(m.orig_net, sent[i].orig_net);
    EXPECT_EQ(m.dest_net, sent[i].dest_net);
    EXPECT_EQ(m.attribute, sent[i].attribute);
    EXPECT_EQ(m.date_time, sent[i].date_time);
    EXPECT_EQ(m.to, sent[i].to);
    EXPECT_EQ(m.from, sent[i].from);
    EXPECT_EQ(m.subject, sent[i].subject);
    EXPECT_EQ(m.text, sent[i].text);
  }
}

}  // namespace
}  // namespace reader::testing
