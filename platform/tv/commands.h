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

// Editor commands: the text search ones, and the cursor and editing
// commands that the editor's key maps produce.
inline constexpr uint16_t cmFind = 82;
inline constexpr uint16_t cmReplace = 83;
inline constexpr uint16_t cmSearchAgain = 84;
inline constexpr uint16_t cmCharLeft = 500;
inline constexpr uint16_t cmCharRight = 501;
inline constexpr uint16_t cmWordLeft = 502;
inline constexpr uint16_t cmWordRight = 503;
inline constexpr uint16_t cmLineStart = 504;
inline constexpr uint16_t cmLineEnd = 505;
inline constexpr uint16_t cmLineUp = 506;
inline constexpr uint16_t cmLineDown = 507;
inline constexpr uint16_t cmPageUp = 508;
inline constexpr uint16_t cmPageDown = 509;
inline constexpr uint16_t cmTextStart = 510;
inline constexpr uint16_t cmTextEnd = 511;
inline constexpr uint16_t cmNewLine = 512;
inline constexpr uint16_t cmBackSpace = 513;
inline constexpr uint16_t cmDelChar = 514;
inline constexpr uint16_t cmDelWord = 515;
inline constexpr uint16_t cmDelStart = 516;
inline constexpr uint16_t cmDelEnd = 517;
inline constexpr uint16_t cmDelLine = 518;
inline constexpr uint16_t cmInsMode = 519;
inline constexpr uint16_t cmStartSelect = 520;
inline constexpr uint16_t cmHideSelect = 521;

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
