"""Writes DXF files of polylines, light-weight polylines, polyface meshes and
solid hatches with another DXF library, for the test of the DXF reader: on
layers of their own colours and line types, and inside inserted blocks, in
four versions. Beside each file, as JSON, the objects a reader should make
of them, in file coordinates: every straight run's points, and every bulged
segment's arc as that library works it out from the same vertices
(centre, radius, start and end points).

Run as: /usr/bin/python3 ezdxf_polylines.py OUTPUT_FOLDER
"""
import json
import math
import os
import random
import sys

import ezdxf
from ezdxf.math import bulge_to_arc

VERSIONS = ["R12", "R2000", "R2007", "R2018"]
LAYERS = [("WALLS", 1, "DASHED"), ("DOORS", 3, "CONTINUOUS"), ("FILLS", 5, "CONTINUOUS")]


def runs_and_arcs(vertices, closed, arc_first):
    """The pieces of a polyline: runs of straight segments as point lists, each
    bulged segment as an arc, in the reader's order."""
    v = list(vertices)
    if closed and len(v) >= 2 and (v[0][0], v[0][1]) != (v[-1][0], v[-1][1]):
        v.append((v[0][0], v[0][1], 0))
    out = []
    run = []
    for m in range(len(v) - 1):
        p, q = v[m], v[m + 1]
        if p[2] == 0:
            run.append([p[0], p[1]])
            continue
        if run:
            run.append([p[0], p[1]])
        c, a0, a1, r = bulge_to_arc((p[0], p[1]), (q[0], q[1]), p[2])
        arc = {"kind": "arc", "centre": [c.x, c.y], "radius": r,
               "ends": [[c.x + r * math.cos(a0), c.y + r * math.sin(a0)],
                        [c.x + r * math.cos(a1), c.y + r * math.sin(a1)]]}
        pieces = [arc, {"kind": "points", "points": run}] if arc_first else \
            [{"kind": "points", "points": run}, arc]
        out += [x for x in pieces if x["kind"] == "arc" or len(x["points"]) >= 2]
        run = []
    if run:
        run.append([v[-1][0], v[-1][1]])
        out.append({"kind": "points", "points": run})
    return out


def chain(edges):
    """Mesh edges chained into outlines: passes from the last edge down, the
    first that fits the chain's end joining it."""
    edges = list(edges)
    outlines = []
    if len(edges) < 2:
        return outlines
    while edges:
        a, b = edges.pop(0)
        c = [a, b]
        joined = True
        while edges and joined:
            joined = False
            j = len(edges) - 1
            while j >= 0:
                if j < len(edges):
                    e = edges[j]
                    if e[0] == c[-1]:
                        c.append(e[1]); edges.pop(j); joined = True
                    elif e[1] == c[-1]:
                        c.append(e[0]); edges.pop(j); joined = True
                j -= 1
        outlines.append(c)
    return outlines


def tidy(points):
    """The points that repeat the one before them removed, as the import's
    finishing does, from the third point on."""
    p = [list(x) for x in points]
    n = len(p) - 1
    while n >= 2:
        if p[n] == p[n - 1]:
            p.pop(n)
        n -= 1
    return p


def vertices(rnd, n, bulged):
    pts = []
    x, y = rnd.uniform(-100, 100), rnd.uniform(-100, 100)
    for k in range(n):
        x += rnd.uniform(5, 30) * (1 if k % 2 == 0 else 0.3)
        y += rnd.uniform(-30, 30)
        b = rnd.choice([0, 0, 0.4, -0.7, 1.6, -0.2]) if bulged else 0
        pts.append((round(x, 6), round(y, 6), b))
    return pts


def write(version, folder):
    rnd = random.Random(version)
    doc = ezdxf.new(version, setup=True)
    for name, colour, ltype in LAYERS:
        doc.layers.add(name, color=colour, linetype=ltype)
    msp = doc.modelspace()
    expected = []
    lw = version != "R12"

    def add(space, layer, colour, dx, dy, in_block):
        dashed_layer = layer == "WALLS"
        # POLYLINEs: open, closed, bulged.
        for closed, bulged in [(False, False), (True, False), (False, True), (True, True)]:
            pts = vertices(rnd, rnd.randint(3, 7), bulged)
            attribs = {"layer": layer}
            if colour:
                attribs["color"] = colour
            e = space.add_polyline2d([(p[0], p[1]) for p in pts], dxfattribs=attribs)
            for vertex, p in zip(e.vertices, pts):
                vertex.dxf.bulge = p[2]
            if closed:
                e.close(True)
            for piece in runs_and_arcs(pts, closed, True):
                if piece["kind"] == "points" and len(piece["points"]) >= 3:
                    piece["points"] = tidy(piece["points"])
                piece["dashed"] = None if in_block else (dashed_layer and piece["kind"] != "arc")
                expected.append(dict(piece, layer=layer, colour=colour, entity="POLYLINE",
                                     dx=dx, dy=dy))
        # A polyface mesh of two quads and two triangles sharing a side.
        mesh = space.add_polyface(dxfattribs={"layer": layer, **({"color": colour} if colour else {})})
        x0, y0 = rnd.uniform(-50, 50), rnd.uniform(-50, 50)
        q = [(x0, y0), (x0 + 10, y0), (x0 + 10, y0 + 10), (x0, y0 + 10),
             (x0 + 20, y0), (x0 + 20, y0 + 10)]
        q3 = [(a, b, 0) for a, b in q]
        mesh.append_faces([[q3[0], q3[1], q3[2], q3[3]]])
        mesh.append_faces([[q3[1], q3[4], q3[5]], [q3[1], q3[5], q3[2]]])
        mesh.optimize()
        # What the reader makes of it: read the mesh back as stored.
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in mesh.vertices]
        faces = [v for v in mesh.vertices if v.dxf.flags & 128 and not v.dxf.flags & 64]
        coords = [p for v, p in zip(mesh.vertices, pts)]
        edges = []
        for f in faces:
            nums = [f.dxf.get("vtx%d" % k, 0) for k in range(4)]
            if nums[3] > 0:
                poly = [list(coords[abs(n) - 1]) for n in nums] + [list(coords[nums[0] - 1])]
                expected.append({"kind": "points", "points": tidy(poly), "layer": layer,
                                 "colour": colour, "entity": "MESH", "dx": dx, "dy": dy,
                                 "dashed": None if in_block else dashed_layer})
            else:
                for j in range(3):
                    n = nums[j]
                    if n <= 0:
                        continue
                    to = nums[0] if j == 2 or nums[j + 1] == 0 else nums[j + 1]
                    edges.append((n, abs(to)))
        for c in chain(edges):
            expected.append({"kind": "points", "points": tidy([list(coords[n - 1]) for n in c]),
                             "layer": layer, "colour": colour, "entity": "MESH", "dx": dx,
                             "dy": dy, "dashed": None if in_block else dashed_layer})
        if not lw:
            return
        # LWPOLYLINEs.
        for closed, bulged in [(False, False), (True, False), (False, True), (True, True)]:
            pts = vertices(rnd, rnd.randint(3, 7), bulged)
            attribs = {"layer": layer}
            if colour:
                attribs["color"] = colour
            space.add_lwpolyline([(p[0], p[1], 0, 0, p[2]) for p in pts], format="xyseb",
                                 close=closed, dxfattribs=attribs)
            for piece in runs_and_arcs(pts, closed, False):
                if piece["kind"] == "points" and len(piece["points"]) >= 3:
                    piece["points"] = tidy(piece["points"])
                piece["dashed"] = None if in_block else dashed_layer
                expected.append(dict(piece, layer=layer, colour=colour, entity="LWPOLYLINE",
                                     dx=dx, dy=dy))
        # Solid hatches: a polyline path with an island, and an edge path.
        h = space.add_hatch(color=colour or 256, dxfattribs={"layer": layer})
        x0, y0 = rnd.uniform(-50, 50), rnd.uniform(-50, 50)
        outer = [(x0, y0), (x0 + 40, y0), (x0 + 40, y0 + 30), (x0, y0 + 30)]
        island = [(x0 + 10, y0 + 10), (x0 + 20, y0 + 10), (x0 + 20, y0 + 20)]
        h.paths.add_polyline_path(outer, is_closed=True, flags=1)
        h.paths.add_polyline_path(island, is_closed=True, flags=16)
        for path in (outer, island):
            expected.append({"kind": "points", "points": tidy([list(p) for p in path]),
                             "layer": layer, "colour": colour, "entity": "HATCH", "dx": dx,
                             "dy": dy, "dashed": None})
        h2 = space.add_hatch(color=colour or 256, dxfattribs={"layer": layer})
        edge = h2.paths.add_edge_path(flags=1)
        x0, y0 = rnd.uniform(-50, 50), rnd.uniform(-50, 50)
        corners = [(x0, y0), (x0 + 25, y0), (x0 + 25, y0 + 15), (x0, y0 + 15)]
        pts = []
        for k in range(4):
            a, b = corners[k], corners[(k + 1) % 4]
            edge.add_line(a, b)
            pts += [list(a), list(b)]
        expected.append({"kind": "points", "points": tidy(pts), "layer": layer, "colour": colour,
                         "entity": "HATCH", "dx": dx, "dy": dy, "dashed": None})

    add(msp, "WALLS", None, 0, 0, False)
    add(msp, "DOORS", 2, 0, 0, False)
    add(msp, "FILLS", 4, 0, 0, False)
    block = doc.blocks.new("PARTS", base_point=(0, 0))
    add(block, "DOORS", 6, 500, -300, True)
    msp.add_blockref("PARTS", (500, -300), dxfattribs={"layer": "FILLS"})
    # The copies of a block go to the insert's layer.
    for o in expected:
        if o["dx"] or o["dy"]:
            o["layer"] = "FILLS"
    name = "polylines-%s.dxf" % version
    doc.saveas(os.path.join(folder, name))
    return {"file": name, "objects": expected}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    drawings = [write(v, folder) for v in VERSIONS]
    with open(os.path.join(folder, "polylines.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings}, f, indent=0)


if __name__ == "__main__":
    main()
