// The kinds of the events the page's listeners queue for the web backend: web/orvante_pre.js
// writes the same numbers (KIND_CHAR .. KIND_EXPOSE), and tests/platform/test_keys.cpp holds
// the two together.
#pragma once

namespace platform::web_event {

enum Kind : int {
  None = 0,       // the queue is empty
  Char = 1,       // a typed character (its Unicode code point)
  Byte = 2,       // a control key's byte (Return, Esc, Backspace, Tab, Ctrl+Y, the keypad signs)
  Extended = 3,   // an extended key's scan code
  Move = 4,       // the pointer at (x, y) of the framebuffer
  Button = 5,     // a mouse button (bit) down or up
  Expose = 6,     // the canvas was laid out anew: present the next frame whatever changed
};

}  // namespace platform::web_event
