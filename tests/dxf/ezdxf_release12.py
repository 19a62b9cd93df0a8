#!/usr/bin/python3
"""Writes the reference cases of the Release 12 conversion into
tests/fixtures/dxf/release12/: for each case NAME.dxf, a DXF file of one
ENTITIES section holding the one SPLINE or HATCH, and NAME.txt, what ezdxf
makes of it: the points of the curve evaluated densely in its parameter
("x y" per line), or the strokes of the pattern ("x1 y1 x2 y2" per line).

Run with Debian's python3-ezdxf (0.18): /usr/bin/python3 tests/dxf/ezdxf_release12.py
"""
import io
import math
import os
import sys

import ezdxf
from ezdxf.render import hatching

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "dxf", "release12")


def entity_pairs(doc, entity):
    """The entity's pairs as the DXF file holds them, codes without blanks."""
    stream = io.StringIO()
    doc.write(stream)
    lines = stream.getvalue().splitlines()
    pairs = [(lines[k].strip(), lines[k + 1]) for k in range(0, len(lines) - 1, 2)]
    handle = entity.dxf.handle
    for k, (code, value) in enumerate(pairs):
        if code == "0" and value == entity.dxftype() and k + 1 < len(pairs) and pairs[k + 1] == ("5", handle):
            end = k + 1
            while pairs[end][0] != "0":
                end += 1
            return pairs[k:end]
    raise RuntimeError("entity not found")


def write_case(name, doc, entity, rows):
    pairs = entity_pairs(doc, entity)
    text = ["0", "SECTION", "2", "ENTITIES"]
    for code, value in pairs:
        text += [code, value]
    text += ["0", "ENDSEC", "0", "EOF"]
    with open(os.path.join(OUT, name + ".dxf"), "w", newline="\n") as f:
        f.write("\n".join(text) + "\n")
    with open(os.path.join(OUT, name + ".txt"), "w", newline="\n") as f:
        for row in rows:
            f.write(" ".join(repr(float(v)) for v in row) + "\n")


def curve_points(spline, segments=800):
    """The curve at evenly spaced parameters and at its knots, in order.

    Only over the curve's own domain, from knot p to knot n + 1 (p the
    degree, n + 1 the control points): ezdxf 0.18 evaluates an unclamped
    (closed) spline over its whole knot vector, where the basis functions no
    longer add up to 1 and the points run off towards the origin.
    """
    tool = spline.construction_tool()
    knots = tool.knots()
    start, end = knots[tool.degree], knots[tool.count]
    params = {start + (end - start) * k / segments for k in range(segments + 1)}
    params.update(u for u in knots if start <= u <= end)
    return [(p.x, p.y) for p in tool.points(sorted(params))]


def splines():
    control = [(0, 0), (10, 20), (25, -5), (40, 30), (55, 0), (70, 15), (80, -10)]
    for degree in range(1, 6):
        doc = ezdxf.new("R2000")
        s = doc.modelspace().add_open_spline(control, degree=degree)
        write_case(f"spline_degree{degree}", doc, s, curve_points(s))
    doc = ezdxf.new("R2000")
    s = doc.modelspace().add_rational_spline(control, weights=[1, 3, 0.5, 2, 1, 4, 1], degree=3)
    write_case("spline_rational", doc, s, curve_points(s))
    # Closed and periodic: the control polygon wraps, the knots are uniform.
    ring = [(30 * math.cos(a * math.pi / 4), 20 * math.sin(a * math.pi / 4), 0) for a in range(8)]
    doc = ezdxf.new("R2000")
    s = doc.modelspace().add_spline()
    s.set_closed(ring, degree=3)
    write_case("spline_closed", doc, s, curve_points(s))
    doc = ezdxf.new("R2000")
    s = doc.modelspace().add_spline()
    s.set_closed_rational(ring, weights=[1, 2, 1, 2, 1, 2, 1, 2], degree=2)
    write_case("spline_closed_rational", doc, s, curve_points(s))
    fit = [(0, 0), (12, 9), (20, -4), (31, 6), (45, 2), (52, 18)]
    doc = ezdxf.new("R2000")
    s = doc.modelspace().add_spline(fit)
    assert s.control_point_count() == 0
    write_case("spline_fit", doc, s, curve_points(s))
    doc = ezdxf.new("R2000")
    s = doc.modelspace().add_spline(fit)
    s.dxf.start_tangent = (1, 2, 0)
    s.dxf.end_tangent = (1, -1, 0)
    write_case("spline_fit_tangents", doc, s, curve_points(s))


def strokes(hatch):
    # ezdxf 0.18 gathers the crossings of one pattern line under its
    # distance rounded to 4 decimals and then dashes the line from that
    # rounded distance, which moves each stroke off its line by up to 5e-5.
    # The reference dashes from the line's own distance.
    hatching.KEY_NDIGITS = 12
    return [(a.x, a.y, b.x, b.y) for a, b in hatching.hatch_entity(hatch)]


def hatches():
    # One definition line, as ANSI31 gives it, over a rectangle.
    doc = ezdxf.new("R2000")
    h = doc.modelspace().add_hatch()
    h.set_pattern_fill("ANSI31", scale=2)
    h.paths.add_polyline_path([(0, 0), (100, 0), (100, 60), (0, 60)], is_closed=True)
    write_case("hatch_one_line", doc, h, strokes(h))
    # Several dashed lines, a rectangle with a triangular island and an
    # island inside the island (filled again by the even-odd rule).
    doc = ezdxf.new("R2000")
    h = doc.modelspace().add_hatch()
    h.set_pattern_fill("ANSI37", scale=3, angle=10)
    h.set_pattern_definition([
        (30, (0.3, 0.1), (3, 8), [12, -4, 0, -4]),
        (120, (1, 1), (-6, 5), [8, -3]),
        (0, (0.5, 0), (0, 7.4), []),
    ])
    h.dxf.hatch_style = 0
    h.paths.add_polyline_path([(0, 0), (120, 0), (120, 80), (0, 80)], is_closed=True)
    h.paths.add_polyline_path([(20, 10), (100, 15), (60, 70)], is_closed=True)
    h.paths.add_polyline_path([(50, 25), (70, 25), (60, 45)], is_closed=True)
    write_case("hatch_islands", doc, h, strokes(h))
    # An edge path of lines, one edge given backwards, around an edge-path
    # island.
    doc = ezdxf.new("R2000")
    h = doc.modelspace().add_hatch()
    h.set_pattern_fill("ANSI31", scale=1.5, angle=30)
    h.dxf.hatch_style = 0
    e = h.paths.add_edge_path()
    e.add_line((0, 0), (50, 0))
    e.add_line((50, 0), (60, 40))
    e.add_line((0, 40), (60, 40))
    e.add_line((0, 40), (0, 0))
    e = h.paths.add_edge_path()
    e.add_line((10, 10), (30, 10))
    e.add_line((30, 10), (20, 30))
    e.add_line((20, 30), (10, 10))
    write_case("hatch_edges", doc, h, strokes(h))
    # A circle of one arc edge with a square island: curved edges are
    # flattened, so these strokes agree within the flattening tolerance.
    doc = ezdxf.new("R2000")
    h = doc.modelspace().add_hatch()
    h.set_pattern_fill("ANSI31", scale=1)
    e = h.paths.add_edge_path()
    e.add_arc((0, 0), 25, 0, 360)
    h.dxf.hatch_style = 0
    h.paths.add_polyline_path([(-5, -5), (5, -5), (5, 5), (-5, 5)], is_closed=True)
    write_case("hatch_arc", doc, h, strokes(h))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    splines()
    hatches()
    print("written to", os.path.normpath(OUT), file=sys.stderr)
