// The Release 12 text of a converted entity: a HEADER whose current layer
// is the entity's (the block reader takes its layer from there), and the
// ENTITIES section with the POLYLINE of a spline, its VERTEX records and
// SEQEND, or one LINE per stroke of a pattern hatch. Layer, line type and
// colour go with each entity as the original gave them.
#include "dxf/DXF_Release12.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "dxf/DXF_Export.h"
#include "dxf/DXF_Release12_Pairs.h"

namespace DXF_Release12 {

namespace {

using DXF_Module::DXF_Stream;

struct Common {
  QByteArrayView name, layer = "0", linetype, colour;
  bool hasLinetype = false, hasColour = false;
};

// The pairs every entity carries, before its own subclass.
Common Common_Of(const Pairs& pairs) {
  Common c;
  if (pairs.Size() > 0) c.name = pairs[0].value;
  for (std::size_t k = 1; k < pairs.Size(); ++k) {
    const Pair& p = pairs[k];
    // A HATCH's own pairs may reuse codes; its common ones come before its
    // pattern name.
    if (p.code == 2 || p.code == 0) break;
    if (p.code == 8) c.layer = p.value;
    if (p.code == 6) c.linetype = p.value, c.hasLinetype = true;
    if (p.code == 62) c.colour = p.value, c.hasColour = true;
  }
  return c;
}

void Entity_Head(DXF_Stream& s, const char* kind, const Common& c) {
  s.Pair(0, kind);
  s.Pair(8, c.layer);
  if (c.hasLinetype) s.Pair(6, c.linetype);
  if (c.hasColour) s.Pair(62, c.colour);
}

void Begin(DXF_Stream& s, const Common& c) {
  s.Pair(0, "SECTION");
  s.Pair(2, "HEADER");
  s.Pair(9, "$ACADVER");
  s.Pair(1, "AC1009");
  s.Pair(9, "$CLAYER");
  s.Pair(8, c.layer);
  s.Pair(0, "ENDSEC");
  s.Pair(0, "SECTION");
  s.Pair(2, "ENTITIES");
}

void End(DXF_Stream& s) {
  s.Pair(0, "ENDSEC");
  s.Pair(0, "EOF");
}

// A record of fixed lines and numbers built in one buffer and appended at
// once: a spline gives thousands of vertices, a hatch thousands of lines.
class Record {
 public:
  Record& Text(QByteArrayView t) {
    if (used_ + t.size() + 1 > static_cast<qsizetype>(sizeof buf_)) return Flush(), Big(t);
    std::memcpy(buf_ + used_, t.data(), static_cast<std::size_t>(t.size()));
    used_ += t.size();
    buf_[used_++] = '\n';
    return *this;
  }
  Record& Number(double v) {
    if (used_ + 40 > static_cast<qsizetype>(sizeof buf_)) Flush();
    if (v == 0 || !std::isfinite(v)) {
      buf_[used_++] = '0';
    } else {
      const auto r = std::to_chars(buf_ + used_, buf_ + sizeof buf_, v);
      used_ = r.ptr - buf_;
    }
    buf_[used_++] = '\n';
    return *this;
  }
  explicit Record(QByteArray& out) : out_(out) {}
  ~Record() { Flush(); }

 private:
  void Flush() {
    out_.append(buf_, used_);
    used_ = 0;
  }
  Record& Big(QByteArrayView t) {
    out_.append(t);
    out_.append('\n');
    return *this;
  }
  QByteArray& out_;
  char buf_[512];
  qsizetype used_ = 0;
};

bool Is(QByteArrayView v, const char* name) {
  return v.trimmed().compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<P2> Polyline_Vertices(const SplineData& s, std::vector<P2> pts, bool& closed) {
  closed = (s.flags & 1) != 0 && pts.size() > 3 && pts.front().x == pts.back().x &&
           pts.front().y == pts.back().y;
  if (closed) pts.pop_back();
  return pts;
}

Converted Convert(QByteArrayView entity, const Limits& limits) {
  Converted out;
  const Pairs pairs(entity);
  const Common c = Common_Of(pairs);
  DXF_Stream s;
  s.bytes.reserve(4096);
  Begin(s, c);
  if (Is(c.name, "SPLINE")) {
    const SplineData data = Read_Spline(pairs);
    bool closed = false;
    const std::vector<P2> pts =
        Polyline_Vertices(data, Flatten_Spline(data, limits, out.fault), closed);
    if (pts.size() >= 2) {
      const std::size_t n = pts.size();
      s.bytes.reserve(s.bytes.size() + static_cast<qsizetype>(n) * 48);
      Entity_Head(s, "POLYLINE", c);
      s.Int(66, 1);
      s.Number(10, 0);
      s.Number(20, 0);
      s.Number(30, 0);
      s.Int(70, closed ? 1 : 0);
      for (std::size_t k = 0; k < n; ++k) {
        Record(s.bytes)
            .Text("0\nVERTEX\n8")
            .Text(c.layer)
            .Text("10")
            .Number(pts[k].x)
            .Text("20")
            .Number(pts[k].y)
            .Text("30\n0");
      }
      s.Pair(0, "SEQEND");
      s.Pair(8, c.layer);
      out.made = n;
    }
  } else if (Is(c.name, "HATCH")) {
    const HatchData h = Read_Hatch(entity, limits, out.fault);
    if (out.fault == Fault::None && (h.solid || h.pattern.empty()))
      out.fault = Fault::NotConvertible;
    if (out.fault == Fault::None) {
      const std::vector<Stroke> strokes = Hatch_Strokes(h, limits, out.fault);
      s.bytes.reserve(s.bytes.size() + static_cast<qsizetype>(strokes.size()) * 64);
      for (const Stroke& st : strokes) {
        Record r(s.bytes);
        r.Text("0\nLINE\n8").Text(c.layer);
        if (c.hasLinetype) r.Text("6").Text(c.linetype);
        if (c.hasColour) r.Text("62").Text(c.colour);
        r.Text("10").Number(st.a.x).Text("20").Number(st.a.y).Text("30\n0");
        r.Text("11").Number(st.b.x).Text("21").Number(st.b.y).Text("31\n0");
      }
      out.made = strokes.size();
    }
  } else {
    out.fault = Fault::NotConvertible;
  }
  End(s);
  out.r12 = std::move(s.bytes);
  return out;
}

}  // namespace DXF_Release12
