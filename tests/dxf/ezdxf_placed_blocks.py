"""Writes the small DXF files of tests/fixtures/dxf/blocks/ with another DXF
library, and prints where that library's matrices put each entity of each
insertion, nested insertions and their grids followed: the ends of every
LINE, and for every ARC and CIRCLE the affine map (2 by 3) that carries its
block's coordinates into the file's, with the ends of an ARC. The test of
the block expansion holds these figures.

Run as: /usr/bin/python3 ezdxf_placed_blocks.py OUTPUT_FOLDER
"""
import math
import os
import sys

import ezdxf
from ezdxf.math import Matrix44, Vec3


def placed(doc, insert, parent, out):
    """Every entity of an insertion, cell by cell, through the matrices."""
    for cell in insert.multi_insert():
        m = cell.matrix44() * parent
        block = doc.blocks.get(cell.dxf.name)
        for e in block:
            kind = e.dxftype()
            if kind == "INSERT":
                placed(doc, e, m, out)
            elif kind == "LINE":
                s = m.transform(e.dxf.start)
                t = m.transform(e.dxf.end)
                out.append(("LINE", [s.x, s.y, t.x, t.y]))
            elif kind in ("ARC", "CIRCLE"):
                c = e.dxf.center
                r = e.dxf.radius
                o = m.transform(Vec3(0, 0, 0))
                ux = m.transform(Vec3(1, 0, 0)) - o
                uy = m.transform(Vec3(0, 1, 0)) - o
                ocs = e.ocs()
                item = {"centre": [c.x, c.y], "r": r,
                        "map": [ux.x, uy.x, o.x, ux.y, uy.y, o.y]}
                if kind == "ARC":
                    a0, a1 = e.dxf.start_angle, e.dxf.end_angle
                    item["angles"] = [a0, a1]
                    ends = []
                    for a in (a0, a1):
                        p = Vec3(c.x + r * math.cos(math.radians(a)),
                                 c.y + r * math.sin(math.radians(a)), 0)
                        q = m.transform(p)
                        ends += [q.x, q.y]
                    item["ends"] = ends
                out.append((kind, item))


def check_against_virtual(doc, insert, out):
    """Where the library's own explosion can follow (no shear), its lines
    are those of the matrices."""
    lines = []

    def walk(ref):
        for cell in ref.multi_insert():
            for e in cell.virtual_entities():
                if e.dxftype() == "LINE":
                    lines.append([e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y])
                elif e.dxftype() == "INSERT":
                    walk(e)

    walk(insert)
    mine = [v for k, v in out if k == "LINE"]
    assert len(mine) == len(lines), (len(mine), len(lines))
    for a, b in zip(mine, lines):
        assert all(abs(p - q) < 1e-9 for p, q in zip(a, b)), (a, b)


def block_b(doc, name):
    b = doc.blocks.new(name, base_point=(1, 0.5))
    b.add_line((1, 0.5), (4, 3.8))
    b.add_arc((2, 1), 1.5, 20, 160)
    b.add_circle((-1, 2), 0.8)
    return b


def extruded(folder):
    doc = ezdxf.new("R2000", setup=False)
    block_b(doc, "B")
    msp = doc.modelspace()
    refs = [
        msp.add_blockref("B", (40, 20), dxfattribs={"extrusion": (0, 0, -1)}),
        msp.add_blockref("B", (10, -5), dxfattribs={
            "extrusion": (0, 0, -1), "rotation": 30, "xscale": 1, "yscale": 2}),
        msp.add_blockref("B", (-20, 30), dxfattribs={
            "extrusion": (0, 0, -1), "rotation": -50, "column_count": 2, "row_count": 2,
            "column_spacing": 12, "row_spacing": 9}),
        # Planes tilted from z, seen from above through their own axes: one
        # near -z (the rule's first case), one far from it, raised.
        msp.add_blockref("B", (-5, 8), dxfattribs={"extrusion": (0.001, 0.002, -1)}),
        msp.add_blockref("B", (7, 3, 2), dxfattribs={
            "extrusion": (0.3, -0.2, 0.9), "rotation": 15, "xscale": 1.2, "column_count": 2,
            "column_spacing": 6}),
    ]
    return doc, refs, "extruded.dxf", {0, 1, 2}


def nested_mirrored(folder):
    doc = ezdxf.new("R2000", setup=False)
    block_b(doc, "IN")
    mid = doc.blocks.new("MID", base_point=(0, 0))
    mid.add_blockref("IN", (5, 5), dxfattribs={"rotation": 90})
    mid.add_blockref("IN", (-4, 2), dxfattribs={"rotation": 35, "xscale": 1.5, "yscale": 0.5})
    msp = doc.modelspace()
    refs = [
        msp.add_blockref("MID", (50, 20), dxfattribs={"xscale": -1}),
        msp.add_blockref("MID", (-30, 40), dxfattribs={"xscale": 2, "yscale": -2,
                                                        "rotation": 25}),
    ]
    return doc, refs, "nested_mirrored.dxf", {0, 1}


def nested_unequal(folder):
    doc = ezdxf.new("R2000", setup=False)
    block_b(doc, "IN")
    mid = doc.blocks.new("MID", base_point=(0, 0))
    mid.add_blockref("IN", (5, 5), dxfattribs={"rotation": 90})
    mid.add_blockref("IN", (-4, 2), dxfattribs={"rotation": 30})
    mid.add_blockref("IN", (3, -6, 1), dxfattribs={"extrusion": (0, 0.6, 0.8), "rotation": 10})
    msp = doc.modelspace()
    refs = [
        msp.add_blockref("MID", (50, 20), dxfattribs={"xscale": 2, "yscale": 0.5}),
        msp.add_blockref("MID", (0, -60), dxfattribs={"xscale": -1, "yscale": 3,
                                                       "rotation": 40}),
    ]
    # Unequal outer scales: the library's explosion multiplies the scales
    # along the inner axes, and cannot follow a shear; its matrices are
    # followed.
    return doc, refs, "nested_unequal.dxf", set()


def nested_grid(folder):
    doc = ezdxf.new("R2000", setup=False)
    b0 = doc.blocks.new("B0", base_point=(0, 0))
    b0.add_line((0, 0), (2, 1))
    b1 = doc.blocks.new("B1", base_point=(1, 1))
    b1.add_blockref("B0", (3, 2), dxfattribs={
        "rotation": 20, "column_count": 3, "row_count": 2, "column_spacing": 5,
        "row_spacing": 4})
    msp = doc.modelspace()
    refs = [
        msp.add_blockref("B1", (100, 50), dxfattribs={}),
        msp.add_blockref("B1", (0, 0), dxfattribs={
            "rotation": 90, "xscale": 2, "yscale": 2, "column_count": 2, "row_count": 2,
            "column_spacing": 50, "row_spacing": 40}),
    ]
    # The library's explosion leaves a nested grid's spacings unscaled by
    # the outer insertion: only its matrices are followed for the second.
    return doc, refs, "nested_grid.dxf", {0}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for make in (extruded, nested_mirrored, nested_unequal, nested_grid):
        doc, refs, name, comparable = make(folder)
        doc.saveas(os.path.join(folder, name))
        print("==", name)
        for k, ref in enumerate(refs):
            out = []
            placed(doc, ref, Matrix44(), out)
            if k in comparable:
                check_against_virtual(doc, ref, out)
            print("-- insertion", k)
            for kind, v in out:
                if kind == "LINE":
                    print("LINE", " ".join(repr(round(x, 12)) for x in v))
                else:
                    print(kind, v["centre"], v["r"], v.get("angles"),
                          [round(x, 12) for x in v["map"]],
                          [round(x, 12) for x in v.get("ends", [])])


if __name__ == "__main__":
    main()
