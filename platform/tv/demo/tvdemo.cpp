// tvdemo: a small program on the text-mode framework, to see it on a real
// terminal: a menu bar with the system menu, a framed window, a dialog, a
// dialog with the program's memo control, the heap and clock gadgets on the
// menu line, and a status line; Alt-X quits.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/gadgets.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/message_box.h"
#include "platform/tv/ncurses/ncurses_terminal.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/static_text.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"
#include "reader/editor/message_memo.h"

namespace {

// Numbers above 255 lie outside CommandSet, so these commands stay enabled whatever the set holds;
// they also keep clear of the framework's own, which end at 521.
constexpr uint16_t cmAbout = 1000;
constexpr uint16_t cmSampleDialog = 1001;
constexpr uint16_t cmNewWindow = 1002;
constexpr uint16_t cmColors = 1003;
constexpr uint16_t cmMemoDialog = 1004;

// Draws every byte of the code page, sixteen to a row.
class CodePage : public tv::Scroller {
 public:
  // Sixteen rows and no horizontal range, so only delta_.y matters: it is the first row of the
  // table on show.
  CodePage(const tv::Rect& r, tv::ScrollBar* v) : Scroller(r, nullptr, v) { SetLimit(0, 16); }
  void Draw() override {
    for (int y = 0; y < size_.y; ++y) {
      tv::DrawBuffer b(size_.x);
      b.MoveChar(0, ' ', GetColor(1), size_.x);
      const int row = delta_.y + y;
      // A view taller than what is left of the table keeps its lower rows blank. Row 10 gets the
      // label "Ax" and the bytes A0h to AFh.
      if (row < 16) {
        char label[8];
        std::snprintf(label, sizeof label, "%Xx ", row);
        b.MoveStr(1, label, GetColor(2));
        for (int i = 0; i < 16; ++i)
          b.MoveChar(5 + 2 * i, static_cast<uint8_t>(row * 16 + i), GetColor(1), 1);
      }
      WriteLine(0, y, size_.x, 1, b);
    }
  }
};

// The demo program: its constructor puts up the screen, HandleEvent runs the demo's own commands
// and Idle refreshes the two gadgets. Both dialogs work the same way: controls go in, a DataRecord
// carries values to them and back, and a message box shows the result.
class DemoApp : public tv::Program {
 public:
  DemoApp(tv::Terminal& terminal, os::Clock& clock) : Program(terminal, clock) {
    // A virtual call made while the base class is under construction would not reach this class's
    // InitMenuBar and InitStatusLine; from this body it does.
    Initialize();
    OpenWindow();
    // Insert takes the ownership of the gadgets; the raw pointers are kept so that Idle can update
    // them.
    heap_ = Insert(std::make_unique<tv::HeapView>(tv::HeapViewBounds(GetExtent()),
                                                  [] { return os::BytesInUse(); }));
    clock_view_ = Insert(std::make_unique<tv::ClockView>(tv::ClockViewBounds(GetExtent()), clock));
  }

  void HandleEvent(tv::Event& event) override {
    // The base class sees the event first; only what is still a command afterwards is looked at
    // here.
    Program::HandleEvent(event);
    if (event.what != tv::evCommand) return;
    switch (event.command) {
      case cmAbout:
        (void)tv::MessageBox(*this, "\x03tvdemo\r\x03The ZOLT text-mode framework",
                             tv::mfInformation | tv::mfOKButton);
        break;
      case cmSampleDialog:
        SampleDialog();
        break;
      case cmMemoDialog:
        MemoDialog();
        break;
      case cmNewWindow:
        OpenWindow();
        break;
      case cmColors:
        // Steps through palettes 0, 1 and 2, then back to 0.
        SetAppPalette((app_palette() + 1) % 3);
        break;
      default:
        // Leaves a command that is not the demo's own uncleared; the ClearEvent below is shared by
        // the cases that break.
        return;
    }
    ClearEvent(event);
  }

  void Idle() override {
    Program::Idle();
    heap_->Update();
    clock_view_->Update();
  }

 protected:
  std::unique_ptr<tv::MenuBar> InitMenuBar(tv::Rect r) override {
    // Cuts the rectangle passed in down to its top row.
    r.b.y = r.a.y + 1;
    using tv::MenuItem;
    // The Quit item only shows Alt-X as text and has kbNoKey itself; the status line binds the
    // real key, so the two have to be changed together.
    return std::make_unique<tv::MenuBar>(
        r, std::vector<MenuItem>{
               MenuItem::Submenu("~\xF0~",
                                 {MenuItem::Item("~A~bout", cmAbout), MenuItem::Separator(),
                                  MenuItem::Item("~Q~uit", tv::cmQuit, tv::kbNoKey, "Alt-X")}),
               MenuItem::Submenu("~W~indow",
                                 {MenuItem::Item("~N~ew", cmNewWindow, tv::kbF4, "F4"),
                                  MenuItem::Item("~Z~oom", tv::cmZoom, tv::kbF5, "F5"),
                                  MenuItem::Item("Ne~x~t", tv::cmNext, tv::kbF6, "F6"),
                                  MenuItem::Item("~C~lose", tv::cmClose, tv::kbAltF3, "Alt-F3")}),
               MenuItem::Submenu("~D~emo",
                                 {MenuItem::Item("~D~ialog...", cmSampleDialog, tv::kbF2, "F2"),
                                  MenuItem::Item("~M~emo...", cmMemoDialog, tv::kbF3, "F3"),
                                  MenuItem::Item("~P~alette", cmColors)}),
           });
  }

  std::unique_ptr<tv::StatusLine> InitStatusLine(tv::Rect r) override {
    // Keeps only the bottom row: with r.b.y at 25 that is row 24.
    r.a.y = r.b.y - 1;
    // One definition spans the help contexts 0 to FFFFh, so the line is the same in all of them.
    // The F10 entry has no text and is there for its key.
    return std::make_unique<tv::StatusLine>(
        r, std::vector<tv::StatusDef>{{0,
                                       0xFFFF,
                                       {{"~Alt-X~ Exit", tv::kbAltX, tv::cmQuit},
                                        {"~F2~ Dialog", tv::kbF2, cmSampleDialog},
                                        {"~F3~ Memo", tv::kbF3, cmMemoDialog},
                                        {"", tv::kbF10, tv::cmMenu}}}});
  }

 private:
  void OpenWindow() {
    // Each window stands three columns right of the one before and one row lower: the first covers
    // (2, 1) to (46, 20), the second (5, 2) to (49, 21). The count only grows, so closing a window
    // does not free its place or number, and from the tenth on windows have no number.
    const int n = ++windows_;
    auto w = std::make_unique<tv::Window>(
        tv::Rect(2 + 3 * (n - 1), 1 + (n - 1), 46 + 3 * (n - 1), 20 + (n - 1)), "Code page 437",
        n <= 9 ? n : tv::wnNoNumber);
    tv::ScrollBar* bar = w->StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
    w->Insert(std::make_unique<CodePage>(w->Interior(), bar));
    // Comes last, since w is empty after the move; the scroll bar and the page must be in the
    // window by then.
    desktop()->Insert(std::move(w));
  }

  void SampleDialog() {
    tv::Dialog d(tv::Rect(0, 0, 52, 15), "Sample dialog");
    d.SetOptions(d.options() | tv::ofCentered);
    auto* name = d.Insert(std::make_unique<tv::InputLine>(tv::Rect(12, 2, 40, 3), 35));
    d.Insert(std::make_unique<tv::Label>(tv::Rect(2, 2, 11, 3), "~N~ame:", name));
    auto* boxes = d.Insert(std::make_unique<tv::CheckBoxes>(
        tv::Rect(3, 5, 22, 8), std::vector<std::string>{"~C~rash", "~H~old", "~K~ill/sent"}));
    d.Insert(std::make_unique<tv::Label>(tv::Rect(2, 4, 12, 5), "~F~lags", boxes));
    auto* radio = d.Insert(std::make_unique<tv::RadioButtons>(
        tv::Rect(26, 5, 44, 8), std::vector<std::string>{"~S~ubject", "F~r~om", "~D~ate"}));
    d.Insert(std::make_unique<tv::Label>(tv::Rect(25, 4, 35, 5), "S~o~rt", radio));
    d.Insert(std::make_unique<tv::StaticText>(tv::Rect(3, 9, 49, 10),
                                              "\x03Tab moves, Enter accepts, Esc cancels."));
    d.Insert(
        std::make_unique<tv::Button>(tv::Rect(12, 11, 24, 13), "~O~K", tv::cmOK, tv::bfDefault));
    d.Insert(std::make_unique<tv::Button>(tv::Rect(28, 11, 40, 13), "Cancel", tv::cmCancel,
                                          tv::bfNormal));
    // One value for each control that holds data, in the order of insertion: name, boxes, radio
    // buttons. The types must match too, as Cluster::SetData refuses anything but uint16_t. Here 1
    // checks the first box and 0 chooses the first radio button.
    tv::DataRecord data{std::string("Point user"), uint16_t{1}, uint16_t{0}};
    if (ExecuteDialog(d, &data) == tv::cmCancel) return;
    // The literal is split before "Flags" because a hex escape swallows every hex digit after it,
    // and the F would become part of the character. With the first two boxes checked and the third
    // radio button chosen, the line reads "Flags 3, sort 2".
    const std::string text = "\x03Name: " + std::get<std::string>(data[0]) +
                             "\r\x03"
                             "Flags " +
                             std::to_string(std::get<uint16_t>(data[1])) + ", sort " +
                             std::to_string(std::get<uint16_t>(data[2]));
    (void)tv::MessageBox(*this, text, tv::mfInformation | tv::mfOKButton);
  }

  // The program's memo control as the dialogs use it: word wrap at 76,
  // ^B reformats, ^OC centres, Ctrl-I tabs, Tab moves on to the next field.
  void MemoDialog() {
    tv::Dialog d(tv::Rect(0, 0, 80, 17), "Memo");
    d.SetOptions(d.options() | tv::ofCentered);
    auto* bar = d.Insert(std::make_unique<tv::ScrollBar>(tv::Rect(78, 2, 79, 10)));
    auto* memo = d.Insert(
        std::make_unique<editor::MessageMemo>(tv::Rect(1, 2, 78, 10), nullptr, bar, kMemoSize));
    // Set on every opening, because the control is built anew each time and only its text is kept.
    memo->message().SetWordWrap(true);
    d.Insert(std::make_unique<tv::Label>(tv::Rect(1, 1, 30, 2), "~T~ext (5000 characters):", memo));
    auto* subject = d.Insert(std::make_unique<tv::InputLine>(tv::Rect(12, 11, 60, 12), 72));
    d.Insert(std::make_unique<tv::Label>(tv::Rect(1, 11, 11, 12), "~S~ubject:", subject));
    d.Insert(std::make_unique<tv::StaticText>(
        tv::Rect(2, 12, 78, 13), "\x03^B reformat, ^OC centre, ^OW wrap on/off, Tab next field."));
    d.Insert(
        std::make_unique<tv::Button>(tv::Rect(24, 14, 36, 16), "~O~K", tv::cmOK, tv::bfDefault));
    d.Insert(std::make_unique<tv::Button>(tv::Rect(42, 14, 54, 16), "Cancel", tv::cmCancel,
                                          tv::bfNormal));
    // The memo starts with the text kept from the last accepted dialog, the subject starts empty;
    // the order again follows insertion, memo before subject.
    tv::DataRecord data{memo_text_, std::string()};
    // Returning here leaves memo_text_ as it was, so a cancelled edit is forgotten.
    if (ExecuteDialog(d, &data) == tv::cmCancel) return;
    memo_text_ = std::get<tv::MemoData>(data[0]);
    const std::string text = memo_text_.Text();
    // Line ends plus one for the last line: "a\nb" makes 2, and so does "a\n", while an empty text
    // counts as 0.
    const auto lines = std::count(text.begin(), text.end(), '\n') + (text.empty() ? 0 : 1);
    (void)tv::MessageBox(*this,
                         "\x03Memo: " + std::to_string(text.size()) + " characters in " +
                             std::to_string(lines) +
                             " lines\r\x03Subject: " + std::get<std::string>(data[1]),
                         tv::mfInformation | tv::mfOKButton);
  }

  // One more than the 5000 characters the label announces. The control and its data are both made
  // with this size, so keep them on the one constant.
  static constexpr int kMemoSize = 5001;
  tv::MemoData memo_text_ = tv::MemoData::FromText("", kMemoSize);
  tv::HeapView* heap_ = nullptr;
  tv::ClockView* clock_view_ = nullptr;
  int windows_ = 0;
};

}  // namespace

int main() {
  // Declared outside the try block so that it outlives the app drawing on it and the handlers can
  // still close it.
  auto terminal = tv::NcursesTerminal::Open();
  if (!terminal.ok()) {
    std::fprintf(stderr, "tvdemo: %s\n", terminal.status().message().c_str());
    return 1;
  }
  try {
    os::SystemClock clock;
    DemoApp app(**terminal, clock);
    app.Run();
  } catch (const std::exception& e) {
    // Unwinding has already destroyed the app. The terminal is closed before printing, so that the
    // message lands on the ordinary screen and not on the one curses controls.
    terminal->reset();
    std::fprintf(stderr, "tvdemo: %s\n", e.what());
    return 1;
  } catch (...) {
    // An exception of unknown type has no text to print; the exit status alone reports it.
    terminal->reset();
    return 1;
  }
  return 0;
}
