#pragma once

#include <cstdint>

// The framework's command numbers. The standard ones keep the numbers the
// reader's command tables are written against; 0..255 can be disabled in a
// CommandSet, higher numbers are always enabled.
namespace tv {

inline constexpr uint16_t cmValid = 0;
inline constexpr uint16_t cmQuit = 1;
inline constexpr uint16_t cmError = 2;
inline constexpr uint16_t cmMenu = 3;
inline constexpr uint16_t cmClose = 4;
inline constexpr uint16_t cmZoom = 5;
inline constexpr uint16_t cmResize = 6;
inline constexpr uint16_t cmNext = 7;
inline constexpr uint16_t cmPrev = 8;
inline constexpr uint16_t cmHelp = 9;
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmYes = 12;
inline constexpr uint16_t cmNo = 13;
inline constexpr uint16_t cmDefault = 14;
inline constexpr uint16_t cmCut = 20;
inline constexpr uint16_t cmCopy = 21;
inline constexpr uint16_t cmPaste = 22;
inline constexpr uint16_t cmUndo = 23;
inline constexpr uint16_t cmClear = 24;
inline constexpr uint16_t cmTile = 25;
inline constexpr uint16_t cmCascade = 26;
inline constexpr uint16_t cmSave = 32;
inline constexpr uint16_t cmDosShell = 36;

// Broadcasts the framework sends between its own views.
inline constexpr uint16_t cmReceivedFocus = 50;      // info: the view that got the focus
inline constexpr uint16_t cmReleasedFocus = 51;      // info: the view that lost it
inline constexpr uint16_t cmCommandSetChanged = 52;  // the enabled commands changed
inline constexpr uint16_t cmScrollBarChanged = 53;   // info: the scroll bar
inline constexpr uint16_t cmScrollBarClicked = 54;   // info: the scroll bar
inline constexpr uint16_t cmSelectWindowNum = 55;    // info: the window number (as intptr_t)
inline constexpr uint16_t cmListItemSelected = 56;   // info: the list view
inline constexpr uint16_t cmGrabDefault = 61;        // a button took the default role
inline constexpr uint16_t cmReleaseDefault = 62;     // it gave the role back

// Help contexts of the framework itself; programs number theirs from 1000 on
// or wherever they like.
inline constexpr uint16_t hcNoContext = 0;
inline constexpr uint16_t hcDragging = 1;

}  // namespace tv
