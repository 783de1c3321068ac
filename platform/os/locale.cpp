/*
 * Compares the codeset name of the current locale with "UTF-8", exactly.
 */
#include "platform/os/locale.h"

#include <langinfo.h>

#include <cstring>

namespace os {

bool LocaleIsUtf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace os
