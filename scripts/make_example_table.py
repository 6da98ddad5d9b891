#!/usr/bin/env python3
"""Writes examples/SECTION.TXT, a profile table of open trapezoidal floor decks.

Each model is named YX{height}-{pitch}-{cover}. The four profile dimensions are
chosen to match the designation: the pitch is 2*B1 + 2*B2 + B3, where B1 is
half of a top flange, B2 the horizontal projection of one web and B3 the
bottom flange; the cover width is three pitches. The moment of inertia Is is
not taken from any catalogue: it is the gross inertia of the thin-walled
centre-line profile, computed below from the geometry and the thickness.

The file is GBK (code page 936) with CR LF line endings, the form the program
reads. Its first line is never listed by the program, so it repeats the model
the window starts with. Regenerate with:

    python3 scripts/make_example_table.py
"""

import math
import pathlib

OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "examples" / "SECTION.TXT"
OPEN_DECK = "开口型"

# (height hs, half top flange B1, web projection B2, bottom flange B3,
#  thicknesses TK), all in mm.
# The window's starting geometry comes first, so the model chosen at start-up
# has it.
PROFILES = [
    (75, 56, 15, 58, (0.8, 1.0, 1.2, 1.5)),
    (51, 35, 18, 144, (0.8, 1.0, 1.2)),
    (65, 45, 15, 65, (0.8, 1.0, 1.2)),
    (66, 55, 20, 90, (0.8, 1.0, 1.2)),
    (76, 60, 25, 135, (0.8, 1.0, 1.2, 1.5)),
]
COVER_PITCHES = 3


def pitch(b1: float, b2: float, b3: float) -> float:
    return 2 * b1 + 2 * b2 + b3


def inertia_per_metre_cm4(hs: float, b1: float, b2: float, b3: float, tk: float) -> float:
    """Gross moment of inertia per metre of width, in cm4/m.

    Thin-walled centre-line model of one pitch: two half top flanges B1 at
    depth 0, two webs spanning B2 horizontally and hs vertically, the bottom
    flange B3 at depth hs, every plate of thickness tk. The plates' own
    bending about their thin axis (terms in tk**3) is neglected. The inertia
    is taken about the centroid of the profile and scaled from one pitch to
    1000 mm of width.
    """
    web = math.hypot(b2, hs)
    area = tk * (2 * b1 + 2 * web + b3)
    first_moment = tk * (2 * web * hs / 2 + b3 * hs)   # about the deck top
    inertia_top = tk * (2 * web * hs ** 2 / 3 + b3 * hs ** 2)
    centroid = first_moment / area
    inertia_pitch = inertia_top - area * centroid ** 2  # mm4 per pitch
    return inertia_pitch * 1000 / pitch(b1, b2, b3) / 1e4


def text(value: float) -> str:
    return f"{value:g}"


def model_name(hs: int, b1: int, b2: int, b3: int, tk: float) -> str:
    span = pitch(b1, b2, b3)
    return f"{OPEN_DECK}YX{hs}-{span}-{span * COVER_PITCHES} t={tk:.1f}"


def row(code: int, hs: int, b1: int, b2: int, b3: int, tk: float) -> str:
    inertia = inertia_per_metre_cm4(hs, b1, b2, b3, tk)
    fields = [str(code), model_name(hs, b1, b2, b3, tk), f"{tk:.1f}", f"{inertia:.2f}",
              text(hs), text(b1), text(b2), text(b3)]
    return ",".join(fields)


def main() -> None:
    lines = [row(0, 75, 56, 15, 58, 1.2)]  # the window's starting profile; never listed
    code = 1
    for hs, b1, b2, b3, thicknesses in PROFILES:
        for tk in thicknesses:
            lines.append(row(code, hs, b1, b2, b3, tk))
            code += 1
    OUTPUT.write_bytes(("\r\n".join(lines) + "\r\n").encode("gbk"))


if __name__ == "__main__":
    main()
