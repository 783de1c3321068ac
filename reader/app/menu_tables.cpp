/*
 * Holds the menu bar and the status lines as plain data, built by small helpers that fill in the
 * fields an entry does not need. Menus nest through their submenu vectors. Each status line
 * belongs to a range of help contexts, and the lists and message viewers share one builder per
 * kind, which takes the commands that differ between echo and netmail.
 */
#include "reader/app/menu_tables.h"

#include "reader/common/commands.h"

namespace reader {
namespace {

using namespace tv;

constexpr uint16_t kQuit = 1, kZoom = 5, kDosShell = 36, kSave = 32;

// key_text is only what is shown beside the entry; key is what binds it. Quit shows Alt-X but
// passes no key, because the status lines bind Alt-X themselves. A new shortcut needs both
// arguments.
MenuEntry Item(std::string text, uint16_t command, std::string key_text = "",
               KeyCode key = kbNoKey) {
  return MenuEntry{std::move(text), std::move(key_text), key, command, {}};
}
MenuEntry Sub(std::string text, std::vector<MenuEntry> entries) {
  return MenuEntry{std::move(text), "", kbNoKey, 0, std::move(entries)};
}
// An entry without text and submenu is what IsSeparator looks for, so a default-made one is a
// separator. An Item with an empty text would count as one too.
MenuEntry Line() { return MenuEntry{}; }

std::vector<MenuEntry> BuildMenuBar() {
  return {
      Sub("~\xF0~", {Item("~A~bout", cmAbout), Item("~S~ystem Info", cmSystemInfo), Line(),
                     Sub("~C~olors", {Item("~C~hange", cmChangeColors),
                                      Item("~S~ave colors", cmSaveColors),
                                      Item("~L~oad colors", cmLoadColors)}),
                     Item("~D~os Shell", kDosShell), Item("~Q~uit", kQuit, "Alt-X")}),
      Sub("M~a~intenance",
          {Item("Purge messages ~d~eleted", cmPurgeDeleted),
           Item("Purge messages ~r~ead & deleted", cmPurgeReadDeleted),
           Item("~U~nmark messages", cmUnmarkAll), Item("Delete ~g~lobal", cmDeleteGlobal),
           Line(), Item("~T~oss for new messages", cmToss),
           Item("~S~can for outgoing messages", cmScan), Item("~P~ack messagebase", cmPack),
           Item("~L~ink messages", cmLink)}),
      Sub("~O~ptions",
          {Sub("~S~ort by", {Item("~N~umber", cmSortNumber), Item("~F~rom", cmSortFrom),
                             Item("~D~ate", cmSortDate), Item("~S~ubject", cmSortSubject)}),
           Sub("~S~earch text", {Item("~S~earch text", cmSearchText, "@S", kbAltS),
                                 Item("Search ~N~ext", cmSearchNext, "@N", kbAltN)}),
           Item("~O~rigin", cmOrigin), Item("~C~hoose AKA", cmChooseAka, "Alt-C", kbAltC)}),
      Sub("M~e~ssage", {Item("Show ~N~otes", cmShowNotes),
                        Item("Show ~h~idden info", cmShowHidden), Line(),
                        Item("Netmail~R~eply", cmReplyByNetmail), Item("~F~orward", cmForward),
                        Line(), Item("~E~dit message", cmEditMessage)}),
      Sub("~W~indow", {Item("Close Window", cmCloseView, "ESC", kbEsc),
                       Item("Zoom Window", kZoom, "F5", kbF5)}),
  };
}

// The visible hint for @U, @M and @D has no key of its own; the three entries with empty text
// below it do the binding. A changed key has to be changed in both places. Del is a second,
// unshown key for marking as deleted.
std::vector<StatusEntry> ListEntries(uint16_t insert_command) {
  return {{"~@X~ Exit", kbAltX, kQuit},
          {"~ESC~ Close Window", kbEsc, cmCloseView},
          {"~@U~/~@M~/~@D~ Unmark/Mark as read/deleted", kbNoKey, cmIgnore},
          {"", kbAltM, cmMarkRead},
          {"", kbAltD, cmMarkDeleted},
          {"", kbAltU, cmUnmark},
          {"~INS~ Insert msg", kbIns, insert_command},
          {"", kbDel, cmMarkDeleted}};
}

// The hint for + and - works the same way, with two unshown bindings behind it. Mind the argument
// order: previous comes before next, while the hint names next first.
std::vector<StatusEntry> MessageEntries(uint16_t reply, uint16_t previous, uint16_t next) {
  return {{"~@X~ Exit", kbAltX, kQuit},
          {"~ESC~ Close Window", kbEsc, cmCloseView},
          {"~@R~ Reply", kbAltR, reply},
          {"~@F~ Msg to File", kbAltF, cmMsgToFile},
          {"~+~/~-~ Next/Previous reply", kbNoKey, cmIgnore},
          {"", kbGrayMinus, previous},
          {"", kbGrayPlus, next},
          {"", kbDel, cmMarkDeleted}};
}

// Rows with equal bounds serve a single help context. The one for hcDialog has no entries, so Exit
// is not offered while a dialog is open. In the editor row F10 takes over kQuit and Alt-X is not
// listed.
std::vector<StatusDefinition> BuildStatusLines() {
  const std::vector<StatusEntry> area_list = {{"~@X~ Exit", kbAltX, kQuit},
                                              {"~@N~ Netmail", kbAltN, cmNetmail}};
  return {
      {0x0000, 0xF000, area_list},
      {hcDialog, hcDialog, {}},
      {hcAreaList, hcAreaList, area_list},
      {hcEchoList, hcEchoList, ListEntries(cmNewEchoMessage)},
      {hcEchoMessage, hcEchoMessage, MessageEntries(cmEchoReply, cmPrevReply, cmNextReply)},
      {hcNetmailList, hcNetmailList, ListEntries(cmNewNetmail)},
      {hcNetmailMessage, hcNetmailMessage,
       MessageEntries(cmNetmailReply, cmPrevNetmail, cmNextNetmail)},
      {hcEditor,
       hcEditor,
       {{"~F2~ Save & Continue", kbF2, kSave},
        {"~ALT-F3~ Save & Quit", kbAltF3, cmIgnore},
        {"~F10~ Quit", kbF10, kQuit},
        {"~^B~ Reformat", kbAltB, cmIgnore},
        {"", kbAltF, cmIgnore},
        {"", kbAltR, cmIgnore},
        {"", kbAltN, cmIgnore}}},
      {0xF008, 0xFFFF, {}},
  };
}

}  // namespace

std::vector<MenuEntry> MenuBarTable() { return BuildMenuBar(); }

std::vector<StatusDefinition> StatusLineTable() { return BuildStatusLines(); }

}  // namespace reader
