#include "reader/compose/reply_template.h"

#include <gtest/gtest.h>

#include <string>

namespace compose {
namespace {

TEST(ReplyTemplate, MacrosInOrderFirstOccurrenceOnly) {
  struct Case {
    const char* name;
    std::string line, from, to;
    std::string expected;
  };
  const Case cases[] = {
      {"the usual greeting", "On %Date %Time, %FirstFrom wrote to %FirstTo:", "John Smith", "All",
       "On 12-05-93 14:30, John wrote to All:"},
      {"a second %From stays", "%From and %From", "John Smith", "All", "John Smith and %From"},
      {"last parts after the first blank", "%LastFrom / %LastTo", "John Q Public", "Ann de Vries",
       "Q Public / de Vries"},
      {"a name without blank is its own first and last part",
       "%FirstFrom %LastFrom|%FirstTo %LastTo", "Sysop", "All", "Sysop Sysop|All All"},
      {"%To and %From each once", "Hi %To, %From here", "Jo", "Bo", "Hi Bo, Jo here"},
      {"case matters", "%to %date %from", "Jo", "Bo", "%to %date %from"},
      {"an empty value makes the macro vanish", "[%To]", "Jo", "", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExpandTemplateLine(c.line, c.from, c.to, "12-05-93", "14:30"), c.expected);
  }
}

TEST(ReplyTemplate, ValueHoldingItsOwnMacroAndTheLengthLimit) {
  // The macro is deleted where it is found after the insertion: inside the
  // value itself when the value holds it.
  EXPECT_EQ(ExpandTemplateLine("x %To", "", "A%ToB", "", ""), "x AB%To");
  // The line is a work string of 255 characters: what an insertion pushes
  // beyond that is cut, the macro with it.
  std::string line = std::string(250, '.') + "%From";
  EXPECT_EQ(ExpandTemplateLine(line, "Peter Smith", "", "", ""), std::string(250, '.') + "Peter");
}

}  // namespace
}  // namespace compose
