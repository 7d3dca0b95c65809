#!/usr/bin/env python3
"""Small X11 helper for the window smoke test, on libX11 alone (no ImageMagick, no x11-apps).

  x11_tool.py shot OUT.png X Y W H   writes the rectangle X Y W H of the screen as PNG and
                                     prints the number of distinct colours in it
  x11_tool.py close WINDOW_ID        asks the window to close as its close button would
                                     (a WM_DELETE_WINDOW client message)
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def open_x11():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    x = ctypes.CDLL(name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    dpy = x.XOpenDisplay(None)
    if not dpy:
        sys.exit("x11_tool: cannot open the display")
    return x, dpy


def mask_shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift, mask


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def shot(path, rx, ry, rw, rh):
    x, dpy = open_x11()
    root = x.XDefaultRootWindow(dpy)
    sw, sh = x.XDisplayWidth(dpy, 0), x.XDisplayHeight(dpy, 0)
    # Only the rectangle is read, clamped to the screen.
    x0, y0 = max(rx, 0), max(ry, 0)
    w, h = min(rx + rw, sw) - x0, min(ry + rh, sh) - y0
    if w <= 0 or h <= 0:
        sys.exit("x11_tool: the rectangle lies outside the screen")
    img_p = x.XGetImage(dpy, root, x0, y0, w, h, ctypes.c_ulong(-1).value, 2)  # ZPixmap
    if not img_p:
        sys.exit("x11_tool: cannot read the screen")
    img = img_p.contents
    if img.bits_per_pixel != 32:
        sys.exit("x11_tool: expected a 24-bit screen (32 bits a pixel), got %d" % img.bits_per_pixel)
    data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    x.XCloseDisplay(dpy)
    order = "<" if img.byte_order == 0 else ">"
    masks = (img.red_mask, img.green_mask, img.blue_mask)
    fast = order == "<" and masks == (0xFF0000, 0xFF00, 0xFF)
    shifts = [mask_shift(m) for m in masks]
    rgb_mask = img.red_mask | img.green_mask | img.blue_mask
    rows = []
    colours = set()
    for yy in range(img.height):
        line = data[yy * img.bytes_per_line: yy * img.bytes_per_line + 4 * img.width]
        words = struct.unpack(order + "%dI" % img.width, line)
        colours.update(v & rgb_mask for v in words)
        row = bytearray(3 * img.width)
        if fast:  # bytes B G R X
            row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            for xx, v in enumerate(words):
                row[3 * xx: 3 * xx + 3] = bytes(((v >> s) & m) * 255 // m for s, m in shifts)
        rows.append(bytes(row))
    write_png(path, img.width, img.height, rows)
    print(len(colours))


def close(window):
    x, dpy = open_x11()
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = window
    ev.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.l[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    ev.xclient.l[1] = 0  # CurrentTime
    x.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
    x.XSync(dpy, 0)
    x.XCloseDisplay(dpy)


def main(argv):
    if len(argv) == 7 and argv[1] == "shot":
        shot(argv[2], *(int(v) for v in argv[3:7]))
    elif len(argv) == 3 and argv[1] == "close":
        close(int(argv[2], 0))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
