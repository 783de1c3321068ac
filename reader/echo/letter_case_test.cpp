#include "reader/echo/letter_case.h"

#include <gtest/gtest.h>

namespace echo {
namespace {

TEST(UpperLetter, LettersOfLatinGreekAndCyrillic) {
  struct Case {
    std::u32string small;
    std::u32string capital;
  };
  const Case cases[] = {
      {U"abcxyz", U"ABCXYZ"},
      {U"àéîõüþÿ÷ß", U"ÀÉÎÕÜÞŸ÷ß"},  // ß has no one-letter capital
      {U"āčďěłňőřšťůźżž", U"ĀČĎĚŁŇŐŘŠŤŮŹŻŽ"},
      {U"αβγωςάέήίόύώϊ", U"ΑΒΓΩΣΆΈΉΊΌΎΏΪ"},
      {U"абвгдежзийклмнопрстуфхцчшщъыьэюя", U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {U"ёђєіїјљњћўџґ", U"ЁЂЄІЇЈЉЊЋЎЏҐ"},
      // Capitals, digits, signs and other scripts stay.
      {U"ÄΩЖ09 -€日", U"ÄΩЖ09 -€日"},
  };
  for (const Case& c : cases) {
    std::u32string text = c.small;
    UpperLetters(text);
    EXPECT_EQ(text, c.capital);
  }
}

}  // namespace
}  // namespace echo
