#pragma once

#include <cstdint>

// The commands of the message memo's own key maps. They share numbers with
// the program's commands, so the memo takes them only from its own keys.
namespace editor {

inline constexpr uint16_t cmCentreLine = 200;
inline constexpr uint16_t cmCursorToViewBottom = 201;
inline constexpr uint16_t cmCursorToViewTop = 202;
inline constexpr uint16_t cmAutoIndentSwitch = 203;
inline constexpr uint16_t cmInsertLine = 204;
inline constexpr uint16_t cmJumpToLine = 205;
// Jump to place marker 10 (key 0), then 1..9.
inline constexpr uint16_t cmJumpToMarker10 = 206;
inline constexpr uint16_t cmJumpToMarker1 = 207;
inline constexpr uint16_t cmJumpToMarker9 = 215;
inline constexpr uint16_t cmReformatDocument = 216;
inline constexpr uint16_t cmReformatParagraph = 217;
inline constexpr uint16_t cmRightMargin = 218;
inline constexpr uint16_t cmScrollDown = 219;
inline constexpr uint16_t cmScrollUp = 220;
inline constexpr uint16_t cmSelectWord = 221;
// Set place marker 10 (key 0), then 1..9.
inline constexpr uint16_t cmSetMarker10 = 222;
inline constexpr uint16_t cmSetMarker1 = 223;
inline constexpr uint16_t cmSetMarker9 = 231;
inline constexpr uint16_t cmTabSettings = 232;
inline constexpr uint16_t cmTab = 233;
inline constexpr uint16_t cmWordWrapSwitch = 234;

// Bound to keys but left to the memo's owners (the memo does not take them).
inline constexpr uint16_t cmSaveFile = 32;
inline constexpr uint16_t cmSaveFileAs = 33;
inline constexpr uint16_t cmSaveAndClose = 85;

// The memo's own requests to its dialog hook (beside the framework's ed*);
// info points at the value asked for.
inline constexpr int edJumpToLine = 100;        // std::string*: the line number text
inline constexpr int edReformatDocument = 101;  // nullptr: cmYes reformats the whole text
inline constexpr int edRightMargin = 102;       // std::string*: the margin as text
inline constexpr int edTabSettings = 103;       // std::string*: the tab settings
inline constexpr int edWrapNotPossible = 104;   // nullptr: a paragraph cannot be reformatted

}  // namespace editor
