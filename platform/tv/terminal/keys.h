#pragma once

#include <cstdint>

// Key codes in the DOS form: scan code in the high byte, character in the
// low byte. The reader's key tables are written in these.
namespace tv {

using KeyCode = uint16_t;

// Also the default key of an InputEvent and the answer of AltLetterCode for a non-letter.
inline constexpr KeyCode kbNoKey = 0x0000;
inline constexpr KeyCode kbEsc = 0x011B;
// The high byte 02h is also the scan code of the '1' key, whose code is 0x0231; only the zero low
// byte tells them apart.
inline constexpr KeyCode kbAltSpace = 0x0200;
inline constexpr KeyCode kbCtrlIns = 0x0400;
inline constexpr KeyCode kbShiftIns = 0x0500;
inline constexpr KeyCode kbCtrlDel = 0x0600;
inline constexpr KeyCode kbShiftDel = 0x0700;
inline constexpr KeyCode kbBack = 0x0E08;
inline constexpr KeyCode kbCtrlBack = 0x0E7F;
// Carries no character, so a test of the low byte for 09h finds Tab but not Shift+Tab.
inline constexpr KeyCode kbShiftTab = 0x0F00;
inline constexpr KeyCode kbTab = 0x0F09;
inline constexpr KeyCode kbEnter = 0x1C0D;
inline constexpr KeyCode kbCtrlEnter = 0x1C0A;

// The high bytes must match the scan code table behind AltLetterCode: 0x1000 >> 8 is 10h, which
// that table holds at the place of 'Q'.
inline constexpr KeyCode kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300,
                         kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700,
                         kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00,
                         kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                         kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
                         kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
                         kbAltN = 0x3100, kbAltM = 0x3200;
// The digits 1 to 9 must stay consecutive, with 0 after 9, because AltCharOf computes the digit
// from the distance to kbAlt1.
inline constexpr KeyCode kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                         kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                         kbAlt9 = 0x8000, kbAlt0 = 0x8100, kbAltMinus = 0x8200,
                         kbAltEqual = 0x8300;

// Ctrl+letter: the letter's scan code and the control character 01h..1Ah.
inline constexpr KeyCode kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03, kbCtrlD = 0x2004,
                         kbCtrlE = 0x1205, kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308,
                         kbCtrlI = 0x1709, kbCtrlJ = 0x240A, kbCtrlK = 0x250B, kbCtrlL = 0x260C,
                         kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F, kbCtrlP = 0x1910,
                         kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlT = 0x1414,
                         kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18,
                         kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A;

inline constexpr KeyCode kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00,
                         kbF5 = 0x3F00, kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200,
                         kbF9 = 0x4300, kbF10 = 0x4400;
// Just the ends of the range have names; the codes between them step by 0x100, so Shift+F3 is
// 0x5600.
inline constexpr KeyCode kbShiftF1 = 0x5400, kbShiftF10 = 0x5D00;
inline constexpr KeyCode kbCtrlF1 = 0x5E00, kbCtrlF10 = 0x6700;
inline constexpr KeyCode kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF10 = 0x7100;

inline constexpr KeyCode kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbGrayMinus = 0x4A2D,
                         kbLeft = 0x4B00, kbRight = 0x4D00, kbGrayPlus = 0x4E2B, kbEnd = 0x4F00,
                         kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300;
inline constexpr KeyCode kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500,
                         kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400,
                         kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100;
// A typed character the code page has no byte for (a euro sign, a Cyrillic
// letter): the event's code point says which. No key table holds this code
// and its character byte is 00h, so a view that does not look at the code
// point takes it for nothing, as if the key had not come.
inline constexpr KeyCode kbUnicodeChar = 0xFF00;

// Shifted arrows keep the unshifted code; the shift state travels beside it.
inline constexpr uint8_t kShiftDown = 0x03, kCtrlDown = 0x04, kAltDown = 0x08;

// The Alt+letter code for 'A'..'Z' (either case), or kbNoKey.
KeyCode AltLetterCode(char letter);
// The letter of an Alt+letter code, or 0.
char LetterOfAltCode(KeyCode code);

}  // namespace tv
