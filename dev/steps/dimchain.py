"""Writes a DXF file of a chain of N linear dimensions (100 000 by default),
each 50 units long beside the one before, in rows of 1 000, each with the
anonymous block of its lines, arrows and text as a drafting program writes
it: the drawing the dimension chain's steps are measured on.

Run as: /usr/bin/python3 dev/steps/dimchain.py OUT.dxf [N]
"""
import sys

import ezdxf

out = sys.argv[1]
n = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
for i in range(n):
    x0, y = 50.0 * (i % 1000), -80.0 * (i // 1000)
    dim = msp.add_linear_dim(base=(x0, y + 20), p1=(x0, y), p2=(x0 + 50, y), dimstyle="EZDXF")
    dim.render()
doc.saveas(out)
