#!/usr/bin/python3
"""Draws the skin's images in one flat style for the dark skin.

Every image is drawn at 1x (the size its layout gives at 96 DPI) and at 2x
(saved beside it with "@2x" before the extension, which the window layer
takes above 100 % DPI), each supersampled and reduced so edges stay smooth.
Needs Pillow (Debian's python3-pil); the build does not run this script.

Usage: draw_skin_images.py    rewrite the images under data/skin
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SKIN = os.path.join(ROOT, "data", "skin")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SUPERSAMPLE = 4

# The dark skin's colours (those of the layouts).
WINDOW = (22, 23, 27, 255)
PANEL = (30, 31, 36, 255)
FACE = (42, 44, 51, 255)
FACE_HOT = (54, 57, 66, 255)
FACE_PUSHED = (34, 35, 41, 255)
LINE = (58, 61, 69, 255)
GLYPH = (176, 179, 186, 255)
GLYPH_HOT = (255, 255, 255, 255)
ACCENT = (210, 35, 42, 255)
ACCENT_DARK = (160, 24, 30, 255)
GREEN = (64, 200, 120, 255)
CLEAR = (0, 0, 0, 0)


class Pen:
    """Draws in 1x pixel coordinates on a canvas of any scale."""

    def __init__(self, image, scale):
        self.draw = ImageDraw.Draw(image)
        self.s = scale

    def _box(self, box):
        return [round(v * self.s) for v in box]

    def _width(self, width):
        return max(1, round(width * self.s))

    def rect(self, box, fill=None, outline=None, width=1, radius=0):
        self.draw.rounded_rectangle(self._box(box), radius=radius * self.s, fill=fill, outline=outline,
                                    width=self._width(width))

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=self._width(width))

    def arc(self, box, start, end, fill, width):
        self.draw.arc(self._box(box), start, end, fill=fill, width=self._width(width))

    def line(self, points, fill, width):
        flat = [round(v * self.s) for point in points for v in point]
        self.draw.line(flat, fill=fill, width=self._width(width), joint="curve")
        radius = width * self.s / 2
        for x, y in (points[0], points[-1]):
            self.draw.ellipse([x * self.s - radius, y * self.s - radius, x * self.s + radius, y * self.s + radius],
                              fill=fill)

    def polygon(self, points, fill):
        self.draw.polygon([(x * self.s, y * self.s) for x, y in points], fill=fill)

    def text(self, centre, text, size, fill):
        font = ImageFont.truetype(FONT, round(size * self.s))
        self.draw.text((centre[0] * self.s, centre[1] * self.s), text, font=font, fill=fill, anchor="mm")


def save(relative, size, painter, supersample=SUPERSAMPLE):
    """Draws `painter` at 1x and 2x into data/skin/`relative`."""
    base, extension = os.path.splitext(os.path.join(SKIN, relative))
    os.makedirs(os.path.dirname(base), exist_ok=True)
    for factor, path in ((1, base + extension), (2, base + "@2x" + extension)):
        scale = factor * supersample
        canvas = Image.new("RGBA", (size[0] * scale, size[1] * scale), CLEAR)
        painter(Pen(canvas, scale))
        canvas.resize((size[0] * factor, size[1] * factor), Image.LANCZOS).save(path, optimize=True)


# Title bar: 40 x 50 buttons, a 16 x 16 glyph in the middle.

def glyph_skin(p, c):
    p.polygon([(12, 19), (16, 17), (18, 19), (22, 19), (24, 17), (28, 19), (28, 23), (25, 23), (25, 33),
               (15, 33), (15, 23), (12, 23)], c)


def glyph_gamemode(p, c):
    p.rect((11, 19, 29, 31), fill=c, radius=5)
    p.rect((14.5, 24.25, 19.5, 25.75), fill=PANEL)
    p.rect((16.25, 22.5, 17.75, 27.5), fill=PANEL)
    p.ellipse((22.5, 22.5, 24.5, 24.5), fill=PANEL)
    p.ellipse((24.5, 25.5, 26.5, 27.5), fill=PANEL)


def glyph_cloud(p, c):
    p.ellipse((11, 24, 19, 32), fill=c)
    p.ellipse((15, 18, 25, 28), fill=c)
    p.ellipse((21, 23, 29, 31), fill=c)
    p.rect((15, 27, 25, 32), fill=c)


def glyph_glintview(p, c):
    p.ellipse((14, 16, 26, 28), fill=c)
    p.rect((17, 26, 23, 30), fill=c)
    p.rect((17, 31, 23, 33), fill=c, radius=1)
    p.line([(20, 20), (18.5, 23), (21.5, 23), (20, 26)], PANEL, 1.3)


def glyph_setting(p, c):
    teeth = []
    for i in range(16):
        angle = math.pi * 2 * i / 16
        radius = 8.5 if i % 2 == 0 else 6.5
        teeth.append((20 + radius * math.cos(angle), 25 + radius * math.sin(angle)))
    p.polygon(teeth, c)
    p.ellipse((14, 19, 26, 31), fill=c)
    p.ellipse((17.5, 22.5, 22.5, 27.5), fill=PANEL)


def glyph_min(p, c):
    p.line([(13, 25), (27, 25)], c, 1.6)


def glyph_max(p, c):
    p.rect((13, 18, 27, 32), outline=c, width=1.6, radius=1.5)


def glyph_restore(p, c):
    p.rect((13, 21, 24, 32), outline=c, width=1.6, radius=1.5)
    p.line([(16.5, 18), (27, 18), (27, 28.5)], c, 1.6)


def glyph_close(p, c):
    p.line([(14, 19), (26, 31)], c, 1.8)
    p.line([(26, 19), (14, 31)], c, 1.8)


TITLE_BUTTONS = {"skin": glyph_skin, "gamemode": glyph_gamemode, "cloud": glyph_cloud,
                 "glintview": glyph_glintview, "setting": glyph_setting, "min": glyph_min, "max": glyph_max,
                 "restore": glyph_restore, "close": glyph_close}


def title_button(glyph, state, danger):
    def paint(p):
        if state == "hot":
            p.rect((2, 9, 38, 41), fill=ACCENT if danger else FACE_HOT, radius=6)
        elif state == "pushed":
            p.rect((2, 9, 38, 41), fill=ACCENT_DARK if danger else FACE, radius=6)
        glyph(p, GLYPH if state == "normal" else GLYPH_HOT)
    return paint


# Device selector: 70 x 70 entries, the device's glyph in a card.

def glyph_keyboard(p, c):
    p.rect((12, 24, 58, 46), fill=c, radius=4)
    for row, (top, inset) in enumerate(((28, 15), (33, 17), (38, 19))):
        for column in range(8 - row):
            left = inset + column * 5
            p.rect((left, top, left + 3.2, top + 3.2), fill=FACE, radius=0.8)
    p.rect((24, 42, 46, 44), fill=FACE, radius=0.8)


def glyph_mouse(p, c):
    p.rect((24, 16, 46, 52), fill=c, radius=11)
    p.line([(35, 17), (35, 30)], FACE, 1.5)
    p.rect((33.5, 21, 36.5, 27), fill=FACE, radius=1.5)


def glyph_hard_pad(p, c):
    p.rect((11, 20, 59, 50), fill=c, radius=3)
    p.rect((14, 23, 56, 47), outline=FACE, width=1.5, radius=2)


def glyph_soft_pad(p, c):
    p.rect((11, 20, 59, 50), fill=c, radius=8)
    for x in range(16, 56, 5):
        p.line([(x, 23.5), (x + 2, 23.5)], FACE, 1)
        p.line([(x, 46.5), (x + 2, 46.5)], FACE, 1)


def glyph_headset(p, c):
    p.arc((17, 15, 53, 51), 180, 360, c, 3.5)
    p.line([(17.5, 33), (17.5, 38)], c, 3.5)
    p.line([(52.5, 33), (52.5, 38)], c, 3.5)
    p.rect((14, 33, 24, 50), fill=c, radius=4)
    p.rect((46, 33, 56, 50), fill=c, radius=4)


def glyph_hub(p, c):
    p.rect((14, 26, 56, 44), fill=c, radius=4)
    for left in (19, 30, 41):
        p.rect((left, 32, left + 9, 37), fill=FACE, radius=1)
    p.line([(35, 18), (35, 26)], c, 3)


def glyph_unknown(p, c):
    p.ellipse((19, 19, 51, 51), outline=c, width=3)
    p.text((35, 35.5), "?", 20, c)


DEVICE_KINDS = {"kb": glyph_keyboard, "ms": glyph_mouse, "hard_mp": glyph_hard_pad, "soft_mp": glyph_soft_pad,
                "hd": glyph_headset, "hub": glyph_hub, "unknow": glyph_unknown}


def sync_badge(p, colour):
    p.ellipse((49, 5, 65, 21), fill=colour)
    p.arc((52, 8, 62, 18), 200, 340, GLYPH_HOT, 1.6)
    p.arc((52, 8, 62, 18), 20, 160, GLYPH_HOT, 1.6)
    p.polygon([(61.5, 9.5), (63.5, 13), (59.5, 13)], GLYPH_HOT)
    p.polygon([(52.5, 16.5), (50.5, 13), (54.5, 13)], GLYPH_HOT)


def device_icon(glyph, selected, synchro):
    def paint(p):
        p.rect((1, 1, 69, 69), fill=FACE, outline=ACCENT if selected else LINE, width=1.5 if selected else 1,
               radius=8)
        if selected:
            p.rect((20, 61, 50, 64), fill=ACCENT, radius=1.5)
        glyph(p, GLYPH_HOT if selected else GLYPH)
        if synchro:
            sync_badge(p, ACCENT if selected else LINE)
    return paint


# Power indicator: 24 x 24.

def battery(p, level, colour):
    p.rect((3, 7, 19, 17), outline=GLYPH, width=1.5, radius=2)
    p.rect((19.5, 10, 21.5, 14), fill=GLYPH, radius=0.8)
    if level > 0:
        p.rect((5.5, 9.5, 5.5 + 11 * level, 14.5), fill=colour, radius=1)


def bolt(p, colour):
    p.polygon([(12.5, 5), (7.5, 13), (11, 13), (9.5, 19), (15, 11), (11.5, 11)], colour)


def phone(mark):
    def paint(pen):
        pen.rect((6, 2, 18, 22), outline=GLYPH, width=1.5, radius=2.5)
        mark(pen)
    return paint


def phone_iphone(p):
    p.ellipse((10.5, 17, 13.5, 20), outline=GLYPH, width=1)


def phone_samsung(p):
    p.line([(10, 4.5), (14, 4.5)], GLYPH, 1)
    p.line([(9, 19), (15, 19)], GLYPH, 1)


def phone_other(p):
    p.text((12, 12), "?", 9, GLYPH)


def phone_none(p):
    p.line([(3, 21), (21, 3)], ACCENT, 1.8)


POWER_IMAGES = {
    "power/powered.png": lambda p: battery(p, 1.0, GREEN),
    "power/power.png": lambda p: battery(p, 0.55, GLYPH),
    "power/powering.png": lambda p: (battery(p, 0.55, GLYPH), bolt(p, GREEN)),
    "power/wuxian_powering.png": lambda p: (battery(p, 0.55, GLYPH), bolt(p, GREEN),
                                            p.arc((15, 0, 25, 10), 300, 360, GLYPH, 1.2),
                                            p.arc((12, -3, 28, 13), 300, 360, GLYPH, 1.2)),
    "power/wireless_logo.png": lambda p: (p.ellipse((10.5, 17.5, 13.5, 20.5), fill=GLYPH),
                                          p.arc((7, 13, 17, 23), 225, 315, GLYPH, 1.6),
                                          p.arc((3, 9, 21, 27), 225, 315, GLYPH, 1.6),
                                          p.arc((-1, 5, 25, 31), 225, 315, GLYPH, 1.6)),
    "power/Phone_type_iphone.png": phone(phone_iphone),
    "power/Phone_type_samsung.png": phone(phone_samsung),
    "power/Phone_type_other.png": phone(phone_other),
    "power/Phone_type_no_device.png": phone(phone_none),
}


# Sliders: the filled track and the two thumbs.

SLIDER_IMAGES = {
    "Control/SliderBar_BK1.png": ((200, 6), lambda p: p.rect((0, 0, 200, 6), fill=ACCENT, radius=3)),
    "Control/SliderBar1_Thumb.png": ((16, 16), lambda p: (p.ellipse((1, 1, 15, 15), fill=ACCENT),
                                                          p.ellipse((5, 5, 11, 11), fill=GLYPH_HOT))),
    "Control/SliderBar2_Thumb.png": ((16, 16), lambda p: (p.ellipse((1, 1, 15, 15), fill=FACE_HOT),
                                                          p.ellipse((5, 5, 11, 11), fill=GLYPH))),
}


# Keyboard picture: the case and the key caps (drawn nine-grid, corners 6
# for the keys, 16 for the case), the LED light and the changed-key mark.

def key_cap(face, rim):
    def paint(p):
        p.rect((0.5, 0.5, 31.5, 31.5), fill=rim, radius=5)
        p.rect((1.5, 1.5, 30.5, 29), fill=face, radius=4.5)
    return paint


def key_light(p):
    # Tinted with the LED's colour: a bright rim and a faint glow inside.
    p.rect((0.5, 0.5, 31.5, 31.5), fill=(255, 255, 255, 70), radius=5)
    p.rect((0.5, 0.5, 31.5, 31.5), outline=(255, 255, 255, 255), width=1.6, radius=5)


def key_set(p):
    p.polygon([(24, 1), (31, 1), (31, 8)], ACCENT)


def keyboard_case(p):
    p.rect((0, 0, 64, 64), fill=(12, 13, 16, 255), outline=(50, 52, 60, 255), width=1.5, radius=14)
    p.rect((4, 4, 60, 60), outline=(24, 25, 30, 255), width=1, radius=11)


KEYBOARD_IMAGES = {
    "keyboard/key_normal.png": ((32, 32), key_cap((40, 42, 49, 255), (24, 25, 30, 255))),
    "keyboard/key_hot.png": ((32, 32), key_cap((58, 61, 71, 255), (96, 100, 112, 255))),
    "keyboard/key_pushed.png": ((32, 32), key_cap((30, 31, 37, 255), ACCENT)),
    "keyboard/key_light.png": ((32, 32), key_light),
    "keyboard/key_set.png": ((32, 32), key_set),
    "keyboard/case.png": ((64, 64), keyboard_case),
}


# Selector arrows: 32 x 70.

def chevron(direction, state):
    def paint(p):
        if state != "normal":
            p.rect((0, 0, 32, 70), fill=FACE_HOT if state == "hot" else FACE, radius=6)
        colour = GLYPH if state == "normal" else GLYPH_HOT
        x = 14 if direction == "prev" else 18
        p.line([(x + 4 * (1 if direction == "prev" else -1), 28), (x, 35),
                (x + 4 * (1 if direction == "prev" else -1), 42)], colour, 2)
    return paint


def background(p):
    p.rect((0, 0, 1000, 640), fill=WINDOW)
    for step in range(40):
        # A faint glow from the top right, in flat bands.
        p.ellipse((700 - step * 12, -300 - step * 8, 1300 + step * 12, 260 + step * 8),
                  fill=(22 + (40 - step) // 8, 23 + (40 - step) // 10, 27 + (40 - step) // 8, 255))


def tinted_background(glow):
    """The window's background with a glow of its own colour, for the skin chooser."""
    def blend(weight):
        return tuple(round(WINDOW[i] + (glow[i] - WINDOW[i]) * weight) for i in range(3)) + (255,)

    def paint(p):
        p.rect((0, 0, 1000, 640), fill=blend(0.12))
        for step in range(40):
            weight = (40 - step) / 40
            p.ellipse((700 - step * 12, -300 - step * 8, 1300 + step * 12, 260 + step * 8),
                      fill=blend(0.12 + weight * 0.6))
    return paint


# The skin chooser's pictures.
SKIN_PICTURES = {
    "skin/skin_dusk.png": (120, 72, 160),
    "skin/skin_ember.png": (210, 35, 42),
    "skin/skin_ocean.png": (30, 110, 190),
}


# The shooting editor's gun pictures: 312 x 150, a gun's outline and the
# climb of its spray as dots, one picture per gun.

def gun_picture(barrel, stock, magazine, climb):
    def paint(p):
        p.rect((0, 0, 312, 150), fill=PANEL, outline=LINE, width=1, radius=8)
        p.rect((40, 58, 40 + barrel, 70), fill=FACE_HOT, radius=3)
        p.polygon([(40, 58), (40 - stock, 62), (40 - stock, 86), (40, 76)], FACE_HOT)
        p.polygon([(70, 70), (70 + magazine // 2, 70), (64 + magazine // 2, 70 + magazine), (60, 70 + magazine)],
                  FACE)
        p.polygon([(92, 70), (104, 70), (98, 92), (88, 92)], FACE)
        for shot in range(10):
            x = 250 + round(math.sin(shot * 1.3) * shot * 1.5)
            y = 128 - shot * climb
            p.ellipse((x - 3, y - 3, x + 3, y + 3), fill=ACCENT if shot == 0 else GLYPH)
    return paint


GUN_PICTURES = {
    "shoot/gun_0.png": gun_picture(150, 28, 30, 11),
    "shoot/gun_1.png": gun_picture(110, 20, 40, 9),
    "shoot/gun_2.png": gun_picture(90, 0, 24, 6),
    "shoot/gun_3.png": gun_picture(180, 34, 16, 4),
}


def main():
    for name, glyph in TITLE_BUTTONS.items():
        for state in ("normal", "hot", "pushed"):
            save("title/%s_%s.png" % (name, state), (40, 50), title_button(glyph, state, name == "close"))
    for prefix, glyph in DEVICE_KINDS.items():
        for suffix, selected, synchro in (("normal", False, False), ("selected", True, False),
                                          ("synchro_normal", False, True), ("synchro_selected", True, True)):
            save("common/device_ico/%s_device_%s.png" % (prefix, suffix), (70, 70),
                 device_icon(glyph, selected, synchro))
    for path, painter in POWER_IMAGES.items():
        save(path, (24, 24), painter)
    for path, (size, painter) in list(SLIDER_IMAGES.items()) + list(KEYBOARD_IMAGES.items()):
        save(path, size, painter)
    for direction in ("prev", "next"):
        for state in ("normal", "hot", "pushed"):
            save("common/%s_%s.png" % (direction, state), (32, 70), chevron(direction, state))
    # Soft bands need no supersampling, and the 2x picture is large already.
    save("common/background.png", (1000, 640), background, supersample=1)
    for path, glow in SKIN_PICTURES.items():
        save(path, (1000, 640), tinted_background(glow), supersample=1)
    for path, painter in GUN_PICTURES.items():
        save(path, (312, 150), painter)


if __name__ == "__main__":
    main()
