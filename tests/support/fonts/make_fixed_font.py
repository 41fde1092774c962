#!/usr/bin/env python3
"""Writes LuFixed.ttf, the font of fixed metrics that the text tests measure with.

Every glyph is a rectangle and every advance is 640 units of an em of 1024: capitals and digits reach from the
baseline to 1024 (the text height), small letters to 768, and g, j, p, q, y and the small y with acute down to -256.
In text heights, a character then advances 0.625 and its ink runs from 0.125 to 0.5; all are binary fractions, which
the rasteriser's fixed-point units keep exact, so that tests can compare exact positions. The space has no ink. Run it
from anywhere; it needs only the standard library.
"""

import os
import struct

UNITS = 1024
ADVANCE = 640
LEFT, RIGHT = 128, 512
CAPITAL, SMALL, DESCENT = 1024, 768, -256
FAMILY = "LU Fixed"

CHARACTERS = [chr(code) for code in range(0x21, 0x7F)] + ["\u00b0", "\u00b1", "\u00d8", "\u00e9", "\u00fd"]
DESCENDING = set("gjpqy\u00fd")


def box(character):
    if character in DESCENDING:
        return DESCENT, SMALL
    if character.islower():
        return 0, SMALL
    return 0, CAPITAL


def glyph_data(character):
    if character is None:
        return b""
    bottom, top = box(character)
    points = [(LEFT, bottom), (LEFT, top), (RIGHT, top), (RIGHT, bottom)]
    data = struct.pack(">hhhhh", 1, LEFT, bottom, RIGHT, top)
    data += struct.pack(">HH", 3, 0)
    data += bytes([0x01] * 4)
    x = y = 0
    xs = ys = b""
    for px, py in points:
        xs += struct.pack(">h", px - x)
        ys += struct.pack(">h", py - y)
        x, y = px, py
    data += xs + ys
    return data + b"\0" * (-len(data) % 4)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap(codes):
    segments = [(code, code, (glyph - code) % 0x10000) for code, glyph in codes] + [(0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    search = 2 ** (count.bit_length() - 1) * 2
    subtable = struct.pack(">HHHHHHH", 4, 0, 0, count * 2, search, search.bit_length() - 2, count * 2 - search)
    subtable += b"".join(struct.pack(">H", end) for _, end, _ in segments) + b"\0\0"
    subtable += b"".join(struct.pack(">H", start) for start, _, _ in segments)
    subtable += b"".join(struct.pack(">H", delta) for _, _, delta in segments)
    subtable += b"\0\0" * count
    subtable = subtable[:2] + struct.pack(">H", len(subtable)) + subtable[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable


def name():
    names = {1: FAMILY, 2: "Regular", 3: FAMILY + " Regular", 4: FAMILY + " Regular", 6: "LUFixed-Regular"}
    records = b""
    strings = b""
    for number, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, number, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">HHH", 0, len(names), 6 + len(records)) + records + strings


def main():
    glyphs = [None, " "] + CHARACTERS
    data = [glyph_data(None if character == " " else character) for character in glyphs]
    offsets = [0]
    for each in data:
        offsets.append(offsets[-1] + len(each))
    count = len(glyphs)
    codes = [(ord(character), index) for index, character in enumerate(glyphs) if character]

    tables = {
        "OS/2": struct.pack(">HhHHHhhhhhhhhhhh", 4, ADVANCE, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480, 50, 300, 0)
        + bytes(10) + struct.pack(">IIII", 1, 0, 0, 0) + b"NONE"
        + struct.pack(">HHHhhhHHII", 0x40, 0x20, 0xFD, CAPITAL, DESCENT, 0, CAPITAL, -DESCENT, 1, 0)
        + struct.pack(">hhHHH", SMALL, CAPITAL, 0, 0x20, 1),
        "cmap": cmap(codes),
        "glyf": b"".join(data),
        "head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, UNITS, 0, 0,
                            LEFT, DESCENT, RIGHT, CAPITAL, 0, 8, 2, 1, 0),
        "hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, CAPITAL, DESCENT, 0, ADVANCE, 0, ADVANCE - RIGHT, RIGHT,
                            1, 0, 0, 0, 0, 0, 0, 0, count),
        "hmtx": b"".join(struct.pack(">Hh", ADVANCE, LEFT if each else 0) for each in data),
        "loca": b"".join(struct.pack(">I", offset) for offset in offsets),
        "maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, count, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        "name": name(),
        "post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 1, 0, 0, 0, 0),
    }

    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    header = struct.pack(">IHHHH", 0x10000, len(tags), search * 16, search.bit_length() - 1, len(tags) * 16 - search * 16)
    offset = len(header) + 16 * len(tags)
    directory = b""
    body = b""
    for tag in tags:
        table = tables[tag]
        directory += struct.pack(">4sIII", tag.encode(), checksum(table), offset + len(body), len(table))
        body += table + b"\0" * (-len(table) % 4)
    font = bytearray(header + directory + body)
    head = offset + sum(len(tables[tag]) + (-len(tables[tag]) % 4) for tag in tags[: tags.index("head")])
    struct.pack_into(">I", font, head + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)

    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "LuFixed.ttf")
    with open(target, "wb") as file:
        file.write(font)


if __name__ == "__main__":
    main()
