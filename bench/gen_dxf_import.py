"""Writes the DXF drawings of the import benchmark (bench_dxf_import): 100 000
mixed entities on a few layers (lines, arcs, circles, light-weight and 2D
polylines, some bulged, texts and inserts of small blocks), and the same
drawing cut by kind, so that the benchmark can tell the phases apart.
Written into the build folder before the benchmark's smoke run in ./test.sh
(with --keep: files already written stay).

Run as: /usr/bin/python3 gen_dxf_import.py [--keep] OUTPUT_FOLDER
The memory figures at other sizes read one mixed drawing of COUNT entities:
  /usr/bin/python3 gen_dxf_import.py OUTPUT_FOLDER COUNT   (writes import-mixed-COUNT.dxf)
"""
import os
import random
import sys

import ezdxf

COUNT = 100000
KINDS = ["line", "arc", "circle", "lwpolyline", "polyline", "text", "insert"]
SHARE = {"line": 40, "arc": 10, "circle": 10, "lwpolyline": 15, "polyline": 5, "text": 10,
         "insert": 10}


def document():
    doc = ezdxf.new("R2000", setup=True)
    for name, colour in [("WALLS", 1), ("DOORS", 3), ("TEXT", 5), ("FURNITURE", 6)]:
        doc.layers.add(name, color=colour)
    chair = doc.blocks.new("CHAIR")
    chair.add_line((0, 0), (1, 0))
    chair.add_line((1, 0), (1, 1))
    chair.add_lwpolyline([(0, 0, 0), (0, 1, 0.4), (1, 1, 0)])
    table = doc.blocks.new("TABLE")
    table.add_lwpolyline([(0, 0), (2, 0), (2, 1), (0, 1)], close=True)
    table.add_circle((1, 0.5), 0.3)
    return doc


def add(msp, kind, rnd, i):
    x, y = (i % 400) * 5.0, (i // 400) * 5.0
    layer = rnd.choice(["WALLS", "DOORS", "FURNITURE"])
    if kind == "line":
        msp.add_line((x, y), (x + rnd.uniform(1, 4), y + rnd.uniform(-2, 2)),
                     dxfattribs={"layer": layer})
    elif kind == "arc":
        msp.add_arc((x, y), rnd.uniform(0.5, 2), rnd.uniform(0, 180), rnd.uniform(180, 360),
                    dxfattribs={"layer": layer})
    elif kind == "circle":
        msp.add_circle((x, y), rnd.uniform(0.3, 2), dxfattribs={"layer": layer})
    elif kind == "lwpolyline":
        pts = [(x + k, y + rnd.uniform(-1, 1), 0, 0, rnd.choice([0, 0, 0.3])) for k in range(5)]
        msp.add_lwpolyline(pts, format="xyseb", close=rnd.random() < 0.3,
                           dxfattribs={"layer": layer})
    elif kind == "polyline":
        p = msp.add_polyline2d([(x + k, y + rnd.uniform(-1, 1)) for k in range(5)],
                               dxfattribs={"layer": layer})
        if rnd.random() < 0.5:
            p.vertices[1].dxf.bulge = 0.5
    elif kind == "text":
        msp.add_text("Room %d" % i, dxfattribs={"layer": "TEXT", "height": 1.5,
                                                "insert": (x, y)})
    elif kind == "insert":
        msp.add_blockref(rnd.choice(["CHAIR", "TABLE"]), (x, y),
                         dxfattribs={"layer": "FURNITURE", "rotation": rnd.choice([0, 90])})


def main():
    args = sys.argv[1:]
    keep = "--keep" in args
    args = [a for a in args if a != "--keep"]
    folder = args[0]
    os.makedirs(folder, exist_ok=True)
    count = int(args[1]) if len(args) > 1 else COUNT
    suffix = "" if count == COUNT else "-%d" % count
    names = ["mixed"] + (KINDS if count == COUNT else [])
    if keep and all(os.path.exists(os.path.join(folder, "import-%s%s.dxf" % (n, suffix)))
                    for n in names):
        return
    rnd = random.Random(57)
    plan = []
    for kind in KINDS:
        plan += [kind] * (count * SHARE[kind] // 100)
    rnd.shuffle(plan)
    docs = {"mixed": document()}
    if count == COUNT:
        for kind in KINDS:
            docs[kind] = document()
    for i, kind in enumerate(plan):
        state = rnd.getstate()
        add(docs["mixed"].modelspace(), kind, rnd, i)
        if kind in docs:
            rnd.setstate(state)
            add(docs[kind].modelspace(), kind, rnd, i)
    for name, doc in docs.items():
        doc.saveas(os.path.join(folder, "import-%s%s.dxf" % (name, suffix)))


if __name__ == "__main__":
    main()
