// The keyboard as the program reads it: one byte per key from the type-ahead buffer.
#include "platform/input.h"
#include "platform/services.h"

namespace platform {

bool KeyPressed() {
  PollInput();
  return KeyWaiting();
}

char ReadKey() {
  std::uint8_t byte = 0;
  while (!TakeKey(byte)) PollInput();
  return static_cast<char>(byte);
}

void DiscardTypeAhead() {
  // Keys the backend holds but has not handed over yet were typed before the flush as well.
  PollInput();
  ClearKeys();
}

}  // namespace platform
