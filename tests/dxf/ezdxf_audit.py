"""Audits DXF files with ezdxf: for each file given, whether it reads, its
version, what the recovery reader and the audit report, the layer names as
the recovery reader decodes them, and the entities of model space counted
by layer and kind. Prints one JSON object keyed by the file's path.

Files of DXF 2000 and before write the characters their code page lacks as
"\\U+" escapes, in names as in texts; ezdxf's plain loader decodes them in
texts only, its recovering loader everywhere. The layers are renamed to
their decoded names before the audit, which would otherwise find the
escapes' backslashes in them."""
import json
import sys

import ezdxf
from ezdxf import decode_dxf_unicode, has_dxf_unicode, recover


def audit(path):
    out = {"read": False}
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # what the reader said, for the test's message
        out["error"] = repr(e)
        return out
    out["read"] = True
    out["version"] = doc.dxfversion
    try:
        recovered, auditor = recover.readfile(path)
        out["recover_layers"] = [layer.dxf.name for layer in recovered.layers]
        out["recover_errors"] = [str(e) for e in auditor.errors]
        out["recover_fixes"] = [str(f) for f in auditor.fixes]
    except Exception as e:
        out["recover_errors"] = [repr(e)]
        out["recover_fixes"] = []
    for layer in list(doc.layers):
        if has_dxf_unicode(layer.dxf.name):
            layer.rename(decode_dxf_unicode(layer.dxf.name))
    auditor = doc.audit()
    out["audit_errors"] = [str(e.message) for e in auditor.errors]
    out["audit_fixes"] = [str(f.message) for f in auditor.fixes]
    tally = {}
    for e in doc.modelspace():
        key = e.dxf.layer + "\n" + e.dxftype()
        tally[key] = tally.get(key, 0) + 1
    out["tally"] = tally
    return out


def main():
    print(json.dumps({p: audit(p) for p in sys.argv[1:]}))


if __name__ == "__main__":
    main()
