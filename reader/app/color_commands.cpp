/*
 * Carries out the three colour commands on the palette in use, which the caller passes by
 * reference. A new palette is assigned into that same object and the screen is then redrawn, since
 * views already drawn keep their old colours until then.
 */
#include "reader/app/color_commands.h"

#include <string>
#include <vector>

#include "platform/tv/color_dialog.h"
#include "platform/tv/program.h"

namespace reader {
namespace {

std::vector<tv::ColorGroupDef> ReaderColorGroups() {
  std::vector<tv::ColorGroupDef> groups;
  for (const colors::ColorGroup& group : colors::ColorDialogGroups()) {
    tv::ColorGroupDef def{std::string(group.name), {}};
    for (const colors::ColorItem& item : group.items) {
      def.items.push_back({std::string(item.text), item.entry});
    }
    groups.push_back(std::move(def));
  }
  return groups;
}

}  // namespace

void ChangeColors(tv::Program& program, colors::Palette& palette) {
  tv::ColorDialog dialog(palette, ReaderColorGroups());
  // Fails when memory is low; the palette is then left alone.
  if (!program.ValidView(dialog)) return;
  if (program.ExecView(dialog) == tv::cmCancel) return;
  palette = dialog.palette();
  program.Redraw();
}

void SaveColorsCommand(const colors::Palette& palette, Reporter& reporter) {
  const base::Status status = colors::SaveColors("", palette);
  // The centring mark goes in front of the message, where the box looks for it.
  if (!status.ok()) reporter.Error(kCentre + status.message());
}

void LoadColorsCommand(colors::Palette& palette, tv::Program& program, Reporter& reporter) {
  const base::Status status = colors::LoadColors("", palette);
  if (!status.ok()) {
    reporter.Error(kCentre + status.message());
    return;
  }
  program.Redraw();
}

}  // namespace reader
