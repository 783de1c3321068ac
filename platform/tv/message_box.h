#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/tv/dialog.h"

namespace tv {

class Program;

// Message box kinds (the low byte of the options) ...
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
// ... and buttons; none at all is allowed (then only Esc closes the box).
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The box: a 40 x 9 dialog titled by its kind ("Warning", "Error",
// "Information", "Confirm"), centred on the desktop, with the text at
// (3,2)-(37,6) (a leading centring mark centres it) and the buttons
// ("~Y~es", "~N~o", "O~K~", "Cancel", 10 wide, the first one the default)
// centred on row 6.
std::unique_ptr<Dialog> MakeMessageBox(std::string_view text, uint16_t options);
std::unique_ptr<Dialog> MakeMessageBox(const Rect& bounds, std::string_view text, uint16_t options);

// Shows the box modally and returns the command that closed it (cmYes,
// cmNo, cmOK, or cmCancel for Cancel and Esc).
uint16_t MessageBox(Program& program, std::string_view text, uint16_t options);
uint16_t MessageBoxRect(Program& program, const Rect& bounds, std::string_view text,
                        uint16_t options);

}  // namespace tv
