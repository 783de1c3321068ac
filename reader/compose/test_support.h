#pragma once

// Helpers shared by this folder's tests: a point's state with two areas and
// the text of a file.

#include <string>
#include <string_view>

#include "ftn/hudson/test_support.h"
#include "reader/common/reader_state.h"

namespace compose::testing {

using hudson::testing::RecordingReporter;
using hudson::testing::TempDir;

// UserName "Elin Vasko", address 1 2:280/1.7 and address 2 2:280/99; the
// area list's cursor on LOCAL.CHAT (board 5, address 1, origin 1), then
// DEMO.TEST (board 12, address 2, origin 0).
inline reader::ReaderState PointState() {
  reader::ReaderState s;
  s.Config.UserName.Assign("Elin Vasko");
  s.Config.Akas[0].Assign("2:280/1.7");
  s.Config.Akas[1].Assign("2:280/99");
  s.OriginLines[1] = "A test point";
  s.AreaTable[1] = {"LOCAL.CHAT", 1, 5, 1};
  s.AreaTable[2] = {"Demo.Test", 0, 12, 2};
  s.RowCount[reader::vmAreaList] = 2;
  s.CurrentRow[reader::vmAreaList] = 0;
  return s;
}

inline std::string FileText(const std::string& path) {
  hudson::testing::Bytes bytes = hudson::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace compose::testing
