#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Pictures of a window, for tests/desktop_test.sh.

  desktop_picture.py kwin HANDLE OUT.png [frame]
      KWin's own picture of the window whose internal id is HANDLE
      (ScreenShot2.CaptureWindow on the session bus): with "frame", its
      title bar and shadow too; else its client area alone.
  desktop_picture.py compare A.png B.png [ROWS]
      How many pixels differ between two pictures of one size, or in their
      lowest ROWS rows alone; a line naming both sizes where they differ.
A call that goes unanswered gives up after 10 s and says so.
"""
import os
import sys

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

# QImage's formats, as KWin names them: 32-bit words in the machine's order
# (ARGB32, with or without premultiplied alpha), or bytes in RGBA order.
ARGB32 = {4, 5, 6}
RGBA8888 = {16, 17, 18}
PREMULTIPLIED = {6, 18}


def kwin(handle, out, frame):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    read, write = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write)
    os.close(write)
    options = {
        "include-decoration": GLib.Variant("b", frame),
        "include-shadow": GLib.Variant("b", frame),
        "include-cursor": GLib.Variant("b", False),
        "native-resolution": GLib.Variant("b", True),
    }
    try:
        answer, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
            "CaptureWindow", GLib.Variant("(sa{sv}h)", (handle, options, 0)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
    except GLib.Error as error:
        sys.exit(f"CaptureWindow on org.kde.KWin: {error.message}")
    # (The other end of the pipe closed only once the answer is in.)
    fds = None
    meta = answer.unpack()[0]
    data = bytearray()
    with os.fdopen(read, "rb") as pipe:
        while chunk := pipe.read(1 << 16):
            data += chunk
    width, height, stride = meta["width"], meta["height"], meta["stride"]
    kind = meta.get("format", 5)
    if kind not in ARGB32 | RGBA8888:
        sys.exit(f"CaptureWindow: a picture in format {kind}, not known here")
    # Each pixel's bytes, in RGBA order.
    order = (0, 1, 2, 3)
    if kind in ARGB32:
        order = (2, 1, 0, 3) if sys.byteorder == "little" else (1, 2, 3, 0)
    rgba = bytearray(width * height * 4)
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        for i, j in enumerate(order):
            rgba[y * width * 4 + i:(y + 1) * width * 4:4] = row[j::4]
    # PNG's alpha is straight, KWin's premultiplied (the shadow's).
    if kind in PREMULTIPLIED:
        for i in range(0, len(rgba), 4):
            if 0 < (alpha := rgba[i + 3]) < 255:
                rgba[i:i + 3] = bytes(min(255, c * 255 // alpha) for c in rgba[i:i + 3])
    picture = GdkPixbuf.Pixbuf.new_from_bytes(
        GLib.Bytes.new(bytes(rgba)), GdkPixbuf.Colorspace.RGB, True, 8, width, height, width * 4)
    picture.savev(out, "png", [], [])


def pixels(path):
    picture = GdkPixbuf.Pixbuf.new_from_file(path)
    if not picture.get_has_alpha():
        picture = picture.add_alpha(False, 0, 0, 0)
    width, height, stride = picture.get_width(), picture.get_height(), picture.get_rowstride()
    data = picture.get_pixels()
    return width, height, [data[y * stride:y * stride + width * 4] for y in range(height)]


def compare(a, b, lowest):
    wa, ha, rows_a = pixels(a)
    wb, hb, rows_b = pixels(b)
    if (wa, ha) != (wb, hb):
        print(f"sizes {wa}x{ha} and {wb}x{hb}")
        return
    differ = 0
    for ra, rb in zip(rows_a[-lowest:], rows_b[-lowest:]):
        if ra != rb:
            differ += sum(ra[i:i + 4] != rb[i:i + 4] for i in range(0, len(ra), 4))
    print(differ)


if __name__ == "__main__":
    match sys.argv[1:]:
        case ["kwin", handle, out, *rest]:
            kwin(handle, out, rest == ["frame"])
        case ["compare", a, b]:
            compare(a, b, 0)
        case ["compare", a, b, lowest]:
            compare(a, b, int(lowest))
        case _:
            sys.exit(__doc__)
