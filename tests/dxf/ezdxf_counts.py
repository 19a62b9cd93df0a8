"""Counts, with the ezdxf library, the entities of model space in every DXF
file under a folder, for the corpus test of the DXF reader. Writes JSON:
{"folder": ..., "files": {relative path: {"counts": {kind: n}, "invisible": n,
"visible_layers": whether no entity stands on a layer off or frozen,
"mtext_plain": MTEXTs whose plain text is not empty, "arc_drawn": ARCs of a
radius above 0, "error": text}}}; with no folder there, or without
TARNWICK_CORPUS=1 in the environment, an empty list of files, and the exit
status is SKIP_CODE when one is given (the corpus test skips then too).

Run as: /usr/bin/python3 ezdxf_counts.py FOLDER OUTPUT.json [SKIP_CODE]
"""
import json
import multiprocessing
import os
import sys

import ezdxf
from ezdxf import recover


def count(path):
    result = {"counts": {}, "invisible": 0}
    try:
        try:
            doc = ezdxf.readfile(path)
        except ezdxf.DXFStructureError:
            doc, _ = recover.readfile(path)
        hidden = {layer.dxf.name.casefold() for layer in doc.layers
                  if not layer.is_on() or layer.is_frozen()}
        result["visible_layers"] = True
        result["mtext_plain"] = 0
        result["arc_drawn"] = 0
        for e in doc.modelspace():
            if e.dxf.hasattr("invisible") and e.dxf.invisible:
                result["invisible"] += 1
                continue
            kind = e.dxftype()
            result["counts"][kind] = result["counts"].get(kind, 0) + 1
            if e.dxf.get("layer", "0").casefold() in hidden:
                result["visible_layers"] = False
            if kind == "MTEXT" and e.plain_text() != "":
                result["mtext_plain"] += 1
            if kind == "ARC" and e.dxf.radius > 0:
                result["arc_drawn"] += 1
    except Exception as error:  # a file ezdxf cannot read is reported, not counted
        result["error"] = "%s: %s" % (type(error).__name__, error)
    return result


def main():
    folder, output = sys.argv[1], sys.argv[2]
    paths = []
    # The corpus takes minutes: it is read only when asked for.
    asked = os.environ.get("TARNWICK_CORPUS") == "1" and os.path.isdir(folder)
    if asked:
        for root, _, names in os.walk(folder):
            paths += [os.path.join(root, n) for n in names if n.lower().endswith(".dxf")]
    paths.sort()
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        results = pool.map(count, paths, chunksize=8)
    files = {os.path.relpath(p, folder): r for p, r in zip(paths, results)}
    with open(output, "w", encoding="utf-8") as f:
        json.dump({"folder": folder, "files": files}, f, indent=0, sort_keys=True)
    if not asked and len(sys.argv) > 3:
        sys.exit(int(sys.argv[3]))


if __name__ == "__main__":
    main()
