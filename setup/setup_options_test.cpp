/*
 * Checks the parsing of the command line alone, without a point or any files. One test runs a
 * table of wrong arguments and compares the exact message, the other looks at the values that come
 * out of a good line and of an empty one.
 */
#include "setup/setup_options.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(ParseSetupOptions, WrongArgumentsAreNamed) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // Board 201, AKA 11 and origin 10 each lie one above the highest value allowed, so a limit moved
  // by one shows up here. Most cases carry --non-interactive, though the refusal they test comes
  // before that option is looked at.
  const Case cases[] = {
      {"a value missing", {"--non-interactive", "--name"}, "--name needs a value"},
      {"an unknown option", {"--non-interactive", "--colour", "red"}, "unknown option '--colour'"},
      {"two folders", {"a", "b"}, "more than one folder: 'b'"},
      {"an area without a board",
       {"--non-interactive", "--area", "LOCAL.CHAT"},
       "--area LOCAL.CHAT: give TAG:BOARD[:AKA[:ORIGIN]]"},
      {"board 201",
       {"--non-interactive", "--area", "LOCAL.CHAT:201"},
       "--area LOCAL.CHAT:201: the board is not a number 1..200"},
      {"AKA 11",
       {"--non-interactive", "--area", "LOCAL.CHAT:1:11"},
       "--area LOCAL.CHAT:1:11: the AKA is not a number 1..10"},
      {"origin 10",
       {"--non-interactive", "--area", "LOCAL.CHAT:1:1:10"},
       "--area LOCAL.CHAT:1:1:10: the origin is not a number 0..9"},
      {"a port out of range",
       {"--non-interactive", "--boss-host", "boss:70000"},
       "--boss-host boss:70000: the port is not a number 1..65535"},
      {"a yes-or-no option",
       {"--non-interactive", "--quote-initials", "maybe"},
       "--quote-initials takes yes or no"},
      {"a fourth header line",
       {"--non-interactive", "--header", "1", "--header", "2", "--header", "3", "--header", "4"},
       "--header is given more than 3 times"},
      {"settings without --non-interactive",
       {"point", "--name", "Elin"},
       "the settings are given as options only with --non-interactive"},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure, since all cases share the same lines below.
    SCOPED_TRACE(c.name);
    base::Result<SetupOptions> options = ParseSetupOptions(c.args);
    // Ends the test on an unexpected success, before the error's code and message are looked at.
    ASSERT_FALSE(options.ok());
    EXPECT_EQ(options.status().code(), 2);
    EXPECT_EQ(options.status().message(), c.message);
  }
}

TEST(ParseSetupOptions, TheFolderAndTheValues) {
  // The first area leaves the AKA field empty but gives origin 0; the second gives an AKA and no
  // origin.
  base::Result<SetupOptions> options =
      ParseSetupOptions({"--non-interactive", "~/point", "--boss-host", "boss.example.org:24555",
                         "--area", "LOCAL.CHAT:5::0", "--area", "INTL.CAFE:7:2"});
  ASSERT_TRUE(options.ok()) << options.status().message();
  EXPECT_TRUE(options->non_interactive);
  EXPECT_EQ(options->folder, "~/point");
  EXPECT_EQ(options->boss_host, "boss.example.org");
  EXPECT_EQ(options->boss_port, 24555);
  ASSERT_EQ(options->areas.size(), 2u);
  EXPECT_EQ(options->areas[0].tag, "LOCAL.CHAT");
  EXPECT_EQ(options->areas[0].board, 5);
  EXPECT_FALSE(options->areas[0].aka_given);
  // Compared as an optional, so an origin that was not given would fail here and not pass as 0.
  EXPECT_EQ(options->areas[0].origin, 0);
  EXPECT_EQ(options->areas[1].aka, 2);
  EXPECT_FALSE(options->areas[1].origin.has_value());
  // No arguments at all is a valid call: the full-screen setup on the current folder.
  base::Result<SetupOptions> bare = ParseSetupOptions({});
  ASSERT_TRUE(bare.ok());
  EXPECT_FALSE(bare->non_interactive);
  EXPECT_EQ(bare->folder, "");
}

}  // namespace
}  // namespace setup
