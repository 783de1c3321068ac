#pragma once

#include <string>

namespace echo {

// The capital of a letter by Unicode's simple case mapping, for the scripts
// the character sets of messages hold: Latin (ASCII, Latin-1, Latin
// Extended-A), Greek and Cyrillic. Any other character is itself. It does
// not depend on the process locale.
char32_t UpperLetter(char32_t c);

// Every character of `text` by UpperLetter.
void UpperLetters(std::u32string& text);

}  // namespace echo
