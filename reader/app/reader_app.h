#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ftn/hudson/message_base.h"
#include "ftn/hudson/message_header.h"
#include "ftn/msg/msg_file_header.h"
#include "platform/os/clock.h"
#include "platform/os/spawn.h"
#include "platform/tv/gadgets.h"
#include "platform/tv/program.h"
#include "reader/app/box_reporter.h"
#include "reader/app/error_noting_reporter.h"
#include "reader/app/list_window.h"
#include "reader/app/progress_box.h"
#include "reader/colors/palettes.h"
#include "reader/common/reader_state.h"

namespace reader {

// The reader: the application object that owns the process-wide state, the
// message base and the working windows, and dispatches every command by the
// current view mode.
class ReaderApp : public tv::Program {
 public:
  // `directory` holds ZOLT.CTL and is where work files and ZOLT.COL live;
  // empty means the current directory.
  ReaderApp(tv::Terminal& terminal, os::Clock& clock, os::ProcessRunner& runner,
            std::string directory = "");
  ~ReaderApp() override;

  // False when the configuration could not be loaded: its error box has been
  // shown and the program ends without running.
  bool ready() const { return ready_; }
  // The status code of LoadConfiguration when ZOLT.CTL stopped the start; 0
  // when it was read.
  int configuration_failure() const { return configuration_failure_; }
  // The ordered shutdown: unwinds every open level deepest first, writing
  // changed states back, offers the scan program after posting, closes the
  // base and removes the work files. Runs once; the destructor calls it.
  void Shutdown();
  // A file the run cannot do without (a work file, a netmail file) failed
  // with the system error `code`: the run is to end with that code, and the
  // shutdown keeps the work files, so that the text being written is not
  // lost with them.
  void NoteFatalFileError(int code) { fatal_file_error_ = code; }
  int fatal_file_error() const { return fatal_file_error_; }
  // With a fatal file error: whether the body work file then holds the
  // text the user wrote (else it could not be kept there).
  void NoteTextInBody(bool held) { text_in_body_ = held; }
  bool text_in_body() const { return text_in_body_; }
  // The files that keep texts the user wrote and the reader could not send,
  // in the order they were made, for the lines printed at the end.
  void NoteKeptText(std::string path) { kept_texts_.push_back(std::move(path)); }
  const std::vector<std::string>& kept_texts() const { return kept_texts_; }
  // A program (toss, scan, pack, link, the editor, the shell) that could not
  // be started for want of its file, and the folder it was to run in (empty:
  // the current one), once each, for the lines printed at the end.
  struct MissingProgram {
    std::string program;
    std::string directory;
    bool operator==(const MissingProgram&) const = default;
  };
  void NoteMissingProgram(MissingProgram missing);
  const std::vector<MissingProgram>& missing_programs() const { return missing_programs_; }
  // Whether the message base showed a stream error during the run.
  bool base_errors_shown() const { return base_reporter_.error_shown(); }

  ReaderState& state() { return state_; }
  const ReaderState& state() const { return state_; }
  hudson::MessageBase& base() { return *base_; }
  Reporter& reporter() { return reporter_; }
  Progress& progress() { return progress_; }
  os::ProcessRunner& runner() { return runner_; }
  const std::string& directory() const { return directory_; }
  // The palette of the current application-palette setting.
  colors::Palette& palette();

  // The header of the message on screen, for the commands that act on it.
  hudson::MessageHeader& current_header() { return current_header_; }
  // The header of the netmail on screen, kept for the reply and the chain.
  netmail::MsgFileHeader& current_netmail() { return current_netmail_; }

  // Changes the view mode and with it the whole enabled command set, which
  // also depends on whether the mode's list has rows: call it again when a
  // list gains its first row.
  void SetViewMode(uint16_t mode);
  ListWindow* ViewWindow(uint16_t mode) const { return view_windows_[mode]; }
  ListScroller* ListViewer(uint16_t mode) const;
  // Creates the window of `mode` on the desktop (full screen, frame off it).
  ListWindow* OpenViewWindow(uint16_t mode, std::string title, uint16_t help_context,
                             uint8_t window_flags);
  void DisposeViewWindow(uint16_t mode);
  // Moves the selection of the list of `mode` one row down (scrolling so that
  // it becomes the second visible row when it reached the last one).
  void AdvanceRow(uint16_t mode);
  void RedrawList(uint16_t mode);

  void HandleEvent(tv::Event& event) override;
  void Idle() override;
  tv::PaletteView GetPalette() const override;

 protected:
  std::unique_ptr<tv::MenuBar> InitMenuBar(tv::Rect bounds) override;
  std::unique_ptr<tv::StatusLine> InitStatusLine(tv::Rect bounds) override;

 private:
  void Start();
  void DispatchCommand(tv::Event& event);
  void DispatchBroadcast(tv::Event& event);
  void RemoveWorkFiles();

  os::ProcessRunner& runner_;
  std::string directory_;
  ReaderState state_;
  BoxReporter reporter_;
  ErrorNotingReporter base_reporter_;  // the base's stream errors go through it
  ProgressBoxes progress_;
  std::unique_ptr<hudson::MessageBase> base_;
  std::array<colors::Palette, colors::kPaletteModeCount> palettes_;
  std::array<ListWindow*, kViewModeCount + 1> view_windows_{};
  hudson::MessageHeader current_header_;
  netmail::MsgFileHeader current_netmail_;
  tv::HeapView* heap_view_ = nullptr;
  tv::ClockView* clock_view_ = nullptr;
  bool ready_ = false;
  int configuration_failure_ = 0;
  bool shut_down_ = false;
  int fatal_file_error_ = 0;
  bool text_in_body_ = false;
  std::vector<std::string> kept_texts_;
  std::vector<MissingProgram> missing_programs_;
};

}  // namespace reader
