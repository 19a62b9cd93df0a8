"""Writes DXF files with another DXF library, for the round-trip test of the
DXF reader: LINEs and their tables in four versions, and beside each file the
drawing the reader must make of it, as JSON.

Run as: /usr/bin/python3 ezdxf_roundtrip.py OUTPUT_FOLDER
"""
import json
import os
import random
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2007", "R2018"]
LTSCALE = 2.0
# Line types by name: the pattern as DXF gives it (total length first).
LINETYPES = {"DASHED": [30.0, 20.0, -10.0], "DOT": [10.0, 0.0, -10.0]}


def colour_index(n):
    """A DXF colour number as the program's colour table index."""
    if n < 1:
        return 7
    if 253 <= n <= 255:
        return n - 2
    if n <= 252:
        return n
    return 7


def dashes(pattern, divisor):
    """The dash pattern the reader makes: each element's length divided by
    the divisor, dashes (a dot a dash of 0) and gaps in turn from a dash,
    rounded, a dot the shortest dash (1) taken from the gap after it."""
    elements = [v / divisor for v in pattern[1:]]
    if sum(abs(v) for v in elements) <= 0:
        return None
    runs = []
    for v in elements:
        if runs and runs[-1][0] == (v >= 0):
            runs[-1][1] += abs(v)
        else:
            runs.append([v >= 0, abs(v)])
    if len(runs) > 1 and runs[-1][0] == runs[0][0]:
        runs[0][1] += runs.pop()[1]
    if len(runs) < 2:
        return None
    if not runs[0][0]:
        runs.append(runs.pop(0))
    kept = [float(int(r[1] + 0.5)) for r in runs]
    for k in range(len(kept)):
        if kept[k] >= 1:
            continue
        after, before = (k + 1) % len(kept), (k - 1) % len(kept)
        if kept[after] >= 2:
            kept[after] -= 1
        elif kept[before] >= 2:
            kept[before] -= 1
        kept[k] = 1.0
    return kept


def layers_for(version):
    layers = [
        # name, colour, off, frozen, line type
        ("Façade", 1, False, False, "DASHED"),
        ("Möbel-Ébène", 253, False, False, "Continuous"),
        ("Hidden", 5, True, False, "Continuous"),
        ("Frozen", 254, False, True, "DOT"),
        ("Couleur 255", 255, False, False, "Continuous"),
    ]
    if version not in ("R12", "R2000"):
        layers.append(("Τοίχοι", 3, False, False, "DASHED"))
    return layers


def write(version, folder):
    random.seed(version)
    doc = ezdxf.new(version, setup=False)
    doc.header["$LTSCALE"] = LTSCALE
    for name, pattern in LINETYPES.items():
        doc.linetypes.add(name, pattern=pattern, description=name)
    layers = layers_for(version)
    for name, colour, off, frozen, linetype in layers:
        layer = doc.layers.add(name, color=colour, linetype=linetype)
        if off:
            layer.off()
        if frozen:
            layer.freeze()
    by_name = {name.casefold(): (name, colour, off, linetype) for name, colour, off, _, linetype in layers}
    by_name["0"] = ("0", 7, False, "Continuous")
    msp = doc.modelspace()
    expected = []
    names = ["0"] + [layer[0] for layer in layers]
    for i in range(60):
        layer = names[i % len(names)]
        attributes = {"layer": layer}
        colour = [None, 1, 7, 253, 254, 255, 256][i % 7]
        if colour is not None:
            attributes["color"] = colour
        linetype = [None, "DASHED", "DOT", "Continuous", "BYLAYER"][(i // 7) % 5]
        if linetype is not None:
            attributes["linetype"] = linetype
        p = [random.uniform(-1e4, 1e4) for _ in range(4)]
        msp.add_line((p[0], p[1]), (p[2], p[3]), dxfattribs=attributes)
        name, layer_colour, off, layer_linetype = by_name[layer.casefold()]
        # A layer that is off keeps its colour (its number is written negative).
        shown_colour = colour_index(layer_colour if colour in (None, 256) else colour)
        drawn = layer_linetype if linetype in (None, "BYLAYER") else linetype
        pattern = LINETYPES.get(drawn.upper())
        expected.append({
            "layer": name,
            "points": p,
            "colour": shown_colour,
            "dashes": dashes(pattern, LTSCALE) if pattern else None,
        })
    name = "lines-%s.dxf" % version
    doc.saveas(os.path.join(folder, name))
    return {
        "file": name,
        "layers": [{"name": n, "colour": colour_index(c), "visible": not (off or frozen)}
                   for n, c, off, frozen, _ in layers],
        "lines": expected,
    }


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    drawings = [write(v, folder) for v in VERSIONS]
    with open(os.path.join(folder, "expected.json"), "w", encoding="utf-8") as f:
        json.dump({"ltscale": LTSCALE, "drawings": drawings}, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
