#!/usr/bin/env python3
"""Makes softbank_to_unicode.txt from the Unicode data file EmojiSources.txt.

EmojiSources.txt gives each emoji's SoftBank code in Shift_JIS; the faces of the chat use
the SoftBank private-use code points. Each block of 90 private-use points maps to one half
of a Shift_JIS row, whose trail bytes skip 0x7F.

Usage: make_softbank_table.py [/usr/share/unicode/EmojiSources.txt] > softbank_to_unicode.txt
"""
import sys

# (first private-use point, Shift_JIS lead byte, first trail byte)
BLOCKS = [(0xE001, 0xF9, 0x41), (0xE101, 0xF7, 0x41), (0xE201, 0xF7, 0xA1),
          (0xE301, 0xF9, 0xA1), (0xE401, 0xFB, 0x41), (0xE501, 0xFB, 0xA1)]


def sjis_to_pua(code):
    lead, trail = code >> 8, code & 0xFF
    for first, block_lead, first_trail in BLOCKS:
        if lead != block_lead:
            continue
        if first_trail == 0x41 and 0x41 <= trail <= 0x9B and trail != 0x7F:
            return first + trail - 0x41 - (1 if trail > 0x7F else 0)
        if first_trail == 0xA1 and 0xA1 <= trail <= 0xFA:
            return first + trail - 0xA1
    return None


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/EmojiSources.txt"
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split(";")
            if len(fields) < 4 or not fields[3]:
                continue
            pua = sjis_to_pua(int(fields[3], 16))
            if pua is not None and pua not in rows:
                rows[pua] = fields[0]
    print("# SoftBank private-use code point;Unicode code points (space separated)")
    print("# Made by make_softbank_table.py from the Unicode data file EmojiSources.txt.")
    for pua in sorted(rows):
        print("%04X;%s" % (pua, rows[pua]))


main()
