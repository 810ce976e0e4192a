"""Another application for the desktop tests: a plain X client with one window that writes each
key it gets, as text, to a file, and nothing else.

    python3 key_recorder.py TITLE OUTPUT X Y WIDTH HEIGHT

It runs until the display goes or it is killed."""

import ctypes
import os
import sys

KEY_PRESS = 2
KEY_PRESS_MASK = 1 << 0
EXPOSURE_MASK = 1 << 15
INPUT_HINT = 1 << 0


class XWMHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long), ("input", ctypes.c_int),
                ("initial_state", ctypes.c_int), ("icon_pixmap", ctypes.c_ulong),
                ("icon_window", ctypes.c_ulong), ("icon_x", ctypes.c_int),
                ("icon_y", ctypes.c_int), ("icon_mask", ctypes.c_ulong),
                ("window_group", ctypes.c_ulong)]


def main():
    title, output = sys.argv[1], sys.argv[2]
    x, y, width, height = map(int, sys.argv[3:7])
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                         ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    xlib.XSetWMHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWMHints)]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                     ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_void_p, ctypes.c_int]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    xlib.XLookupString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                   ctypes.c_void_p, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    window = xlib.XCreateSimpleWindow(display, xlib.XDefaultRootWindow(display), x, y, width,
                                      height, 1, 0, 0xFFFFFF)
    xlib.XStoreName(display, window, title.encode())
    hints = XWMHints(flags=INPUT_HINT, input=1)
    xlib.XSetWMHints(display, window, ctypes.byref(hints))
    pid = ctypes.c_ulong(os.getpid())
    cardinal = xlib.XInternAtom(display, b"CARDINAL", 0)
    xlib.XChangeProperty(display, window, xlib.XInternAtom(display, b"_NET_WM_PID", 0),
                         cardinal, 32, 0, ctypes.byref(pid), 1)
    xlib.XSelectInput(display, window, KEY_PRESS_MASK | EXPOSURE_MASK)
    xlib.XMapWindow(display, window)
    xlib.XFlush(display)

    event = ctypes.create_string_buffer(256)  # larger than any XEvent
    text = ctypes.create_string_buffer(32)
    with open(output, "ab", buffering=0) as record:
        while True:
            xlib.XNextEvent(display, event)
            if ctypes.c_int.from_buffer(event).value != KEY_PRESS:
                continue
            length = xlib.XLookupString(event, text, len(text), None, None)
            record.write(text.raw[:length])


if __name__ == "__main__":
    main()
