// The key bytes a DOS program reads: the control keys as their characters, and the scan codes
// that follow a 0 byte for the extended keys. Every backend feeds these and every reader
// compares with them (the web page's table in web/orvante_pre.js is checked against this file).
#pragma once

#include <cstdint>

namespace platform {

// Control keys, as the byte ReadKey returns.
namespace key {
inline constexpr char Extended = 0;    // an extended key: its scan code is the next byte
inline constexpr char Backspace = 8;
inline constexpr char Tab = 9;
inline constexpr char Return = 13;
inline constexpr char Esc = 27;
}  // namespace key

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                              F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, Home = 0x47, Up = 0x48,
                              PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F, Down = 0x50,
                              PgDn = 0x51, Ins = 0x52, Del = 0x53;
// Shift with F3, F4, F7, F8 and F12, and the two function keys the PC/AT keyboard added.
inline constexpr std::uint8_t ShiftF3 = 0x56, ShiftF4 = 0x57, ShiftF7 = 0x5A, ShiftF8 = 0x5B, F11 = 0x85,
                              F12 = 0x86, ShiftF12 = 0x88;
// Alt with a letter.
inline constexpr std::uint8_t AltI = 0x17;
}  // namespace scan

}  // namespace platform
