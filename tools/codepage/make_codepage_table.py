#!/usr/bin/env python3
"""Writes the double-byte code-page table the client loads at start-up.

The table comes from the system's iconv (glibc knows code page 936 as "CP936"),
so it is rebuilt rather than edited by hand:

    tools/codepage/make_codepage_table.py > content/resources/codepage/cp936.txt

Format (read by CCodePageConverter::LoadTables): lines starting with '#' are
comments; each chunk starts with a line "@XX", XX the lead byte in hex
(81 to FE), followed by 191 four-digit hex UTF-16 code units for the trail
bytes 40 to FE in order, 16 to a line; 0000 marks a pair the code page leaves
undefined. Bytes below 80 are ASCII and not listed.
"""

import ctypes
import ctypes.util
import sys

CODE_PAGE = b"CP936"
LEADS = range(0x81, 0xFF)
TRAILS = range(0x40, 0xFF)

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p,
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def open_converter(to_code, from_code):
    cd = libc.iconv_open(to_code, from_code)
    if cd is None or cd == FAILED:
        sys.exit(f"iconv does not know {from_code.decode()} -> {to_code.decode()}")
    return cd


def convert(cd, data):
    """The whole of data converted, or None when iconv refuses any of it."""
    in_buf = ctypes.create_string_buffer(data, len(data))
    out_buf = ctypes.create_string_buffer(16)
    in_ptr = ctypes.c_char_p(ctypes.addressof(in_buf))
    out_ptr = ctypes.c_char_p(ctypes.addressof(out_buf))
    in_left = ctypes.c_size_t(len(data))
    out_left = ctypes.c_size_t(len(out_buf))
    libc.iconv(cd, None, None, None, None)
    done = libc.iconv(cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                      ctypes.byref(out_ptr), ctypes.byref(out_left))
    if done == FAILED or in_left.value != 0:
        return None
    return out_buf.raw[:len(out_buf) - out_left.value]


def main():
    decoder = open_converter(b"UTF-16LE", CODE_PAGE)
    encoder = open_converter(CODE_PAGE, b"UTF-16LE")
    chunks = {}
    defined = 0
    for lead in LEADS:
        units = []
        for trail in TRAILS:
            out = convert(decoder, bytes([lead, trail]))
            unit = 0
            if out is not None and len(out) == 2:
                unit = int.from_bytes(out, "little")
                # Only pairs that encode back to themselves go in, so that the
                # client's two directions agree.
                if convert(encoder, out) != bytes([lead, trail]):
                    unit = 0
            if unit:
                defined += 1
            units.append(unit)
        chunks[lead] = units

    out = sys.stdout
    out.write("# Code page 936 double-byte table, generated from glibc iconv by\n")
    out.write("# tools/codepage/make_codepage_table.py; do not edit by hand.\n")
    out.write("# \"@XX\" starts the chunk of lead byte XX; then the UTF-16 code units of\n")
    out.write("# trail bytes 40..FE in order, 0000 where the pair is undefined.\n")
    out.write(f"# {defined} defined pairs.\n")
    for lead in LEADS:
        out.write(f"@{lead:02X}\n")
        units = chunks[lead]
        for i in range(0, len(units), 16):
            out.write(" ".join(f"{u:04X}" for u in units[i:i + 16]) + "\n")


if __name__ == "__main__":
    main()
