/*
 * Runs a program with a status line on a headless terminal and checks the commands that keys and
 * clicks give, the keys that still reach the focused view, and the look of the last row.
 * OpenWindow puts a window with a chosen help context in focus, and that context picks one of the
 * definitions from Defs. Tests with input queue it on the terminal first; app.Run then works
 * through it until a cmQuit, posted by the test or given by Alt-X, ends it.
 */
#include "platform/tv/status_line.h"

#include <gtest/gtest.h>

#include "platform/tv/desktop.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/window.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

constexpr uint16_t hcDialogLike = 0xF001;
constexpr uint16_t hcList = 0xF002;
constexpr uint16_t hcMessage = 0xF003;
constexpr uint16_t cmNetmail = 231;
constexpr uint16_t cmSearchNext = 206;
constexpr uint16_t cmMarkRead = 202;
constexpr uint16_t cmIgnore = 299;

// The first range stops at 0xF000, so the special contexts above it do not fall into it. Alt-N is
// bound to cmNetmail in the list and to cmSearchNext in the message, and only the message binds
// Alt-M, through an entry without text.
std::vector<StatusDef> Defs() {
  return {
      {0, 0xF000, {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~Alt-N~ Netmail", kbAltN, cmNetmail}}},
      {hcDialogLike, hcDialogLike, {}},
      {hcList, hcList, {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~Alt-N~ Netmail", kbAltN, cmNetmail}}},
      {hcMessage,
       hcMessage,
       {{"~Alt-X~ Exit", kbAltX, cmQuit},
        {"~Alt-U~/~Alt-M~ Unmark/Mark", kbNoKey, cmIgnore},
        {"", kbAltM, cmMarkRead},
        {"", kbAltN, cmSearchNext}}},
  };
}

// A view that records the keys that reach it.
class KeySink : public View {
 public:
  // Selectable, so that it can take the focus in its window and receive the keys.
  explicit KeySink(const Rect& r) : View(r) { options_ |= ofSelectable; }
  std::vector<KeyCode> keys;
  void HandleEvent(Event& e) override {
    View::HandleEvent(e);
    if (e.what == evKeyDown) {
      keys.push_back(e.key_code);
      ClearEvent(e);
    }
  }
};

struct StatusFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  // With this palette the tests read attributes as application palette entries: 2 for normal text,
  // 3 for disabled, 4 for highlighted.
  RecordingProgram app{term, clock, {}, Defs(), IndexPalette()};

  Window* OpenWindow(uint16_t help_ctx) {
    auto w = std::make_unique<Window>(Rect(0, 0, 40, 10), "w", wnNoNumber);
    w->SetHelpCtx(help_ctx);
    sink = w->Insert(std::make_unique<KeySink>(Rect(1, 1, 39, 9)));
    Window* raw = app.desktop()->Insert(std::move(w));
    raw->Select();
    return raw;
  }
  // Belongs to the window opened last, so it must be read before that window is closed.
  KeySink* sink = nullptr;
};

TEST_F(StatusFixture, TheSameKeyGivesTheCommandOfTheFocusedContext) {
  struct Case {
    const char* name;
    uint16_t help_ctx;
    std::vector<uint16_t> commands;  // from Alt-N, Alt-M
    std::vector<KeyCode> keys_seen;  // by the focused view
  };
  const Case cases[] = {
      {"list", hcList, {cmNetmail}, {kbAltM}},
      {"message", hcMessage, {cmSearchNext, cmMarkRead}, {}},
      {"no entries", hcDialogLike, {}, {kbAltN, kbAltM}},
      {"outside every range", 0xF00A, {}, {kbAltN, kbAltM}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one program, so the commands of the case before are dropped here, and its
    // window is closed at the end of the loop.
    app.commands.clear();
    Window* w = OpenWindow(c.help_ctx);
    // F1 is bound nowhere and reaches the view in each case, which shows that the input after the
    // two Alt keys still arrives. In the message context both Alt keys become commands and F1 is
    // all the view sees.
    term.Key(kbAltN).Key(kbAltM).Key(kbF1);
    // Alt-X only quits where a definition binds it; else end via Then.
    term.Then([&] { app.PutEvent(Event::Command(cmQuit)); });
    app.Run();
    EXPECT_EQ(app.commands, c.commands);
    std::vector<KeyCode> expected = c.keys_seen;
    expected.push_back(kbF1);
    EXPECT_EQ(sink->keys, expected);
    w->Close();
  }
}

TEST_F(StatusFixture, DrawsVisibleEntriesOfTheCurrentDefinition) {
  OpenWindow(hcMessage);
  app.Flush();
  EXPECT_TRUE(testing::RowIs(term, 24, " Alt-X Exit  Alt-U/Alt-M Unmark/Mark"));
  // Normal entry 2, highlighted parts entry 4.
  EXPECT_TRUE(testing::AttrsAre(term, 0, 24, "abbbbbaaaaaaabbbbbabbbbba", {{'a', 2}, {'b', 4}}));

  // A context without entries shows an empty line.
  OpenWindow(hcDialogLike);
  app.Flush();
  EXPECT_TRUE(testing::RowIs(term, 24, ""));
}

TEST_F(StatusFixture, AnEntryIsDrawnWhenItsTextFitsItsPaddingMayBeCut) {
  // " Alt-X Exit  Alt-U/Alt-M Unmark/Mark ": the second text ends in column 36.
  OpenWindow(hcMessage);
  // The first entry takes 12 columns and the second has a space and 23 columns of text, 36 in all.
  // At 35 the second entry is left out whole, not cut.
  term.Resize(36, 25)
      .Then([&] { EXPECT_TRUE(testing::RowIs(term, 24, " Alt-X Exit  Alt-U/Alt-M Unmark/Mark")); })
      .Resize(35, 25)
      .Then([&] { EXPECT_TRUE(testing::RowIs(term, 24, " Alt-X Exit")) << term.Dump(); })
      .Then([&] { app.PutEvent(Event::Command(cmQuit)); });
  app.Run();
}

TEST_F(StatusFixture, DisabledCommandIsDrawnDisabledAndItsKeyPassesOn) {
  OpenWindow(hcList);
  app.DisableCommand(cmNetmail);
  term.Then([&] {
        auto at = testing::FindText(term, "Alt-N Netmail");
        ASSERT_TRUE(at.has_value());
        // Six columns on is the "N" of "Netmail", past "Alt-N ", because the highlighted part
        // keeps its own colour when the command is disabled.
        EXPECT_EQ(term.AttrAt(at->x + 6, at->y), 3);  // disabled entry
      })
      .Key(kbAltN)
      .Key(kbAltX);
  app.Run();
  // Alt-N gave no command and went on to the view, while Alt-X is still enabled and ended the run.
  EXPECT_TRUE(app.commands.empty());
  EXPECT_EQ(sink->keys, std::vector<KeyCode>{kbAltN});
}

TEST_F(StatusFixture, ClickingAnEntryGivesItsCommand) {
  OpenWindow(hcList);
  // Draws the screen, so that the entry can be found on it before the click is queued.
  app.Flush();
  auto at = testing::FindText(term, "Netmail");
  ASSERT_TRUE(at.has_value());
  term.Click(at->x, at->y).Then([&] { app.PutEvent(Event::Command(cmQuit)); });
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmNetmail});
}

}  // namespace
}  // namespace tv
