"""Writes the site plan the side-by-side measurements open in both programs:
N entities (100 000 by default), a fifth each of lines, circles, arcs,
closed light-weight polylines and texts, scattered over 4 000 x 2 300
units, 2 to 50 units across, the same in every run.

Run as: /usr/bin/python3 dev/steps/siteplan_dxf.py OUTPUT.dxf [N]
"""
import random
import sys

import ezdxf


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: siteplan_dxf.py OUTPUT.dxf [N]")
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    rnd = random.Random(1)
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(n):
        x, y = rnd.uniform(0, 3950), rnd.uniform(0, 2250)
        w, h = 2 + rnd.uniform(0, 48), 2 + rnd.uniform(0, 48)
        colour = 1 + i % 200
        kind = i % 5
        attribs = {"color": colour}
        if kind == 0:
            msp.add_line((x, y), (x + w, y + h), dxfattribs=attribs)
        elif kind == 1:
            msp.add_circle((x + w / 2, y + w / 2), w / 2, dxfattribs=attribs)
        elif kind == 2:
            start = rnd.uniform(0, 360)
            msp.add_arc((x + w / 2, y + w / 2), w / 2, start, start + 20 + rnd.uniform(0, 320),
                        dxfattribs=attribs)
        elif kind == 3:
            points = [(x, y), (x + w, y + h * 0.2), (x + w * 0.8, y + h), (x + w * 0.1, y + h * 0.7)]
            msp.add_lwpolyline(points, close=True, dxfattribs=attribs)
        else:
            attribs["height"] = 3.5
            msp.add_text("Lot %d" % i, dxfattribs=attribs).set_placement((x, y))
    doc.saveas(sys.argv[1])


main()
