#include "reader/compose/notes_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace compose {
namespace {

TEST(NotesText, ControlLinesThatFitEachWithCrLf) {
  auto state = std::make_unique<reader::ReaderState>();
  EXPECT_EQ(NotesText(*state), "");  // a message without control lines

  state->HiddenLines[0] = "MSGID: 2:280/1 12345678";
  state->HiddenLineUsed[0] = true;
  state->HiddenLines[5] = "PID: Other 1.0";
  state->HiddenLineUsed[5] = true;
  state->HiddenLines[6] = "stale, not in use";
  EXPECT_EQ(NotesText(*state), "MSGID: 2:280/1 12345678\r\nPID: Other 1.0\r\n");

  // After 4,998 characters with CR LF the buffer has room for two more
  // (its closing zero kept): a long line is left out, an empty one fits.
  state = std::make_unique<reader::ReaderState>();
  state->HiddenLines[0] = std::string(4996, 'a');
  state->HiddenLines[1] = std::string(255, 'b');
  state->HiddenLines[2] = "";
  for (int i = 0; i < 3; ++i) state->HiddenLineUsed[i] = true;
  const std::string text = NotesText(*state);
  EXPECT_EQ(text, std::string(4996, 'a') + "\r\n" + "\r\n");
  EXPECT_EQ(text.size(), 5000u);
}

}  // namespace
}  // namespace compose
