#!/usr/bin/python3
"""Writes a small uncompressed DNG: make_dng.py OUT [WIDTH HEIGHT].

IFD0 holds an 8-bit RGB preview of half the size, flat blue; its SubIFD the
16-bit RGGB sensor data, flat red as the camera saw it. The colour matrix is
that of linear sRGB and the white balance neutral, so a developed picture is
red and the preview blue: which one is shown tells the two apart.
Only the standard library, so any Debian python3 runs it.
"""
import struct
import sys

out = sys.argv[1]
width, height = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (512, 384)
pw, ph = width // 2, height // 2

# XYZ (D65) to linear sRGB, the camera's matrix here.
XYZ_TO_RGB = [3.2404542, -1.5371385, -0.4985314,
              -0.9692660, 1.8760108, 0.0415560,
              0.0556434, -0.2040259, 1.0572252]

BYTE, ASCII, SHORT, LONG, RATIONAL, SRATIONAL = 1, 2, 3, 4, 5, 10
SIZES = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8, SRATIONAL: 8}


def pack_values(kind, values):
    if kind == ASCII:
        return values.encode() + b"\0"
    if kind == BYTE:
        return bytes(values)
    if kind == SHORT:
        return struct.pack("<%dH" % len(values), *values)
    if kind == LONG:
        return struct.pack("<%dI" % len(values), *values)
    if kind == RATIONAL:
        return b"".join(struct.pack("<II", n, d) for n, d in values)
    return b"".join(struct.pack("<ii", n, d) for n, d in values)


def ifd_bytes(entries, at, next_ifd=0):
    """An IFD at offset `at` with its values right behind it."""
    entries = sorted(entries)
    head = 2 + 12 * len(entries) + 4
    data = b""
    table = struct.pack("<H", len(entries))
    for tag, kind, values in entries:
        raw = pack_values(kind, values)
        count = len(raw) // SIZES[kind]
        if len(raw) <= 4:
            table += struct.pack("<HHI", tag, kind, count) + raw.ljust(4, b"\0")
        else:
            table += struct.pack("<HHII", tag, kind, count, at + head + len(data))
            data += raw + (b"\0" if len(raw) % 2 else b"")
    return table + struct.pack("<I", next_ifd) + data


preview = bytes([0, 0, 255]) * (pw * ph)
# RGGB: red sites at even rows and columns.
even_row = struct.pack("<HH", 50000, 3000) * (width // 2)
odd_row = struct.pack("<HH", 3000, 3000) * (width // 2)
sensor = (even_row + odd_row) * (height // 2)

# Layout: header, pixel data, then the two IFDs.
preview_at = 8
sensor_at = preview_at + len(preview)
ifd0_at = sensor_at + len(sensor)
common = [
    (0x010F, ASCII, "Kavelo"), (0x0110, ASCII, "Test Sensor"),
    (0xC612, BYTE, [1, 4, 0, 0]), (0xC613, BYTE, [1, 1, 0, 0]),
    (0xC614, ASCII, "Kavelo Test Sensor"),
    (0xC621, SRATIONAL, [(round(v * 10000), 10000) for v in XYZ_TO_RGB]),
    (0xC65A, SHORT, [21]),  # CalibrationIlluminant1: D65
    (0xC628, RATIONAL, [(1, 1)] * 3),  # AsShotNeutral
    (0x0112, SHORT, [1]),
]
def first_ifd(sub_at):
    return ifd_bytes(common + [
        (0x00FE, LONG, [1]), (0x0100, LONG, [pw]), (0x0101, LONG, [ph]),
        (0x0102, SHORT, [8, 8, 8]), (0x0103, SHORT, [1]), (0x0106, SHORT, [2]),
        (0x0111, LONG, [preview_at]), (0x0115, SHORT, [3]), (0x0116, LONG, [ph]),
        (0x0117, LONG, [len(preview)]), (0x011C, SHORT, [1]),
        (0x014A, LONG, [sub_at]),
    ], ifd0_at)


# IFD0's length does not depend on where its SubIFD lies.
sub_at = ifd0_at + len(first_ifd(0))
sub_at += sub_at % 2
ifd0 = first_ifd(sub_at)
sub = ifd_bytes([
    (0x00FE, LONG, [0]), (0x0100, LONG, [width]), (0x0101, LONG, [height]),
    (0x0102, SHORT, [16]), (0x0103, SHORT, [1]), (0x0106, SHORT, [32803]),
    (0x0111, LONG, [sensor_at]), (0x0115, SHORT, [1]), (0x0116, LONG, [height]),
    (0x0117, LONG, [len(sensor)]), (0x011C, SHORT, [1]),
    (0x828D, SHORT, [2, 2]), (0x828E, BYTE, [0, 1, 1, 2]),
    (0xC61A, LONG, [0]), (0xC61D, LONG, [65535]),
], sub_at)

with open(out, "wb") as f:
    body = b"II*\0" + struct.pack("<I", ifd0_at) + preview + bytes(sensor) + ifd0
    body = body.ljust(sub_at, b"\0")
    f.write(body + sub)
