#!/usr/bin/env python3
"""A host of the Kalendro library in Python, through ctypes.

    python3 python_host.py [PATH-TO-LIBKALENDRO]

prints

    KALENDRO 12 512
    WEEKNO 2005 8 26 -> 34
    ENCODEDT 2005 8 26 12 0 0 0 -> 38590.5
    DIFF DAYS 38590 38600.5 -> 10.5
    LEAPYAER 2024 -> ''
"""
import ctypes
import sys

library = ctypes.CDLL(sys.argv[1] if len(sys.argv) > 1 else "libkalendro.so.1")
library.Init.restype = ctypes.c_char_p
library.Init.argtypes = [ctypes.c_int32] * 3 + [ctypes.POINTER(ctypes.c_int32)] * 2
library.FuncProc.restype = ctypes.c_char_p
library.FuncProc.argtypes = [ctypes.c_char_p]


def call(keyword, *arguments):
    """One keyword call. The block is each text with its NUL, then nine
    empty strings, so that a keyword drawing more arguments than given
    reads empty ones; the library reads no further."""
    texts = (keyword,) + tuple(str(argument) for argument in arguments)
    block = b"".join(text.encode("latin-1") + b"\0" for text in texts) + b"\0" * 9
    return library.FuncProc(ctypes.create_string_buffer(block, len(block))).decode("latin-1")


first_value = ctypes.c_int32()
buffer_size = ctypes.c_int32()
name = library.Init(0, 0, 0, ctypes.byref(first_value), ctypes.byref(buffer_size))
print(name.decode(), first_value.value, buffer_size.value)
# The decimal separator starts as the locale's; this host wants ".".
call("SETDECSEP", ".")
for keyword, *arguments in [
    ("WEEKNO", 2005, 8, 26),
    ("ENCODEDT", 2005, 8, 26, 12, 0, 0, 0),
    ("DIFF", "DAYS", 38590, 38600.5),
]:
    print(keyword, *arguments, "->", call(keyword, *arguments))
# An unknown keyword, a false answer and a failure all answer "".
print("LEAPYAER 2024 -> '%s'" % call("LEAPYAER", 2024))
