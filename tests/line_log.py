#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Gives a program a terminal to write its log to, so that it writes it line
by line, as it goes: a program's file is block-buffered, its terminal is
line-buffered.

Usage: line_log.py NAMEFILE LOGFILE
Opens a pseudo-terminal in raw mode, writes the name of its terminal end to
NAMEFILE (whole, once ready), and copies what arrives there to LOGFILE, as it
arrives, until it is ended.
"""
import os
import sys
import tty

name_file, log_file = sys.argv[1:3]
master, terminal = os.openpty()
tty.setraw(terminal)  # no line-ending translation, no echo
with open(log_file, "ab", buffering=0) as log:
    with open(name_file + ".new", "w") as name:
        name.write(os.ttyname(terminal) + "\n")
    os.rename(name_file + ".new", name_file)
    while True:
        data = os.read(master, 65536)
        if not data:
            break
        log.write(data)
