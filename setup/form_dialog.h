#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tv/program.h"

namespace setup {

// How a step of the set-up ended: OK (Enter) goes on, Esc goes back.
enum class StepEnd { kNext, kBack };

// One labelled input line of a form.
struct FormField {
  std::string label;
  int max_len = 70;
  std::string value;
};

// Returns what is wrong with the values, in words; empty when nothing is.
using FormCheck = std::function<std::string(const std::vector<std::string>& values)>;

// A centred dialog titled `title` with the fields one under another and OK
// and Cancel below. OK checks the values: a fault is shown in an error box
// and the dialog comes back with what was typed; values that pass are
// stored into `fields`. Esc (Cancel) leaves `fields` as they were.
StepEnd RunForm(tv::Program& program, const std::string& title, std::vector<FormField>& fields,
                const FormCheck& check);

// The error box of a refused value.
void ShowFault(tv::Program& program, const std::string& text);

// A box of `width` x `height` in the middle of the desktop.
tv::Rect CentredBox(const tv::Program& program, int width, int height);

}  // namespace setup
