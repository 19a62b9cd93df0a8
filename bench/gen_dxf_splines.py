"""Writes the drawing of small splines that the spline flattening is measured
on: COUNT cubic SPLINE entities (30 000 unless told), each through 21
control points within a box about two file units wide, on a grid.

Run as: /usr/bin/python3 gen_dxf_splines.py OUTPUT.dxf [COUNT]
then open OUTPUT.dxf at the Options dialog's defaults (metres, 1/1).
"""
import random
import sys

import ezdxf


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30000
    rnd = random.Random(11)
    doc = ezdxf.new("R2000", setup=True)
    msp = doc.modelspace()
    for i in range(count):
        x, y = (i % 200) * 2.0, (i // 200) * 2.0
        points = [(x + k / 10 + rnd.uniform(-0.03, 0.03), y + rnd.uniform(-0.8, 0.8))
                  for k in range(21)]
        msp.add_open_spline(points, degree=3)
    doc.saveas(out)


if __name__ == "__main__":
    main()
