/*
 * Turns CharacterKey's result into a key event; without a result the default evNothing event is
 * returned.
 */
#include "platform/tv/event.h"

#include "platform/tv/terminal/key_decoder.h"

namespace tv {

Event Event::Character(char32_t code_point) {
  Event e;
  if (std::optional<InputEvent> key = CharacterKey(code_point)) {
    e = Key(key->key);
    e.code_point = key->code_point;
  }
  return e;
}

}  // namespace tv
