#pragma once

#include <cstdint>

// The reader's command numbers, broadcasts, help contexts, view modes and
// entry states. The framework's standard commands (cmQuit 1, cmZoom 5, cmOK
// 10, cmCancel 11, cmYes 12, cmNo 13, cmCopy 21, cmSave 32, cmDosShell 36)
// come from platform/tv.
namespace reader {

inline constexpr uint16_t cmCloseView = 200;
inline constexpr uint16_t cmUnmarkAll = 201;
inline constexpr uint16_t cmMarkRead = 202;
inline constexpr uint16_t cmUnmark = 203;
inline constexpr uint16_t cmSearchText = 204;
inline constexpr uint16_t cmChooseAka = 205;
inline constexpr uint16_t cmSearchNext = 206;
inline constexpr uint16_t cmPurgeDeleted = 208;
inline constexpr uint16_t cmMsgToFile = 209;
inline constexpr uint16_t cmPurgeReadDeleted = 210;
inline constexpr uint16_t cmMarkDeleted = 211;
inline constexpr uint16_t cmAbout = 212;
inline constexpr uint16_t cmSystemInfo = 213;
inline constexpr uint16_t cmNextReply = 214;
inline constexpr uint16_t cmPrevReply = 215;
inline constexpr uint16_t cmSortNumber = 216;
inline constexpr uint16_t cmSortFrom = 217;
inline constexpr uint16_t cmSortDate = 218;
inline constexpr uint16_t cmSortSubject = 219;
inline constexpr uint16_t cmNewEchoMessage = 221;
inline constexpr uint16_t cmEchoReply = 222;
inline constexpr uint16_t cmOrigin = 223;
inline constexpr uint16_t cmShowNotes = 224;
inline constexpr uint16_t cmToss = 225;
inline constexpr uint16_t cmScan = 226;
inline constexpr uint16_t cmPack = 227;
inline constexpr uint16_t cmLink = 228;
inline constexpr uint16_t cmDeleteGlobal = 229;
inline constexpr uint16_t cmChangeColors = 230;
inline constexpr uint16_t cmNetmail = 231;
inline constexpr uint16_t cmNextNetmail = 232;
inline constexpr uint16_t cmPrevNetmail = 233;
inline constexpr uint16_t cmNewNetmail = 234;
inline constexpr uint16_t cmNetmailReply = 235;
inline constexpr uint16_t cmReplyByNetmail = 236;
inline constexpr uint16_t cmForward = 237;
inline constexpr uint16_t cmLoadColors = 238;
inline constexpr uint16_t cmSaveColors = 239;
inline constexpr uint16_t cmEditMessage = 240;
inline constexpr uint16_t cmShowHidden = 242;
inline constexpr uint16_t cmIgnore = 299;

// Broadcasts sent by the list views.
inline constexpr uint16_t cmOpenArea = 200;
inline constexpr uint16_t cmOpenEchoMessage = 201;
inline constexpr uint16_t cmOpenNetmailMessage = 202;
inline constexpr uint16_t cmNextRow = 203;

// Help contexts; they select the status line.
inline constexpr uint16_t hcDialog = 0xF001;
inline constexpr uint16_t hcAreaList = 0xF002;
inline constexpr uint16_t hcEchoList = 0xF003;
inline constexpr uint16_t hcEchoMessage = 0xF004;
inline constexpr uint16_t hcNetmailList = 0xF005;
inline constexpr uint16_t hcNetmailMessage = 0xF006;
inline constexpr uint16_t hcEditor = 0xF007;

// View modes: which list or message is the working window.
inline constexpr uint16_t vmAreaList = 1;
inline constexpr uint16_t vmEchoList = 2;
inline constexpr uint16_t vmEchoMessage = 3;
inline constexpr uint16_t vmNetmailList = 4;
inline constexpr uint16_t vmNetmailMessage = 5;
inline constexpr int kViewModeCount = 5;

// Entry states of a message list.
inline constexpr uint8_t esUnread = 0;
inline constexpr uint8_t esRead = 1;
inline constexpr uint8_t esDeleted = 2;
inline constexpr uint8_t esForMe = 3;

// Sort keys: the first column (from 1) of a row's key.
inline constexpr uint8_t kSortKeyNumber = 1;
inline constexpr uint8_t kSortKeyFrom = 7;
inline constexpr uint8_t kSortKeyDate = 27;
inline constexpr uint8_t kSortKeySubject = 43;

}  // namespace reader
