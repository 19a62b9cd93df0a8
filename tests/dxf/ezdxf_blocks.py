"""Writes DXF files of blocks with another DXF library, for the test of the
block expansion: blocks of LINEs inserted with scales, rotations, columns and
rows, and one level of nesting, in three versions; beside each file the
lines that library makes of every insertion (its virtual entities, cell by
cell), as JSON, in file coordinates.

Run as: /usr/bin/python3 ezdxf_blocks.py OUTPUT_FOLDER
"""
import json
import os
import random
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2007"]


def lines_of(insert, out):
    """The LINEs an insertion makes, nested insertions followed."""
    for cell in insert.multi_insert():
        for e in cell.virtual_entities():
            if e.dxftype() == "LINE":
                out.append([e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y])
            elif e.dxftype() == "INSERT":
                lines_of(e, out)


def write(version, folder):
    random.seed(version)
    doc = ezdxf.new(version, setup=False)
    inner = doc.blocks.new("INNER", base_point=(1, 2))
    for _ in range(3):
        p = [random.uniform(-20, 20) for _ in range(4)]
        inner.add_line((p[0], p[1]), (p[2], p[3]))
    plain = doc.blocks.new("Plain", base_point=(5, -3))
    for _ in range(4):
        p = [random.uniform(-50, 50) for _ in range(4)]
        plain.add_line((p[0], p[1]), (p[2], p[3]))
    outer = doc.blocks.new("OUTER", base_point=(2, 2))
    outer.add_line((0, 0), (10, 5))
    outer.add_blockref("INNER", (7, -4), dxfattribs={"xscale": 1.5, "yscale": 0.5, "rotation": 35})
    outer.add_blockref("inner", (-3, 6), dxfattribs={"xscale": -2, "yscale": 2, "rotation": 180})
    msp = doc.modelspace()
    expected = []
    placements = [
        ("Plain", (100, 50), {}),
        ("Plain", (-30, 20), {"xscale": -1, "yscale": 2}),
        ("plain", (0, 0), {"xscale": 0.5, "yscale": -3, "rotation": 30}),
        ("Plain", (10, 10), {"rotation": 90, "column_count": 3, "row_count": 2,
                             "column_spacing": 40, "row_spacing": 25}),
        ("Plain", (-200, 0), {"xscale": 2, "yscale": 2, "rotation": 200, "column_count": 2,
                              "row_count": 3, "column_spacing": -15, "row_spacing": 60}),
        # Nested: equal outer scales over turned inner blocks.
        ("OUTER", (300, -100), {"xscale": 2, "yscale": 2, "rotation": 15}),
        ("OUTER", (0, 300), {"xscale": -1.5, "yscale": -1.5, "rotation": -40, "column_count": 2,
                             "row_count": 2, "column_spacing": 80, "row_spacing": 70}),
    ]
    for name, point, attributes in placements:
        attribs = dict(attributes)
        ref = msp.add_blockref(name, point, dxfattribs=attribs)
        out = []
        lines_of(ref, out)
        expected += out
    name = "blocks-%s.dxf" % version
    doc.saveas(os.path.join(folder, name))
    return {"file": name, "lines": expected}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    drawings = [write(v, folder) for v in VERSIONS]
    with open(os.path.join(folder, "blocks.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings}, f, indent=1)


if __name__ == "__main__":
    main()
