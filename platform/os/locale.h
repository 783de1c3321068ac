#pragma once

namespace os {

// Whether the character set of the process's locale (LC_CTYPE, as set with
// setlocale) is UTF-8: text handed to other programs is then UTF-8.
bool LocaleIsUtf8();

}  // namespace os
