/*
 * Holds the key tables of the memo and hands them out as one constant list. A key pressed alone is
 * looked up in the first table; an entry there made with KeyPrefix gives no command but names the
 * table in which the next key is looked up. A number given to KeyPrefix is therefore a position in
 * kMaps, and the two must change together. The tables are constants with static storage, so the
 * returned span stays valid while the program runs.
 */
#include "reader/editor/message_key_maps.h"

#include "reader/editor/memo_commands.h"

namespace editor {
namespace {

using namespace tv;

// A control code is the capital letter's code less 64: Ctrl('A') is 65 - 64 = 1 and Ctrl('Z') is
// 26. The letter must be a capital, as 'a' would give 33.
constexpr KeyCode Ctrl(char letter) { return static_cast<KeyCode>(letter - '@'); }

constexpr KeyMapEntry kNoPrefix[] = {
    {Ctrl('A'), cmWordLeft},
    {Ctrl('B'), cmReformatParagraph},
    {Ctrl('C'), cmPageDown},
    {Ctrl('D'), cmCharRight},
    {Ctrl('E'), cmLineUp},
    {Ctrl('F'), cmWordRight},
    {Ctrl('G'), cmDelChar},
    {Ctrl('H'), cmBackSpace},
    {Ctrl('I'), cmTab},
    {Ctrl('J'), KeyPrefix(4)},
    {Ctrl('K'), KeyPrefix(2)},
    {Ctrl('L'), cmSearchAgain},
    {Ctrl('M'), cmNewLine},
    {Ctrl('N'), cmInsertLine},
    {Ctrl('O'), KeyPrefix(3)},
    {Ctrl('Q'), KeyPrefix(1)},
    {Ctrl('R'), cmPageUp},
    {Ctrl('S'), cmCharLeft},
    {Ctrl('T'), cmDelWord},
    {Ctrl('U'), cmUndo},
    {Ctrl('V'), cmInsMode},
    {Ctrl('W'), cmScrollUp},
    {Ctrl('X'), cmLineDown},
    {Ctrl('Y'), cmDelLine},
    {Ctrl('Z'), cmScrollDown},
    {kbLeft, cmCharLeft},
    {kbRight, cmCharRight},
    {kbCtrlLeft, cmWordLeft},
    {kbCtrlRight, cmWordRight},
    {kbHome, cmLineStart},
    {kbEnd, cmLineEnd},
    {kbCtrlHome, cmCursorToViewTop},
    {kbCtrlEnd, cmCursorToViewBottom},
    {kbUp, cmLineUp},
    {kbDown, cmLineDown},
    {kbPgUp, cmPageUp},
    {kbPgDn, cmPageDown},
    {kbCtrlPgUp, cmTextStart},
    {kbCtrlPgDn, cmTextEnd},
    {kbIns, cmInsMode},
    {kbDel, cmDelChar},
    {kbCtrlBack, cmDelStart},
    {kbShiftIns, cmPaste},
    {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},
    {kbCtrlDel, cmClear},
};

// Markers 1 to 9 have consecutive numbers, so key n gives cmJumpToMarker1 + n - 1: '4' gives 207 +
// 3 = 210.
constexpr KeyMapEntry kQuickKeys[] = {
    {'0', cmJumpToMarker10},
    {'1', cmJumpToMarker1},
    {'2', cmJumpToMarker1 + 1},
    {'3', cmJumpToMarker1 + 2},
    {'4', cmJumpToMarker1 + 3},
    {'5', cmJumpToMarker1 + 4},
    {'6', cmJumpToMarker1 + 5},
    {'7', cmJumpToMarker1 + 6},
    {'8', cmJumpToMarker1 + 7},
    {'9', cmJumpToMarker9},
    {'A', cmReplace},
    {'C', cmTextEnd},
    {'D', cmLineEnd},
    {'F', cmFind},
    {'H', cmDelStart},
    {'I', cmAutoIndentSwitch},
    {'L', cmUndo},
    {'R', cmTextStart},
    {'S', cmLineStart},
    {'U', cmReformatDocument},
    {'Y', cmDelEnd},
};

// The save commands are 32, 33 and 85, outside the memo's own range of 200 to 234, so they pass on
// to the owner.
constexpr KeyMapEntry kBlockKeys[] = {
    {'0', cmSetMarker10},    {'1', cmSetMarker1},
    {'2', cmSetMarker1 + 1}, {'3', cmSetMarker1 + 2},
    {'4', cmSetMarker1 + 3}, {'5', cmSetMarker1 + 4},
    {'6', cmSetMarker1 + 5}, {'7', cmSetMarker1 + 6},
    {'8', cmSetMarker1 + 7}, {'9', cmSetMarker9},
    {'B', cmStartSelect},    {'C', cmPaste},
    {'D', cmSaveFile},       {'F', cmSaveFileAs},
    {'H', cmHideSelect},     {'K', cmCopy},
    {'S', cmSaveFile},       {'T', cmSelectWord},
    {'X', cmSaveAndClose},   {'Y', cmCut},
};

constexpr KeyMapEntry kOptionKeys[] = {
    {'C', cmCentreLine},
    {'I', cmTabSettings},
    {'R', cmRightMargin},
    {'W', cmWordWrapSwitch},
};

constexpr KeyMapEntry kJumpKeys[] = {
    {'L', cmJumpToLine},
};

constexpr KeyMap kMaps[] = {kNoPrefix, kQuickKeys, kBlockKeys, kOptionKeys, kJumpKeys};

}  // namespace

std::span<const tv::KeyMap> MessageKeyMaps() { return kMaps; }

}  // namespace editor
