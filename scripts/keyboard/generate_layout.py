#!/usr/bin/python3
"""Writes the keyboard page (keyboarddevice.xml) from the key geometry table.

Every key button key_N sits where the key that position N holds by default
sits on a full-size keyboard; the default codes come from the keyboard's
default profile document, the places from geometry.tsv beside this script.

Usage: generate_layout.py            rewrite the committed layout
       generate_layout.py --check    exit 1 when the committed layout differs
Standard library only, so that the build's test can run it.
"""

import json
import os
import sys
from xml.sax.saxutils import quoteattr

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GEOMETRY = os.path.join(ROOT, "scripts", "keyboard", "geometry.tsv")
DEFAULT_PROFILE = os.path.join(ROOT, "data", "DefaultData", "keyboard.Json")
LAYOUT = os.path.join(ROOT, "data", "skin", "XML", "DeviceXml", "keyboarddevice.xml")

KEY_COUNT = 126
# Pixels at 96 DPI: one key unit across, one row down (shorter, so that the
# panels under the picture fit the window), the gap between two keys, the
# picture's size and the case's rim around the keys.
UNIT = 38
ROW_PITCH = 32
KEY_GAP = 4
PANEL_WIDTH = 964
PANEL_HEIGHT = 244
PANEL_TOP_GAP = 6
PAGE_WIDTH = 998  # inside the main window's border
MACRO_COLUMN_X = -1.25  # the leftmost key edge of the table, in key units


class LayoutError(Exception):
    pass


def read_default_codes():
    """The default code word (type << 16 | parameter << 8 | code) of every key."""
    with open(DEFAULT_PROFILE, encoding="utf-8") as document:
        profile = json.load(document)
    keys = profile["Device"][0]["KeyList"]
    if len(keys) != KEY_COUNT:
        raise LayoutError("the default profile lists %d keys, not %d" % (len(keys), KEY_COUNT))
    return [key["DefaultAssignment"] for key in keys]


def parse_code(text):
    kind, parameter, code = (int(part, 16) for part in text.split("/"))
    return kind << 16 | parameter << 8 | code


def read_geometry():
    rows = []
    with open(GEOMETRY, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 6:
                raise LayoutError("geometry.tsv:%d: 6 cells expected" % number)
            code, x, y, width, height, legend = cells
            rows.append({"code": parse_code(code), "x": float(x), "y": float(y),
                         "width": float(width), "height": float(height), "legend": legend})
    return rows


def place_keys(codes, rows):
    """Key index -> geometry row; rows sharing a code go to its keys in order."""
    free = {}
    for row in rows:
        free.setdefault(row["code"], []).append(row)
    placed = []
    for index, code in enumerate(codes):
        if not free.get(code):
            raise LayoutError("no place for key %d (default code %06X)" % (index, code))
        placed.append(free[code].pop(0))
    left_over = [row for queue in free.values() for row in queue]
    if left_over:
        raise LayoutError("%d geometry rows match no key" % len(left_over))
    return placed


def margins(rows):
    width = max(row["x"] + row["width"] for row in rows) - MACRO_COLUMN_X
    height = max(row["y"] + row["height"] for row in rows)
    return (PANEL_WIDTH - round(width * UNIT)) // 2, (PANEL_HEIGHT - round(height * ROW_PITCH)) // 2


def key_rect(row, margin_x, margin_y):
    left = margin_x + round((row["x"] - MACRO_COLUMN_X) * UNIT)
    top = margin_y + round(row["y"] * ROW_PITCH)
    right = margin_x + round((row["x"] + row["width"] - MACRO_COLUMN_X) * UNIT)
    bottom = margin_y + round((row["y"] + row["height"]) * ROW_PITCH)
    half = KEY_GAP // 2
    return left + half, top + half, right - half, bottom - half


def key_element(index, row, margin_x, margin_y):
    attributes = [("name", "key_%d" % index), ("userdata", "light_%d" % index), ("style", "keyboard_key"),
                  ("float", "true"), ("pos", "%d,%d,%d,%d" % key_rect(row, margin_x, margin_y))]
    if row["legend"]:
        attributes += [("text", row["legend"]), ("resourcetext", "true")]
    return "<DeviceKeyButton %s/>" % " ".join("%s=%s" % (name, quoteattr(value)) for name, value in attributes)


HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by scripts/keyboard/generate_layout.py from scripts/keyboard/geometry.tsv;
     edit those and run the script again. The keyboard's page: its picture, the
     case with one button per key where the key sits (named key_N, lit as LED N
     through its user data, its legend a language key), and the function pages. -->
<HalvornKeyboardDevice>
  <Style name="keyboard_key" font="9" align="center" textcolor="#FFD8DAE0" hottextcolor="#FFFFFFFF"
         pushedtextcolor="#FFFFFFFF" disabledtextcolor="#FF5A5D66"
         normalimage="file='keyboard/key_normal.png' corner='6,6,6,6'"
         hotimage="file='keyboard/key_hot.png' corner='6,6,6,6'"
         pushedimage="file='keyboard/key_pushed.png' corner='6,6,6,6'"
         lightimage="file='keyboard/key_light.png' corner='6,6,6,6'"
         keysetimage="file='keyboard/key_set.png' corner='6,6,6,6'"/>
  <VerticalLayout>
    <Include source="XML\\CustomControlXML\\DeviceProfile.xml"/>
    <SelectPanel name="keyboard_device_key_light" height="%d" width="%d" padding="%d,%d,0,0"
                 bkimage="file='keyboard/case.png' corner='16,16,16,16'">
"""

FOOTER = """    </SelectPanel>
    <!-- Page 0 holds the pages beside the picture: lighting, keys and one
         unused; the macro, pointer and system pages follow. -->
    <TabLayout name="device_function_switch">
      <TabLayout name="device_key_function_switch">
        <HorizontalLayout>
          <Include source="XML\\CustomControlXML\\LightControl.xml"/>
        </HorizontalLayout>
        <HorizontalLayout>
          <Include source="XML\\CustomControlXML\\KeySetControl.xml"/>
        </HorizontalLayout>
        <HorizontalLayout/>
      </TabLayout>
      <HorizontalLayout>
        <Include source="XML\\CustomControlXML\\MacroControl.xml"/>
      </HorizontalLayout>
      <HorizontalLayout/>
      <HorizontalLayout>
        <Include source="XML\\CustomControlXML\\KeyboardSystemPage.xml"/>
      </HorizontalLayout>
    </TabLayout>
  </VerticalLayout>
</HalvornKeyboardDevice>
"""


def layout_text():
    rows = read_geometry()
    placed = place_keys(read_default_codes(), rows)
    margin_x, margin_y = margins(rows)
    lines = [HEADER % (PANEL_HEIGHT, PANEL_WIDTH, (PAGE_WIDTH - PANEL_WIDTH) // 2, PANEL_TOP_GAP)]
    for index, row in enumerate(placed):
        lines.append("      %s\n" % key_element(index, row, margin_x, margin_y))
    lines.append(FOOTER)
    return "".join(lines)


def main(arguments):
    try:
        text = layout_text()
    except (LayoutError, OSError, ValueError, KeyError) as error:
        print("keyboard layout: %s" % error, file=sys.stderr)
        return 2
    if arguments[1:] == ["--check"]:
        with open(LAYOUT, encoding="utf-8") as committed:
            if committed.read() != text:
                print("keyboarddevice.xml differs from what generate_layout.py writes", file=sys.stderr)
                return 1
        return 0
    with open(LAYOUT, "w", encoding="utf-8") as layout:
        layout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
