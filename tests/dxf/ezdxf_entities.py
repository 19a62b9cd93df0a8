"""Writes DXF files of every entity kind the reader turns into drawing
objects (POINT, CIRCLE, ARC, ELLIPSE, SOLID, LEADER, TEXT, ATTRIB, MTEXT and
a rendered DIMENSION), in model space and inside an inserted block, with
another DXF library, and beside them, as JSON, the objects the reader must
make of them (one file unit per drawing unit, y pointing down).

Run as: /usr/bin/python3 ezdxf_entities.py OUTPUT_FOLDER
"""
import json
import math
import os
import sys

import ezdxf
from ezdxf.math import ConstructionEllipse

VERSIONS = ["R12", "R2000", "R2007", "R2018"]
LAYER, LAYER_COLOUR = "Entités", 3
STAND_IN_RATIO, RATIO_ABOVE_1 = 0.123456789, 1.5
# Text values as written and the text the reader shows (the "%%" codes and
# "\U+" escapes decoded, the leading format code gone). The library writes
# a character its code page lacks as "\U+" and four digits, a figure after
# them as it stands ("\U+1f601" for U+1F60 and 1), and surrogates each as
# its own escape.
TEXTS = [
    ("Plain", "Plain"),
    ("%%176C", "°C"),
    ("\\U+00B0C", "°C"),
    ("%%c50 %%p0.1", "Ø50 ±0.1"),
    ("Caf\\U+00E9", "Café"),
    ("\u1f601 \u1f002 \ud83d\ude00", "\u1f601 \u1f002 \U0001f600"),
]


def colour_index(n):
    if n < 1 or n > 255:
        return 7
    return n - 2 if n >= 253 else n


def size(h):
    return max(1, int(math.floor(h * 1.39 + 0.5)))


def add_kinds(space, version, expected, colour):
    a = {"layer": LAYER}
    if colour is not None:
        a["color"] = colour
    c = colour_index(colour) if colour is not None else LAYER_COLOUR
    space.add_point((10, 20), dxfattribs=a)
    # The thousandth is added in the file's unit inside a block (y up), in
    # the drawing's (y down) in model space.
    up = -20.001 if colour is not None else -19.999
    expected.append({"kind": "line", "pts": [[10, -20], [10.001, up]], "colour": c})
    space.add_circle((10, 20), 5, dxfattribs=a)
    expected.append({"kind": "oval", "pts": [[5, -25], [15, -15]], "colour": c})
    for s, e in [(0, 90), (350, 10), (30, 200)]:
        space.add_arc((4, 3), 2, s, e, dxfattribs=a)
        sweep = e - s if s <= e else 360 + e - s
        expected.append({"kind": "arc", "arc": [4, -3, 2, 360 - e, sweep], "colour": c})
    space.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)], dxfattribs=a)
    expected.append({"kind": "polygon", "pts": [[0, 0], [10, 0], [10, -10], [0, -10]],
                     "colour": c})
    for value, shown in TEXTS:
        space.add_text(value, dxfattribs=dict(a, height=2.5, style="OpenSans", insert=(1, 2)))
        expected.append({"kind": "text", "text": shown, "size": size(2.5), "font": "OpenSans",
                         "pts": [[1, -2]], "colour": c})
    if version == "R12":
        return
    space.add_ellipse((100, 50), major_axis=(20, 10), ratio=0.5, dxfattribs=a)
    expected.append({"kind": "ellipse", "ellipse": [100, 50, 20, 10, 0.5], "colour": c})
    # Ratios above 1, which the library will not write: a stand-in ratio,
    # replaced in the saved file; the points are those of the library's own
    # construction of the ellipse with the real ratio.
    for start, end, z in [(0, math.tau, 1), (0.3, 2.0, 1), (0.3, 2.0, -1), (5.5, 1.0, 1)]:
        space.add_ellipse((100, 50), major_axis=(20, 10), ratio=STAND_IN_RATIO,
                          start_param=start, end_param=end,
                          dxfattribs=dict(a, extrusion=(0, 0, z)))
        ce = ConstructionEllipse(center=(100, 50), major_axis=(20, 10), extrusion=(0, 0, z),
                                 ratio=RATIO_ABOVE_1, start_param=start, end_param=end)
        construction = {"center": list(ce.center)[:2], "major": list(ce.major_axis)[:2],
                        "minor": list(ce.minor_axis)[:2]}
        if end != math.tau:
            construction["ends"] = [list(ce.start_point)[:2], list(ce.end_point)[:2]]
        expected.append({"kind": "ellipse", "construction": construction, "colour": c})
    # Seen from below: the minor axis is the extrusion turned into the major
    # one, so the parameters run clockwise; round, it is an arc.
    space.add_ellipse((100, 50), major_axis=(20, 10), ratio=0.5, start_param=0.3, end_param=2.0,
                      dxfattribs=dict(a, extrusion=(0, 0, -1)))
    ce = ConstructionEllipse(center=(100, 50), major_axis=(20, 10), extrusion=(0, 0, -1),
                             ratio=0.5, start_param=0.3, end_param=2.0)
    expected.append({"kind": "ellipse", "construction": {
        "center": list(ce.center)[:2], "major": list(ce.major_axis)[:2],
        "minor": list(ce.minor_axis)[:2], "ends": [list(ce.start_point)[:2], list(ce.end_point)[:2]]},
        "colour": c})
    space.add_ellipse((100, 50), major_axis=(20, 10), ratio=1, start_param=0.3, end_param=2.0,
                      dxfattribs=dict(a, extrusion=(0, 0, -1)))
    theta = math.degrees(math.atan2(10, 20))
    expected.append({"kind": "arc", "arc": [100, -50, math.hypot(20, 10),
                                            360 - (theta - math.degrees(0.3)), math.degrees(1.7)],
                     "colour": c})
    space.add_mtext("{\\fArial|b1;Hello}\\PWorld", dxfattribs=dict(
        a, char_height=10, attachment_point=7, insert=(0, 0), style="Standard"))
    expected.append({"kind": "text", "text": "Hello\rWorld", "size": 14, "font": "Arial",
                     "colour": c})


def write(version, folder):
    doc = ezdxf.new(version, setup=True)
    doc.layers.add(LAYER, color=LAYER_COLOUR)
    msp = doc.modelspace()
    expected = []
    add_kinds(msp, version, expected, None)
    if version != "R12":
        msp.add_leader([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": LAYER, "color": 1})
        expected.append({"kind": "line", "pts": [[0, 0], [10, 0]], "colour": 1})
        expected.append({"kind": "line", "pts": [[10, 0], [10, -10]], "colour": 1})
    block = doc.blocks.new("KINDS")
    # Block objects of their own colour, so that they tell which reader made them.
    add_kinds(block, version, expected, 2)
    block.add_attdef("TAG", (0, 0), dxfattribs={"height": 1})
    ref = msp.add_blockref("KINDS", (0, 0), dxfattribs={"layer": LAYER})
    for value, shown, flags in [("seen", "seen", 0), ("hidden", None, 1)]:
        ref.add_attrib("TAG", value, (3, 4), dxfattribs={"layer": LAYER, "height": 2.5,
                                                       "flags": flags, "style": "OpenSans"})
        if shown:
            expected.append({"kind": "text", "text": shown, "size": size(2.5),
                             "font": "OpenSans", "pts": [[3, -4]], "colour": LAYER_COLOUR})
    dim = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(20, 0),
                             dxfattribs={"layer": LAYER})
    dim.render()
    kinds = {"LINE": "line", "POINT": "line", "SOLID": "polygon", "MTEXT": "text",
             "TEXT": "text", "ARC": "arc", "CIRCLE": "oval", "INSERT": None}
    dimension = [kinds.get(e.dxftype()) for e in dim.dimension.virtual_entities()]
    name = "entities-%s.dxf" % version
    path = os.path.join(folder, name)
    doc.saveas(path)
    with open(path, "rb") as f:
        data = f.read()
    stand_in = b"\n%r\n" % STAND_IN_RATIO
    assert data.count(stand_in) == (0 if version == "R12" else 8), version
    with open(path, "wb") as f:
        f.write(data.replace(stand_in, b"\n%r\n" % RATIO_ABOVE_1))
    return {"file": name, "objects": expected,
            "dimension": [k for k in dimension if k is not None]}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    drawings = [write(v, folder) for v in VERSIONS]
    with open(os.path.join(folder, "expected.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings}, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
