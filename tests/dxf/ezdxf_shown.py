"""Reads DXF files with ezdxf and prints, as one JSON object keyed by path,
what another program shows of each: its layers with their colour numbers
and true colours, and the entities of model space in file order with their
kind, layer, colour number, true colour (null when none), and their shape:
the vertices and closed flag of an LWPOLYLINE, the ends of a LINE, the
centre and radius of a CIRCLE, the centre, major axis and ratio of an
ELLIPSE, and the area ezdxf's own construction of a closed curve encloses.

Run as: /usr/bin/python3 ezdxf_shown.py FILE.dxf..."""
import json
import math
import sys

import ezdxf


def shape(e):
    kind = e.dxftype()
    out = {"kind": kind, "layer": e.dxf.layer, "color": e.dxf.color,
           "true_color": e.dxf.get("true_color")}
    if kind == "LWPOLYLINE":
        points = [[p[0], p[1]] for p in e.get_points("xy")]
        out["points"] = points
        out["closed"] = bool(e.closed)
        if e.closed and len(points) >= 3:
            area = 0.0
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                area += x1 * y2 - x2 * y1
            out["area"] = abs(area) / 2
    elif kind == "LINE":
        out["points"] = [[e.dxf.start.x, e.dxf.start.y], [e.dxf.end.x, e.dxf.end.y]]
    elif kind == "CIRCLE":
        out["center"] = [e.dxf.center.x, e.dxf.center.y]
        out["radius"] = e.dxf.radius
        out["area"] = math.pi * e.dxf.radius ** 2
    elif kind == "ELLIPSE":
        out["center"] = [e.dxf.center.x, e.dxf.center.y]
        out["major"] = [e.dxf.major_axis.x, e.dxf.major_axis.y]
        out["ratio"] = e.dxf.ratio
        a = math.hypot(e.dxf.major_axis.x, e.dxf.major_axis.y)
        out["area"] = math.pi * a * a * e.dxf.ratio
    elif kind == "HATCH":
        out["solid"] = bool(e.dxf.solid_fill)
    elif kind == "MTEXT":
        out["text"] = e.text
    return out


def read(path):
    doc = ezdxf.readfile(path)
    layers = {layer.dxf.name: {"color": layer.dxf.color,
                               "true_color": layer.dxf.get("true_color")}
              for layer in doc.layers}
    return {"layers": layers, "entities": [shape(e) for e in doc.modelspace()]}


def main():
    print(json.dumps({p: read(p) for p in sys.argv[1:]}))


if __name__ == "__main__":
    main()
