/*
 * Joins a message's text blocks, numbered from 1, in order; no blocks give an empty string.
 */
#include "mail/stored_message.h"

namespace mail {

std::string StoredText(hudson::MessageBase& base, const hudson::MessageHeader& header) {
  std::string text;
  for (uint16_t i = 1; i <= header.NumBlocks; ++i) text += base.ReadTextBlock(header, i).view();
  return text;
}

}  // namespace mail
