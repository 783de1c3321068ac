/*
 * Runs Console and Spinner against a string sink and a fake clock, once as a file and once as a
 * terminal. The expected strings hold the exact bytes, backspaces included, so they show which
 * ones the buffer absorbed and which were passed on.
 */
#include "nodelist-compiler/console.h"

#include <gtest/gtest.h>

#include "nodelist-compiler/test_support.h"
#include "platform/os/clock.h"

namespace nodelist {
namespace {

TEST(Console, FileGetsTheTextATerminalShows) {
  StringSink sink;
  {
    Console console(sink, false);
    os::FakeClock clock;
    Spinner spinner(console, clock);
    console.Write("Converting X... ");
    for (int k = 0; k < 1000; ++k) spinner.Step();
    // Takes back the blank after the dots, still in the buffer; the text brings its own.
    console.Write("\b Done\n");
    console.Write("[NODE] Error in line #3\n");
    console.Write("\b Done\n");  // at the start of a line a backspace does nothing
    console.Write("Pass 1 of 2: Reading... ");
    console.Write("\b Sorting... ");
    console.Write("\b Writing... ");
    console.Write("\b Done!\n");
    EXPECT_EQ(spinner.redraws(), 0u);
  }
  // Compared after the block because the short text reaches the sink only when the console's
  // destructor flushes.
  EXPECT_EQ(sink.text,
            "Converting X... Done\n[NODE] Error in line #3\n Done\n"
            "Pass 1 of 2: Reading... Sorting... Writing... Done!\n");
}

TEST(Console, TerminalSpinnerIsDrawnAtMostEvery50Ms) {
  StringSink sink;
  Console console(sink, true);
  os::FakeClock clock;
  Spinner spinner(console, clock);
  console.Write("Converting X... ");
  EXPECT_EQ(sink.text, "");  // buffered until there is something to show

  spinner.Step();  // the first step draws at once, over the blank
  EXPECT_EQ(sink.text, "Converting X.../");
  // These steps read the clock 19 times, but it stands still, so nothing is drawn.
  for (int k = 0; k < 5000; ++k) spinner.Step();
  EXPECT_EQ(spinner.redraws(), 1u);

  clock.AdvanceMs(49);
  for (int k = 0; k < 1000; ++k) spinner.Step();
  EXPECT_EQ(spinner.redraws(), 1u);

  clock.AdvanceMs(1);
  // Any 256 steps in a row hold exactly one clock read, here at 50 ms since the last drawing.
  for (int k = 0; k < Spinner::kStepsPerClockRead; ++k) spinner.Step();
  EXPECT_EQ(spinner.redraws(), 2u);
  EXPECT_EQ(sink.text, "Converting X.../\b-");
  for (int turn = 0; turn < 3; ++turn) {
    clock.AdvanceMs(50);
    for (int k = 0; k < Spinner::kStepsPerClockRead; ++k) spinner.Step();
  }
  EXPECT_EQ(sink.text, "Converting X.../\b-\b\\\b|\b/");

  console.Write("\b Done\n");
  // The last face was already flushed, so this backspace must reach the terminal.
  EXPECT_EQ(sink.text.substr(sink.text.size() - 7), "\b Done\n");
}

}  // namespace
}  // namespace nodelist
