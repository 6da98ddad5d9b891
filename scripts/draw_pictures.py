#!/usr/bin/python3
"""Draws the window's pictures into resources/.

    section_diagram.jpg  488 x 160  the three cross-section sketches (Image1)
    logo.jpg             183 x  46  the deckslab wordmark (Image2)
    deckslab.png         256 x 256  the desktop icon (and the window's)
    deckslab-48.png       48 x  48  the same icon for small menus
    deckslab-N.png         N x   N  the same for the other sizes desktops ask
                                    for (16, 24, 32, 64, 128)

Run from anywhere:  /usr/bin/python3 scripts/draw_pictures.py
Needs python3-pil and fonts-liberation. The JPEGs are written at quality 95
without chroma subsampling, so the thin red and green lines stay sharp.

The sketches follow the window's default deck (B1 56, B2 15, B3 58, hs 75,
hc 80 mm). The widths are stretched against the heights where the true
proportions would leave no room for a label; the centroid lines sit at the
depths the default deck gives (deck centroid xc 31 mm, concrete centroid
hc' 59 mm, composite neutral axis xn 44 mm below the top).
"""

from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
FONT_DIR = Path("/usr/share/fonts/truetype/liberation")

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREEN = (0, 220, 0)
RED = (255, 40, 40)
GREY = (150, 150, 150)


def font(size, bold=False):
    name = "LiberationSans-Bold.ttf" if bold else "LiberationSans-Regular.ttf"
    return ImageFont.truetype(str(FONT_DIR / name), size)


LABEL = font(11)
SMALL = font(10)


# --- dimension drawing -------------------------------------------------------

def arrow_head(d, tip, direction):
    """A small filled arrow head with its tip at `tip`, pointing along
    `direction`, one of "up", "down", "left", "right"."""
    x, y = tip
    shapes = {
        "up": [(x, y), (x - 2, y + 4), (x + 2, y + 4)],
        "down": [(x, y), (x - 2, y - 4), (x + 2, y - 4)],
        "left": [(x, y), (x + 4, y - 2), (x + 4, y + 2)],
        "right": [(x, y), (x - 4, y - 2), (x - 4, y + 2)],
    }
    d.polygon(shapes[direction], fill=WHITE)


def text_size(d, text, f):
    left, top, right, bottom = d.textbbox((0, 0), text, font=f)
    return right - left, bottom - top, left, top


def centred_text(d, centre, text, f=LABEL, fill=WHITE):
    w, h, left, top = text_size(d, text, f)
    d.text((centre[0] - w / 2 - left, centre[1] - h / 2 - top), text, font=f, fill=fill)


def horizontal_dimension(d, x1, x2, y, label, label_below=True, extend_from=None):
    """Arrows from x1 to x2 on line y with the label centred under (or over)
    it. `extend_from` is the y where the extension lines start."""
    if extend_from is not None:
        for x in (x1, x2):
            d.line([(x, extend_from), (x, y + (3 if extend_from < y else -3))], fill=WHITE)
    d.line([(x1, y), (x2, y)], fill=WHITE)
    arrow_head(d, (x1, y), "left")
    arrow_head(d, (x2, y), "right")
    offset = 8 if label_below else -8
    centred_text(d, ((x1 + x2) / 2, y + offset), label)


def vertical_dimension(d, x, y1, y2, label, label_side, extend_from=None):
    """Arrows from y1 down to y2 at x, the label beside the middle on the
    "left" or "right". `extend_from` is the x where the extension lines start."""
    if extend_from is not None:
        for y in (y1, y2):
            d.line([(extend_from, y), (x + (3 if extend_from < x else -3), y)], fill=WHITE)
    d.line([(x, y1), (x, y2)], fill=WHITE)
    arrow_head(d, (x, y1), "up")
    arrow_head(d, (x, y2), "down")
    w, _, _, _ = text_size(d, label, LABEL)
    cx = x - 4 - w / 2 if label_side == "left" else x + 5 + w / 2
    centred_text(d, (cx, (y1 + y2) / 2), label)


# --- the deck profile --------------------------------------------------------

class Deck:
    """One pitch of the deck in picture coordinates: flange B1 at the top on
    both sides, a trough of webs B2 and bottom flange B3 between them."""

    def __init__(self, left, top, b1, b2, b3, hs):
        self.left, self.top = left, top
        self.b1, self.b2, self.b3, self.hs = b1, b2, b3, hs
        self.width = 2 * b1 + 2 * b2 + b3
        self.right = left + self.width
        self.bottom = top + hs

    def points(self):
        """The deck line from left to right."""
        x = self.left
        xs = [x, x + self.b1, x + self.b1 + self.b2, x + self.b1 + self.b2 + self.b3,
              x + self.b1 + 2 * self.b2 + self.b3, self.right]
        ys = [self.top, self.top, self.bottom, self.bottom, self.top, self.top]
        return list(zip(xs, ys))


def concrete_outline(deck, slab_top):
    """The composite section: the slab from slab_top down to the deck, the
    trough filled."""
    return [(deck.left, slab_top), (deck.right, slab_top)] + list(reversed(deck.points()))


def dotted_fill(img, polygon):
    """Concrete hatching: grey dots on a 4-pixel grid inside the polygon."""
    mask = Image.new("1", img.size, 0)
    ImageDraw.Draw(mask).polygon(polygon, fill=1)
    pixels = img.load()
    m = mask.load()
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            if m[x, y] and x % 4 == (y // 4 % 2) * 2 and y % 4 == 1:
                pixels[x, y] = GREY


def red_line(d, x1, x2, y):
    d.line([(x1, y), (x2, y)], fill=RED, width=1)


# --- the three sketches ------------------------------------------------------

# Picture scale: 0.6 px per mm vertically; widths stretched so that every
# label fits (B1 24, B2 11, B3 28 px).
B1, B2, B3 = 24, 11, 28
HS = 45                 # 75 mm
HC = 48                 # 80 mm
XC = 19                 # deck centroid, 31 mm below the deck top
HC_PRIME = 35           # concrete centroid, 59 mm below the slab top
XN = 26                 # composite neutral axis, 44 mm below the slab top
SLAB_TOP = 16
DECK_TOP = SLAB_TOP + HC
B_DIMENSION_Y = 128


def sketch_deck_alone(img, d, left):
    # Higher than the other two: the chained B2 B3 B2 dimension goes under it.
    deck = Deck(left, DECK_TOP - 20, B1, B2, B3, HS)
    # B1 over each top flange.
    horizontal_dimension(d, deck.left, deck.left + B1, deck.top - 14, "B1", label_below=False,
                         extend_from=deck.top - 3)
    horizontal_dimension(d, deck.right - B1, deck.right, deck.top - 14, "B1", label_below=False,
                         extend_from=deck.top - 3)
    d.line(deck.points(), fill=GREEN, width=2, joint="curve")
    # B2, B3, B2 chained under the trough.
    chain_y = deck.bottom + 8
    x0 = deck.left + B1
    stops = [x0, x0 + B2, x0 + B2 + B3, x0 + 2 * B2 + B3]
    for x in stops:
        d.line([(x, deck.top + 4 if x in (stops[0], stops[3]) else deck.bottom + 3), (x, chain_y + 3)],
               fill=WHITE)
    d.line([(stops[0], chain_y), (stops[3], chain_y)], fill=WHITE)
    for x in stops:
        d.line([(x - 2, chain_y + 2), (x + 2, chain_y - 2)], fill=WHITE)  # ticks
    centred_text(d, (stops[0] - 2, chain_y + 10), "B2")
    centred_text(d, ((stops[1] + stops[2]) / 2, chain_y + 10), "B3")
    centred_text(d, (stops[3] + 2, chain_y + 10), "B2")
    # hs on the left, xc down to the deck centroid on the right.
    vertical_dimension(d, deck.left - 7, deck.top, deck.bottom, "hs", "left", extend_from=deck.left - 2)
    red_line(d, deck.left, deck.right + 4, deck.top + XC)
    vertical_dimension(d, deck.right + 8, deck.top, deck.top + XC, "xc", "right",
                       extend_from=deck.right + 2)
    horizontal_dimension(d, deck.left, deck.right, B_DIMENSION_Y, "B", extend_from=chain_y + 16)


def sketch_concrete(img, d, left):
    deck = Deck(left, DECK_TOP, B1, B2, B3, HS)
    outline = concrete_outline(deck, SLAB_TOP)
    dotted_fill(img, outline)
    d.line(outline + [outline[0]], fill=GREEN, width=2, joint="curve")
    # hc above and hs below the deck top, on the left.
    vertical_dimension(d, deck.left - 7, SLAB_TOP, deck.top, "hc", "left", extend_from=deck.left - 2)
    vertical_dimension(d, deck.left - 7, deck.top, deck.bottom, "hs", "left")
    d.line([(deck.left - 10, deck.bottom), (deck.left + B1 + B2 - 2, deck.bottom)], fill=WHITE)
    # hc' to the concrete centroid and h-hc' below it, on the right.
    centroid_y = SLAB_TOP + HC_PRIME
    red_line(d, deck.left, deck.right + 4, centroid_y)
    vertical_dimension(d, deck.right + 8, SLAB_TOP, centroid_y, "hc'", "right", extend_from=deck.right + 2)
    vertical_dimension(d, deck.right + 8, centroid_y, deck.bottom, "h-hc'", "right")
    d.line([(deck.right - B1 - B2 + 2, deck.bottom), (deck.right + 11, deck.bottom)], fill=WHITE)
    horizontal_dimension(d, deck.left, deck.right, B_DIMENSION_Y, "B", extend_from=deck.bottom + 4)


def pointer_label(d, text, text_centre, tip):
    """A label with a leader line ending in an arrow at `tip` (below it)."""
    w, h, _, _ = text_size(d, text, SMALL)
    centred_text(d, text_centre, text, SMALL)
    start = (tip[0], text_centre[1] + h / 2 + 2)
    d.line([start, (tip[0], tip[1] - 1)], fill=WHITE)
    arrow_head(d, tip, "down")


def sketch_composite(img, d, left):
    deck = Deck(left, DECK_TOP, B1, B2, B3, HS)
    outline = concrete_outline(deck, SLAB_TOP)
    d.line(outline + [outline[0]], fill=GREEN, width=2, joint="curve")
    comp_y = SLAB_TOP + XN
    deck_y = deck.top + XC
    red_line(d, deck.left, deck.right + 4, comp_y)
    red_line(d, deck.left - 4, deck.right, deck_y)
    # The labels stand inside the slab and point down at their lines.
    centre_x = (deck.left + deck.right) / 2
    pointer_label(d, "COMP CENTER", (centre_x, SLAB_TOP + 9), (centre_x - 14, comp_y - 1))
    pointer_label(d, "DECK CENTER", (centre_x, comp_y + 10), (centre_x + 6, deck_y - 1))
    # ho from the top down to the deck centroid, on the left.
    vertical_dimension(d, deck.left - 9, SLAB_TOP, deck_y, "ho", "left", extend_from=deck.left - 2)
    d.line([(deck.left - 12, deck_y), (deck.left - 4, deck_y)], fill=WHITE)
    # xn above and h-xn below the composite centroid, on the right.
    vertical_dimension(d, deck.right + 8, SLAB_TOP, comp_y, "xn", "right", extend_from=deck.right + 2)
    vertical_dimension(d, deck.right + 8, comp_y, deck.bottom, "h-xn", "right")
    d.line([(deck.right - B1 - B2 + 2, deck.bottom), (deck.right + 11, deck.bottom)], fill=WHITE)
    horizontal_dimension(d, deck.left, deck.right, B_DIMENSION_Y, "B", extend_from=deck.bottom + 4)


def draw_section_diagram():
    img = Image.new("RGB", (488, 160), BLACK)
    d = ImageDraw.Draw(img)
    # Each sketch is 98 px wide; its left edge leaves room for the labels on
    # its left and those of the sketch before it on its right.
    sketch_deck_alone(img, d, 28)
    sketch_concrete(img, d, 184)
    sketch_composite(img, d, 350)
    img.save(RESOURCES / "section_diagram.jpg", quality=95, subsampling=0)


# --- logo and icon -----------------------------------------------------------

NAVY = (24, 46, 84)
DECK_GREEN = (40, 150, 70)
CONCRETE = (190, 192, 196)


def draw_profile_mark(d, left, top, scale):
    """Concrete over a green deck wave: the mark shared by logo and icon."""
    pitch = 16 * scale
    depth = 6 * scale
    slab = 7 * scale
    width = 2 * pitch
    d.rectangle([left, top, left + width, top + slab], fill=CONCRETE)
    points = []
    for i in range(2):
        x = left + i * pitch
        points += [(x, top + slab), (x + 4 * scale, top + slab), (x + 6 * scale, top + slab + depth),
                   (x + 10 * scale, top + slab + depth), (x + 12 * scale, top + slab), (x + pitch, top + slab)]
    trough = [(left, top + slab)] + points + [(left + width, top + slab)]
    d.polygon(trough, fill=CONCRETE)
    d.line(points, fill=DECK_GREEN, width=max(2, int(1.6 * scale)), joint="curve")


def draw_logo():
    scale = 4  # drawn large, then reduced, for smooth edges
    img = Image.new("RGB", (183 * scale, 46 * scale), WHITE)
    d = ImageDraw.Draw(img)
    draw_profile_mark(d, 7 * scale, 13 * scale, 1.3 * scale)
    d.text((55 * scale, 4 * scale), "deckslab", font=font(24 * scale, bold=True), fill=NAVY)
    d.text((56 * scale, 31 * scale), "composite slab design", font=font(9 * scale), fill=DECK_GREEN)
    img = img.resize((183, 46), Image.LANCZOS)
    img.save(RESOURCES / "logo.jpg", quality=95, subsampling=0)


def draw_icon(size, name):
    scale = 1024 // size  # drawn at 1024 px, then reduced, for smooth edges
    unit = size * scale / 256  # the icon is designed on a 256 px grid
    img = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([8 * unit, 8 * unit, 248 * unit, 248 * unit], radius=40 * unit, fill=NAVY)
    draw_profile_mark(d, 32 * unit, 78 * unit, 6 * unit)
    img = img.resize((size, size), Image.LANCZOS)
    img.save(RESOURCES / name)


if __name__ == "__main__":
    RESOURCES.mkdir(exist_ok=True)
    draw_section_diagram()
    draw_logo()
    draw_icon(256, "deckslab.png")
    for size in (16, 24, 32, 48, 64, 128):
        draw_icon(size, f"deckslab-{size}.png")
