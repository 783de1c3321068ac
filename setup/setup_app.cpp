/*
 * Runs the setup as a row of numbered dialogs over one shared PointSetup, `point_`. RunSetup fills
 * it from the folder, then calls RunStep for the current number and moves forward on kNext and
 * back on kBack. The form steps edit copies of the values and store them only on kNext, so going
 * back drops what was typed in that form. The last step plans the files, shows the changes and
 * writes them. `end_` and `summary_` carry the outcome out of the loop.
 */
#include "setup/setup_app.h"

#include "ftn/address/address.h"
#include "platform/base/text.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/message_box.h"
#include "platform/tv/status_line.h"
#include "setup/areas_dialog.h"
#include "setup/changes_dialog.h"
#include "setup/options_dialog.h"
#include "setup/point_check.h"
#include "setup/point_files.h"
#include "setup/point_reading.h"

namespace setup {
namespace {

constexpr int kSteps = 9;  // the dialogs before the changes are shown
// Steps count from 0, so the dialogs are 0..8 and writing is 9. A new dialog needs both a higher
// kSteps and its own case in RunStep, where writing is the default branch.
constexpr int kWriteStep = kSteps;

// Labels count from 1 while the vector counts from 0. The values are left empty for the caller to
// fill.
std::vector<FormField> NumberedFields(const std::string& label, int count, int max_len) {
  std::vector<FormField> fields;
  for (int i = 1; i <= count; ++i) fields.push_back({label + " " + std::to_string(i), max_len, ""});
  return fields;
}

bool HasBlank(const std::string& text) { return text.find_first_of(" \t") != std::string::npos; }

// Returns the fault as a sentence, or an empty string when there is none. The two kinds of folder
// have different limits: the length counts for ZOLT.CTL, blanks count for binkd.conf.
std::string FolderFault(const std::string& what, const std::string& path, bool for_binkd) {
  if (path.empty() || path[0] != '/') return what + " must be a whole path, from /";
  if (!for_binkd && path.size() > config::Text70::kCapacity) {
    return what + " is longer than the 70 characters ZOLT.CTL holds";
  }
  if (for_binkd && HasBlank(path)) return what + " holds a blank, which binkd.conf cannot";
  return std::string();
}

}  // namespace

SetupApp::SetupApp(tv::Terminal& terminal, os::Clock& clock, std::string folder, std::string editor)
    : Program(terminal, clock), folder_(std::move(folder)), editor_(std::move(editor)) {
  // Virtual calls made while the base constructor runs do not reach this class's overrides, such
  // as InitStatusLine; from here on they do.
  Initialize();
  point_ = DefaultPointSetup(folder_, editor_);
}

std::unique_ptr<tv::StatusLine> SetupApp::InitStatusLine(tv::Rect bounds) {
  // Cuts the area down to its bottom row: with b.y at 25, the line takes row 24.
  bounds.a.y = bounds.b.y - 1;
  std::vector<tv::StatusDef> defs;
  // One definition spans the whole range of help contexts, so the line stays the same in each
  // dialog. The items have no key and command 0: they are hints, not buttons.
  defs.push_back(tv::StatusDef{0,
                               0xFFFF,
                               {{"~Tab~ Next field", tv::kbNoKey, 0},
                                {"~Enter~ OK", tv::kbNoKey, 0},
                                {"~Esc~ Back", tv::kbNoKey, 0}}});
  return std::make_unique<tv::StatusLine>(bounds, std::move(defs));
}

std::unique_ptr<tv::MenuBar> SetupApp::InitMenuBar(tv::Rect) { return nullptr; }

std::string SetupApp::Title(const char* name) const {
  // `step_` counts from 0 and the user from 1, so the options dialog at step 5 reads "Step 6 of
  // 10". RunStep must set `step_` before a title is made.
  return "Step " + std::to_string(step_ + 1) + " of " + std::to_string(kWriteStep + 1) + ": " +
         name;
}

bool SetupApp::LeaveConfirmed() {
  // \x03 centres the line it begins.
  return tv::MessageBox(*this, "\x03Leave zoltinst?\r\x03Nothing is written.",
                        tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) == tv::cmYes;
}

SetupEnd SetupApp::RunSetup() {
  ReadPoint read = ReadExistingPoint(folder_, editor_);
  // Even after a refused ZOLT.CTL this holds a usable set of defaults, so answering Yes below
  // needs no further work.
  point_ = read.point;
  if (read.found == PointFound::kRejected) {
    const std::string text = "ZOLT.CTL: " + base::Printable(read.reason) +
                             "\r\rStart from the defaults? (the old file is kept as ZOLT.CTL.bak)";
    if (tv::MessageBoxRect(*this, CentredBox(*this, 66, 12), text,
                           tv::mfError | tv::mfYesButton | tv::mfNoButton) != tv::cmYes) {
      summary_.push_back("zoltinst: nothing written");
      return SetupEnd::kCancelled;
    }
  }
  if (!read.mail_reason.empty()) {
    (void)tv::MessageBoxRect(*this, CentredBox(*this, 66, 12),
                             base::Printable(read.mail_reason) +
                                 "\r\rIts settings start from binkd.conf and the defaults.",
                             tv::mfWarning | tv::mfOKButton);
  }
  int step = 0;
  while (step <= kWriteStep) {
    if (RunStep(step) == StepEnd::kNext) {
      ++step;
      if (step > kWriteStep) break;
      continue;
    }
    // Tested before stepping back, because WriteStep returns kBack after a failed write as well as
    // for a plain step back.
    if (end_ == SetupEnd::kFailed) return end_;
    // The terminal is gone (or a test's script ran dry): nothing is written.
    if (InputEnded()) {
      summary_.push_back("zoltinst: nothing written");
      return SetupEnd::kCancelled;
    }
    if (step > 0) {
      // Answering No to the question below leaves `step` at 0, and the first dialog is shown
      // again.
      --step;
    } else if (LeaveConfirmed()) {
      summary_.push_back("zoltinst: nothing written");
      return SetupEnd::kCancelled;
    }
  }
  // Reached only when WriteStep has returned kNext, so `end_` is kWritten here.
  return end_;
}

StepEnd SetupApp::RunStep(int step) {
  step_ = step;
  switch (step) {
    case 0:
      return WhoStep();
    case 1:
      return BossStep();
    case 2:
      return FoldersStep();
    case 3:
      return OriginsStep();
    case 4:
      return RunAreasDialog(*this, point_, Title("Areas"));
    case 5:
      return RunOptionsDialog(*this, point_, Title("Options"));
    case 6:
      return MessageLinesStep();
    case 7:
      return IgnoreStep(true);
    case 8:
      return IgnoreStep(false);
    default:
      return WriteStep();
  }
}

StepEnd SetupApp::WriteStep() {
  // The whole point is checked again here, since a later visit to one step can upset another:
  // removing address 2 leaves an area that used it with a number that no longer exists. The fault
  // is shown and the user goes back to mend it.
  base::Result<std::vector<PlannedFile>> files = PlanPointFiles(point_);
  if (!files.ok()) {
    ShowFault(*this, files.status().message());
    return StepEnd::kBack;
  }
  if (RunChangesDialog(*this, *files, Title("Write the point")) != StepEnd::kNext)
    return StepEnd::kBack;
  // Writes the very plan that was shown, not a new one, so the user gets what was agreed to.
  if (base::Status written = WritePointFiles(point_, *files); !written.ok()) {
    ShowFault(*this, written.message());
    summary_.push_back("zoltinst: " + base::Printable(written.message()));
    end_ = SetupEnd::kFailed;
    return StepEnd::kBack;
  }
  for (const std::string& row : ChangeRows(*files)) {
    // Rows indented by two blanks are left out of the summary; the others get the point folder in
    // front.
    if (row.rfind("  ", 0) != 0) summary_.push_back(point_.folder + "/" + row);
  }
  end_ = SetupEnd::kWritten;
  return StepEnd::kNext;
}

StepEnd SetupApp::WhoStep() {
  config::AppConfig& c = point_.control.Config;
  std::vector<FormField> fields = {{"Your name", 35, c.UserName.str()}};
  for (FormField& field : NumberedFields("Address", config::kMaxAkas, 35)) fields.push_back(field);
  // Field 0 is the name, so address i of the array sits in field i + 1.
  for (int i = 0; i < config::kMaxAkas; ++i) fields[i + 1].value = c.Akas[i].str();
  // Returns the sentence to show, or an empty string when the values are accepted.
  auto check = [](const std::vector<std::string>& v) -> std::string {
    if (v[0].empty()) return "Your name is needed";
    if (v[1].empty()) return "Address 1, the point's main address, is needed";
    // Set at the first empty address; a filled one after it is refused, because AkaCount would
    // stop at the gap and never count it.
    bool gap = false;
    for (int i = 1; i <= config::kMaxAkas; ++i) {
      if (v[i].empty()) {
        gap = true;
        continue;
      }
      if (gap) return "Address " + std::to_string(i) + " follows an empty one";
      std::string why;
      if (!CheckAddress(v[i], true, why)) return "Address " + std::to_string(i) + " " + why;
    }
    return std::string();
  };
  if (RunForm(*this, Title("Who"), fields, check) != StepEnd::kNext) return StepEnd::kBack;
  c.UserName = fields[0].value;
  for (int i = 0; i < config::kMaxAkas; ++i) {
    std::string why;
    // An empty field yields no address and so clears its entry, which is how an address is
    // removed. A valid one is stored in its uniform spelling.
    const auto address = CheckAddress(fields[i + 1].value, true, why);
    c.Akas[i] = address ? *address : std::string();
  }
  return StepEnd::kNext;
}

StepEnd SetupApp::BossStep() {
  std::vector<FormField> fields = {
      {"Boss address", 35, point_.mail.boss},
      {"Host (binkd)", 60, point_.boss_host},
      {"Port", 5, std::to_string(point_.boss_port)},
      {"Password", 8, point_.mail.password},
  };
  auto check = [](const std::vector<std::string>& v) -> std::string {
    std::string why;
    if (!CheckAddress(v[0], false, why)) return "The boss " + why;
    if (v[1].empty() || HasBlank(v[1])) return "The host is a name or an IP address";
    bool ok = false;
    const long long port = base::ParseDecimal(v[2], &ok);
    // Keeps the number within 16 bits for the cast further down, where 65536 would turn into 0.
    if (!ok || port < 1 || port > 65535) return "The port is a number 1..65535";
    // An empty password passes, here and in CheckPoint.
    if (HasBlank(v[3])) return "The password holds a blank";
    return std::string();
  };
  if (RunForm(*this, Title("The boss"), fields, check) != StepEnd::kNext) return StepEnd::kBack;
  std::string why;
  point_.mail.boss = CheckAddress(fields[0].value, false, why).value_or(fields[0].value);
  point_.boss_host = fields[1].value;
  bool ok = false;
  point_.boss_port = static_cast<uint16_t>(base::ParseDecimal(fields[2].value, &ok));
  point_.mail.password = fields[3].value;
  return StepEnd::kNext;
}

StepEnd SetupApp::FoldersStep() {
  config::AppConfig& c = point_.control.Config;
  // ZOLT.CTL holds the base and netmail folders in 70 characters; the
  // mailer's folders go into binkd.conf, whose lines take no blank.
  std::vector<FormField> fields = {
      {"Message base", 70, c.MsgBaseDir.str()}, {"Netmail", 70, c.NetmailDir.str()},
      {"Inbound", 200, point_.mail.inbound},    {"Outbound", 200, point_.mail.outbound},
      {"Editor", 70, c.EditorProgram.str()},
  };
  auto check = [](const std::vector<std::string>& v) -> std::string {
    // These names follow the order of the first four fields. The first two go into ZOLT.CTL and
    // the last two into binkd.conf, hence the test i >= 2. The editor, field 4, is not checked.
    const char* what[] = {"The message base", "The netmail folder", "The inbound", "The outbound"};
    for (int i = 0; i < 4; ++i) {
      if (std::string fault = FolderFault(what[i], v[i], i >= 2); !fault.empty()) return fault;
    }
    return std::string();
  };
  if (RunForm(*this, Title("Folders and editor"), fields, check) != StepEnd::kNext)
    return StepEnd::kBack;
  c.MsgBaseDir = fields[0].value;
  c.NetmailDir = fields[1].value;
  point_.mail.inbound = fields[2].value;
  point_.mail.outbound = fields[3].value;
  c.EditorProgram = fields[4].value;
  return StepEnd::kNext;
}

StepEnd SetupApp::OriginsStep() {
  std::vector<FormField> fields = NumberedFields("Origin", config::kMaxOrigins, 70);
  // Origin lines are stored from index 1, so field 0 belongs to OriginLines[1].
  for (int i = 0; i < config::kMaxOrigins; ++i) fields[i].value = point_.control.OriginLines[i + 1];
  if (RunForm(*this, Title("Origin lines"), fields, nullptr) != StepEnd::kNext)
    return StepEnd::kBack;
  for (int i = 0; i < config::kMaxOrigins; ++i) point_.control.OriginLines[i + 1] = fields[i].value;
  return StepEnd::kNext;
}

StepEnd SetupApp::MessageLinesStep() {
  config::AppConfig& c = point_.control.Config;
  // Points into the live configuration, so that one loop can read and write three lists that
  // differ only in their members.
  struct List {
    const char* label;
    std::array<config::Text80, config::kMaxTextListLines>* lines;
    uint8_t* count;
  };
  const List lists[] = {{"Header", &c.HeaderLines, &c.HeaderLineCount},
                        {"Reply", &c.ReplyLines, &c.ReplyCount},
                        {"Footer", &c.FooterLines, &c.FooterCount}};
  std::vector<FormField> fields;
  for (const List& list : lists) {
    for (int i = 0; i < config::kMaxTextListLines; ++i) {
      // Lines beyond the stored count are shown empty, whatever text the array still holds there.
      fields.push_back({std::string(list.label) + " " + std::to_string(i + 1), 80,
                        i < *list.count ? (*list.lines)[i].str() : std::string()});
    }
  }
  if (RunForm(*this, Title("Message lines"), fields, nullptr) != StepEnd::kNext)
    return StepEnd::kBack;
  // The bound must match the number of entries in `lists`, and the fields must keep that order:
  // line i of list l is field l * kMaxTextListLines + i.
  for (int l = 0; l < 3; ++l) {
    uint8_t count = 0;
    for (int i = 0; i < config::kMaxTextListLines; ++i) {
      const std::string& text = fields[l * config::kMaxTextListLines + i].value;
      (*lists[l].lines)[i] = text;
      // The count is the place of the last filled line, so blank lines in between are kept: "A",
      // "", "C" gives 3, and a list left empty gives 0.
      if (!text.empty()) count = static_cast<uint8_t>(i + 1);
    }
    *lists[l].count = count;
  }
  return StepEnd::kNext;
}

// One form serves both ignore lists: true edits the senders, false the subjects.
StepEnd SetupApp::IgnoreStep(bool senders) {
  config::AppConfig& c = point_.control.Config;
  // Must be a reference; a copy would take the edits and then be lost.
  auto& entries = senders ? c.IgnoreFrom : c.IgnoreSubject;
  std::vector<FormField> fields =
      NumberedFields(senders ? "Sender" : "Subject", config::kMaxIgnores, 70);
  for (int i = 0; i < config::kMaxIgnores; ++i) fields[i].value = entries[i].str();
  const char* title = senders ? "Ignore messages from" : "Ignore messages about";
  if (RunForm(*this, Title(title), fields, nullptr) != StepEnd::kNext) return StepEnd::kBack;
  // Kept in the reader's comparison form, so that reading back gives the
  // same; empty entries are left out, since an empty text is in every sender.
  int kept = 0;
  // Cleared first, since the filled fields move up and may need fewer entries than before: "a",
  // "", "b" fills entries 0 and 1, and an old text in entry 2 must not remain.
  for (auto& entry : entries) entry.Clear();
  for (const FormField& field : fields) {
    if (!field.value.empty()) entries[kept++] = config::UpperCase(field.value);
  }
  return StepEnd::kNext;
}

}  // namespace setup
