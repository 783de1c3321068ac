/*
 * Gathers memory, disk and kernel-version figures, turns them into five lines of text and shows
 * those in a centred modal box. The three steps are joined only by SystemFigures, so text can be
 * made from any figures without querying the system or opening a box. The dialog shows what the
 * caller passes in and does not refresh it while open.
 */
#include "reader/app/system_info_dialog.h"

#include <memory>

#include "platform/os/disk_space.h"
#include "platform/os/system_info.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "reader/common/commands.h"

namespace reader {

SystemFigures CurrentSystemFigures() {
  SystemFigures f;
  const os::FreeMemory memory = os::QueryFreeMemory();
  f.memory_available = memory.total_free;
  f.largest_block = memory.largest_block;
  // "." ties the disk figures to the working directory at the moment of the call.
  const os::DiskSpace disk = os::DiskSpaceOf(".");
  f.disk_free = disk.free_bytes;
  f.disk_size = disk.total_bytes;
  const os::SystemVersion version = os::KernelVersion();
  f.version_major = version.major;
  f.version_minor = version.minor;
  return f;
}

std::array<std::string, kSystemInfoLineCount> SystemInfoTexts(const SystemFigures& figures) {
  auto bytes = [](int64_t n) { return std::to_string(n < 0 ? 0 : n); };
  // Integer division truncates towards zero, so -1 div 1024 is 0, as the
  // DOS figures showed a drive that could not be read.
  auto kilobytes = [](int64_t n) { return std::to_string(n / 1024); };
  // The order here is the order on screen: the dialog puts text i on row 2 + i.
  return {
      "Memavail: " + bytes(figures.memory_available) + " bytes",
      "Maxavail: " + bytes(figures.largest_block) + " bytes",
      "Diskfree: " + kilobytes(figures.disk_free) + " Kb",
      "Disksize: " + kilobytes(figures.disk_size) + " Kb",
      "DosVersion: " + os::FormatVersion({figures.version_major, figures.version_minor}),
  };
}

void RunSystemInfoDialog(tv::Program& program, const SystemFigures& figures) {
  tv::Dialog dialog(tv::Rect(0, 0, 31, 15), "System information");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);
  const auto texts = SystemInfoTexts(figures);
  for (int i = 0; i < kSystemInfoLineCount; ++i) {
    const int y = 2 + i;
    dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(2, y, 30, y + 1),
                                                   std::string(1, tv::kCenterMark) + texts[i]));
  }
  // The button sends cmCancel, the same command Esc gives in a dialog, so the result of ExecView
  // holds no choice and is dropped.
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(2, 12, 28, 14), "O K", tv::cmCancel, tv::bfDefault));
  (void)program.ExecView(dialog);
}

}  // namespace reader
