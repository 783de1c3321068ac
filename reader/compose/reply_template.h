#pragma once

#include <string>
#include <string_view>

namespace compose {

// The part of a name before its first blank; the whole name without one.
std::string FirstNamePart(std::string_view name);
// The part of a name after its first blank; the whole name without one.
std::string LastNamePart(std::string_view name);

// One reply-template line with its macros filled in: %To, %Date, %Time,
// %From, %FirstFrom, %LastFrom, %FirstTo, %LastTo, in that order, each only
// at its first occurrence and case-sensitively. The value is inserted at the
// macro and the macro is then deleted where it is found after the insertion.
// The line never grows beyond 255 characters.
std::string ExpandTemplateLine(std::string_view line, std::string_view from, std::string_view to,
                               std::string_view date, std::string_view time);

}  // namespace compose
