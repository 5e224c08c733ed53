#!/usr/bin/env python3
"""Starts a program and waits for its first drawn frame on the X display: the first moment a viewable window with the
given name holds more than a handful of colours (a blank or background-filled window does not count). Prints
"PID MILLISECONDS WINDOW CPU_MILLISECONDS" (the last: processor time the program had used by then, which a busy
machine delays less than it delays the frame) and leaves the program running. Polls through Xlib directly, about every 5 ms, so the
figure is not the cost of starting screenshot tools.

Usage: first_frame.py NAME_REGEX -- PROGRAM [ARGS...]"""
import ctypes
import os
import re
import subprocess
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
Window = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


DestroyImage = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p), ("destroy_image", DestroyImage)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window that goes away between two requests is no reason to stop watching.
ignore_errors = ErrorHandler(lambda display, event: 0)
x11.XSetErrorHandler(ignore_errors)


def windows(display, parent):
    root, up, children, count = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, parent, ctypes.byref(root), ctypes.byref(up), ctypes.byref(children),
                          ctypes.byref(count)):
        return
    found = [children[i] for i in range(count.value)]
    if children:
        x11.XFree(children)
    for w in found:
        yield w
        yield from windows(display, w)


def name_of(display, w):
    name = ctypes.c_char_p()
    if not x11.XFetchName(display, w, ctypes.byref(name)) or not name.value:
        return ""
    text = name.value.decode("latin-1")
    x11.XFree(name)
    return text


def drawn(display, w):
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, w, ctypes.byref(attributes)) or attributes.map_state != 2:
        return False
    image = x11.XGetImage(display, w, 0, 0, attributes.width, attributes.height, ~0, 2)
    if not image:
        return False
    picture = image.contents
    data = ctypes.string_at(picture.data, picture.bytes_per_line * picture.height)
    step = max(1, picture.bits_per_pixel // 8)
    colours = set()
    for at in range(0, len(data) - step, step * 31):
        colours.add(data[at:at + step])
        if len(colours) > 16:
            break
    picture.destroy_image(image)
    return len(colours) > 16


def cpu_ms(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return round((int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK"))
    except (OSError, IndexError, ValueError):
        return -1


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    pattern = re.compile(sys.argv[1])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("first_frame: no X display")
    root = x11.XDefaultRootWindow(display)
    started = time.monotonic()
    program = subprocess.Popen(sys.argv[3:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while time.monotonic() - started < 60 and program.poll() is None:
        for w in windows(display, root):
            if pattern.search(name_of(display, w)) and drawn(display, w):
                print(program.pid, round((time.monotonic() - started) * 1000), w, cpu_ms(program.pid))
                return
        time.sleep(0.005)
    print(program.pid, -1, 0, -1)


main()
