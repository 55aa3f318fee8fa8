#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the window manager to maximise a window, as its maximise button or a double click on
the title bar does, or to show it full screen, as the window manager's key or window menu does:
a _NET_WM_STATE message to the root window, sent through libX11.

    tests/e2e/ask_window_state.py WINDOW_ID maximised|fullscreen
"""
import ctypes
import sys
from ctypes import c_char_p, c_int, c_long, c_ulong, c_void_p

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [c_char_p]
x.XInternAtom.restype = c_ulong
x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
x.XFlush.argtypes = [c_void_p]
x.XCloseDisplay.argtypes = [c_void_p]

# The XClientMessageEvent of Xlib.h, within the XEvent union of 24 longs.
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", c_long * 24)]


# The states asked for by each word.
STATES = {"maximised": ["_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"],
          "fullscreen": ["_NET_WM_STATE_FULLSCREEN"]}
if len(sys.argv) != 3 or sys.argv[2] not in STATES:
    sys.exit("usage: ask_window_state.py WINDOW_ID maximised|fullscreen")

display = x.XOpenDisplay(None)
if not display:
    sys.exit("ask_window_state.py: cannot open the display")


def atom(name):
    return x.XInternAtom(display, name.encode(), 0)


# Add (1) the states (at most two), asked for by an ordinary application (source 1).
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1], 0)
event.xclient.message_type = atom("_NET_WM_STATE")
event.xclient.format = 32
event.xclient.data[0] = 1
for index, state in enumerate(STATES[sys.argv[2]]):
    event.xclient.data[1 + index] = atom(state)
event.xclient.data[3] = 1
# SubstructureRedirectMask | SubstructureNotifyMask, as the window manager expects.
x.XSendEvent(display, x.XDefaultRootWindow(display), 0, (1 << 20) | (1 << 19), ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
