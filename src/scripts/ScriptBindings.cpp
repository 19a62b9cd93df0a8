#include "scripts/ScriptBindings.h"

#include <QtCore/QElapsedTimer>
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace Script {

namespace {

using Args = std::vector<Value>;
constexpr Type D = Type::Double, I = Type::Integer, S = Type::String, B = Type::Boolean,
               O = Type::Object;

// A field of one of the drawing's state groups.
template <class State>
Binding DoubleProperty(const char* name, State WDessin::*group, double State::*field,
                       bool writable) {
  Binding b;
  b.name = QLatin1String(name);
  b.type = D;
  b.writable = writable;
  b.get = [group, field](WDessin& w) { return Value::Dbl((w.*group).*field); };
  if (writable) b.set = [group, field](WDessin& w, const Value& v) { (w.*group).*field = v.d; };
  return b;
}

template <class State>
Binding TextProperty(const char* name, State WDessin::*group, QString State::*field) {
  Binding b;
  b.name = QLatin1String(name);
  b.type = S;
  b.writable = true;
  b.get = [group, field](WDessin& w) { return Value::Str((w.*group).*field); };
  b.set = [group, field](WDessin& w, const Value& v) { (w.*group).*field = v.s; };
  return b;
}

Binding IntegerReading(const char* name, std::function<std::int64_t(const WDessin&)> read) {
  Binding b;
  b.name = QLatin1String(name);
  b.type = I;
  b.get = [read = std::move(read)](WDessin& w) { return Value::Int(read(w)); };
  return b;
}

// A property the script reads and never writes: what it reads is the
// drawing's own setting.
Binding Reading(const char* name, Type type, std::function<Value(const WDessin&)> read) {
  Binding b;
  b.name = QLatin1String(name);
  b.type = type;
  b.get = [read = std::move(read)](WDessin& w) { return read(w); };
  return b;
}

// An index of the drawing's objects, 1 to Dim_Liste, or the run stops.
void RequireObject(const WDessin& w, std::int64_t index, int argument, const char* name) {
  if (index < 1 || index > w.Dim_Liste)
    throw RuntimeError{QString("Argument %1 of %2 is no object").arg(argument).arg(name)};
}

Binding Method(const char* name, std::vector<Type> params, Type result,
               std::function<Value(RunContext&, const Args&)> call) {
  Binding b;
  b.name = QLatin1String(name);
  b.kind = Binding::Kind::Method;
  b.type = result;
  b.params = std::move(params);
  b.call = std::move(call);
  return b;
}

// What an object holds, as a run counts it against its memory budget: the
// object with its place in the list and the index, its points, a composed
// line's pieces, and a text's characters (as typed, laid out and styled).
constexpr std::int64_t kObjectBytes = 1024;
std::int64_t Footprint(const Objet_Dessin& o) {
  std::int64_t bytes = kObjectBytes + 16 * static_cast<std::int64_t>(o.LPointsX.Count());
  if (const auto* text = dynamic_cast<const Objet_String*>(&o))
    bytes += 6 * static_cast<std::int64_t>(text->Texte.size());
  if (const auto* composed = dynamic_cast<const Objet_ComposedLine*>(&o))
    bytes += kObjectBytes * static_cast<std::int64_t>(composed->listObjects.Count());
  return bytes;
}

// The characters of the drawing's texts from first to last, to count what a
// replacement added.
std::int64_t TextBytes(const WDessin& w, std::int64_t first, std::int64_t last) {
  std::int64_t bytes = 0;
  for (std::int64_t i = std::max<std::int64_t>(first, 1); i <= last && i <= w.Dim_Liste; ++i)
    if (const auto text = w.Liste_Objet[i].as<Objet_String>())
      bytes += 6 * static_cast<std::int64_t>(text->Texte.size());
  return bytes;
}

// The texts a replacement left as they were, told once the run has ended
// (no message box opens in the middle of the run's edit), with the line of
// the statement as the run's errors name theirs.
void TellReplacementTooLong(RunContext& c, std::int64_t refused) {
  if (refused <= 0) return;
  c.messages.append(QStringLiteral("Text too long at line %1: the replacement would make %2 "
                                   "text(s) longer than %3 characters. They are left as they were.")
                        .arg(QString::number(c.line), Numbers::Count(refused),
                             Numbers::Count(WDessin::Max_Text_Length)));
}

// A script makes only what the drawing's file can hold and its reader reads
// back: a coordinate, radius or corner beyond Geometrie::MaxCoordinate would
// be drawn and saved, then left out at the next opening.
constexpr const char* kBeyondReach = "beyond 10^12, the largest coordinate a drawing keeps";
void RequireInReach(const Args& a, const char* name, std::initializer_list<int> arguments) {
  for (const int i : arguments)
    if (!Geometrie::Within_Reach(a[static_cast<std::size_t>(i)].d))
      throw RuntimeError{QString("Argument %1 of %2 is %3").arg(i + 1).arg(name, kBeyondReach)};
}

// Widths, opacities and angles are held to the same bound: beyond it a
// number stored was told of by nothing and read back as no number.
constexpr const char* kBeyondHeld = "beyond 10^12, the largest number a drawing keeps";
void RequireHeld(const Args& a, const char* name, std::initializer_list<int> arguments) {
  for (const int i : arguments)
    if (!Geometrie::Within_Reach(a[static_cast<std::size_t>(i)].d))
      throw RuntimeError{QString("Argument %1 of %2 is %3").arg(i + 1).arg(name, kBeyondHeld)};
}

// The widest line a typed shape takes; a pen wider than the painter takes
// is refused at every paint.
constexpr double kWidestLine = 1000;

// What is wrong with the first of an object's width and opacities that no
// palette gives: beyond the bound, or out of their range (an opacity is a
// percentage; a text's width is its size, bounded by its own call). For a
// range, the quantity, the value it has and the range it is not in.
struct HeldFault {
  QString beyond;  // the whole words for a value beyond the bound
  const char* quantity = nullptr;
  double value = 0;
  const char* range = nullptr;
  bool Any() const { return !beyond.isEmpty() || quantity; }
};
HeldFault BeyondHeld(const Objet_Dessin& o) {
  const auto beyond = [](const char* what) {
    return HeldFault{QString("%1 is %2").arg(QLatin1String(what), QLatin1String(kBeyondHeld))};
  };
  if (!Geometrie::Within_Reach(o.Ep_Trait)) return beyond("line width");
  if (!Geometrie::Within_Reach(static_cast<double>(o.TrLine))) return beyond("line opacity");
  if (!Geometrie::Within_Reach(static_cast<double>(o.TrFond))) return beyond("fill opacity");
  if (!dynamic_cast<const Objet_String*>(&o) && (o.Ep_Trait < 0 || o.Ep_Trait > kWidestLine))
    return {{}, "line width", o.Ep_Trait, "0 to 1000"};
  if (o.TrLine < 0 || o.TrLine > 100)
    return {{}, "line opacity", static_cast<double>(o.TrLine), "0 to 100"};
  if (o.TrFond < 0 || o.TrFond > 100)
    return {{}, "fill opacity", static_cast<double>(o.TrFond), "0 to 100"};
  return {};
}

// A refusal of a value out of its range, naming the argument that gave it
// where exactly one of the call's numbers has that value.
QString OutOfRange(const char* name, const Args& a, const HeldFault& f) {
  int given = -1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool same = a[i].type == Type::Integer  ? static_cast<double>(a[i].i) == f.value
                      : a[i].type == Type::Double ? a[i].d == f.value
                                                  : false;
    if (!same) continue;
    if (given >= 0) {
      given = -1;
      break;
    }
    given = static_cast<int>(i);
  }
  const QString value = QString::number(f.value, 'g', 15);
  if (given >= 0)
    return QString("Argument %1 of %2 is %3: the %4 it gives is not %5; nothing was added")
        .arg(given + 1)
        .arg(QLatin1String(name), value, QLatin1String(f.quantity), QLatin1String(f.range));
  return QString("%1 would make an object whose %2 is %3, not %4: nothing was added")
      .arg(QLatin1String(name), QLatin1String(f.quantity), value, QLatin1String(f.range));
}

// The objects a call appends are the run's, noted by identity for the
// adoption (a factory call appends one; a command may append several) and
// counted against its memory budget. The count is bounded so that a run
// cannot fill the memory with objects. What they reach is held to what the
// reader takes back, by its own rule: one beyond it (an arc whose radius
// carries it past, a spline's curve) is taken out again and the run stops.
template <class F>
Value Adding(RunContext& c, const char* name, const Args& a, F&& add) {
  if (static_cast<std::int64_t>(c.created.size()) >= c.maxObjects)
    throw RuntimeError{"Too many objects added"};
  const std::int64_t before = c.w.Dim_Liste;
  add(c.w);
  for (std::int64_t i = before + 1; i <= c.w.Dim_Liste; ++i) {
    const HeldFault held = BeyondHeld(*c.w.Liste_Objet[i]);
    if (!held.Any() && DocumentFile::Object_Within_Reach(*c.w.Liste_Objet[i])) continue;
    DocumentEdit(c.w, DocumentEdit::Quiet).Resize_List(before);
    if (held.quantity) throw RuntimeError{OutOfRange(name, a, held)};
    if (!held.beyond.isEmpty())
      throw RuntimeError{
          QString("%1 would make an object whose %2: nothing was added").arg(name, held.beyond)};
    throw RuntimeError{QString("%1 would make an object that reaches %2: nothing was added")
                           .arg(name, kBeyondReach)};
  }
  for (std::int64_t i = before + 1; i <= c.w.Dim_Liste; ++i) {
    c.created.push_back(c.w.Liste_Objet[i]);
    c.bytesInDrawing += Footprint(*c.w.Liste_Objet[i]);
  }
  return {};
}

ObjectStyle Style(double width, std::int64_t lineColour, const QString& lineHex,
                  std::int64_t fillColour, const QString& fillHex, bool filled,
                  std::int64_t lineOpacity, std::int64_t fillOpacity) {
  return ObjectStyle{.width = width,
                     .lineColour = lineColour,
                     .lineHex = lineHex,
                     .fillColour = fillColour,
                     .fillHex = fillHex,
                     .filled = filled,
                     .lineOpacity = lineOpacity,
                     .fillOpacity = fillOpacity};
}

// The factory's forms. The long ones take each colour as a number and a
// hexadecimal text; the short ones forward with empty texts.
void AddFactory(BindingTable& t) {
  // Add_Line: x1 y1 x2 y2 width lineColour [lineHex] select arrowStart arrowEnd opacity
  auto line = [](RunContext& c, const Args& a, bool hex) {
    const int k = hex ? 1 : 0;
    ObjectStyle s = Style(a[4].d, a[5].i, hex ? a[6].s : QString(), 0, {}, false, a[9 + k].i, 100);
    s.selected = a[6 + k].b;
    s.arrowAtStart = a[7 + k].b;
    s.arrowAtEnd = a[8 + k].b;
    RequireInReach(a, "Add_Line", {0, 1, 2, 3});
    return Adding(c, "Add_Line", a,
                  [&](WDessin& w) { w.Add_Line(a[0].d, a[1].d, a[2].d, a[3].d, s); });
  };
  t.push_back(Method("Add_Line", {D, D, D, D, D, I, B, B, B, I}, Type::None,
                     [line](RunContext& c, const Args& a) { return line(c, a, false); }));
  t.push_back(Method("Add_Line", {D, D, D, D, D, I, S, B, B, B, I}, Type::None,
                     [line](RunContext& c, const Args& a) { return line(c, a, true); }));

  // Boxes: x1 y1 x2 y2 [d1 d2] width lineColour [lineHex] fillColour [fillHex] filled lineOp fillOp
  enum class Box { Rect, Oval, RRect };
  auto box = [](RunContext& c, const Args& a, Box kind, bool hex) {
    const int g = kind == Box::RRect ? 2 : 0;  // the corner diameters
    const int k = hex ? 1 : 0;
    const ObjectStyle s = Style(a[4 + g].d, a[5 + g].i, hex ? a[6 + g].s : QString(),
                                a[6 + g + k].i, hex ? a[8 + g].s : QString(), a[7 + g + 2 * k].b,
                                a[8 + g + 2 * k].i, a[9 + g + 2 * k].i);
    const char* name = kind == Box::Rect   ? "Add_Rect"
                       : kind == Box::Oval ? "Add_Oval"
                                           : "Add_RRect";
    RequireInReach(a, name, {0, 1, 2, 3});
    if (kind == Box::RRect) RequireInReach(a, name, {4, 5});
    return Adding(c, name, a, [&](WDessin& w) {
      if (kind == Box::Rect) w.Add_Rect(a[0].d, a[1].d, a[2].d, a[3].d, s);
      if (kind == Box::Oval) w.Add_Oval(a[0].d, a[1].d, a[2].d, a[3].d, s);
      if (kind == Box::RRect) w.Add_RRect(a[0].d, a[1].d, a[2].d, a[3].d, a[4].d, a[5].d, s);
    });
  };
  const std::pair<const char*, Box> boxes[] = {
      {"Add_Rect", Box::Rect}, {"Add_Oval", Box::Oval}, {"Add_RRect", Box::RRect}};
  for (const auto& [name, kind] : boxes) {
    std::vector<Type> shortForm = {D, D, D, D, D, I, I, B, I, I};
    std::vector<Type> longForm = {D, D, D, D, D, I, S, I, S, B, I, I};
    if (kind == Box::RRect) {
      shortForm.insert(shortForm.begin(), {D, D});
      longForm.insert(longForm.begin(), {D, D});
    }
    const Box k = kind;
    t.push_back(Method(name, shortForm, Type::None,
                       [box, k](RunContext& c, const Args& a) { return box(c, a, k, false); }));
    t.push_back(Method(name, longForm, Type::None,
                       [box, k](RunContext& c, const Args& a) { return box(c, a, k, true); }));
  }

  // Add_Arc: cx cy rx ry start sweep width lineColour [lineHex] fillColour [fillHex]
  //          filled select arrowStart arrowEnd lineOp fillOp
  auto arc = [](RunContext& c, const Args& a, bool hex) {
    const int k = hex ? 1 : 0;
    ObjectStyle s =
        Style(a[6].d, a[7].i, hex ? a[8].s : QString(), a[8 + k].i, hex ? a[10].s : QString(),
              a[9 + 2 * k].b, a[13 + 2 * k].i, a[14 + 2 * k].i);
    s.selected = a[10 + 2 * k].b;
    s.arrowAtStart = a[11 + 2 * k].b;
    s.arrowAtEnd = a[12 + 2 * k].b;
    RequireInReach(a, "Add_Arc", {0, 1, 2, 3});
    RequireHeld(a, "Add_Arc", {4, 5});
    return Adding(c, "Add_Arc", a, [&](WDessin& w) {
      w.Add_Arc(a[0].d, a[1].d, a[2].d, a[3].d, a[4].d, a[5].d, s);
    });
  };
  t.push_back(Method("Add_Arc", {D, D, D, D, D, D, D, I, I, B, B, B, B, I, I}, Type::None,
                     [arc](RunContext& c, const Args& a) { return arc(c, a, false); }));
  t.push_back(Method("Add_Arc", {D, D, D, D, D, D, D, I, S, I, S, B, B, B, B, I, I}, Type::None,
                     [arc](RunContext& c, const Args& a) { return arc(c, a, true); }));

  // Add_Polygon: x y width lineColour fillColour filled select lineOp fillOp (no arrows), or
  //              x y width lineColour lineHex fillColour fillHex filled select arrowStart arrowEnd
  //              lineOp fillOp
  t.push_back(Method(
      "Add_Polygon", {D, D, D, I, I, B, B, I, I}, Type::None, [](RunContext& c, const Args& a) {
        ObjectStyle s = Style(a[2].d, a[3].i, {}, a[4].i, {}, a[5].b, a[7].i, a[8].i);
        s.selected = a[6].b;
        RequireInReach(a, "Add_Polygon", {0, 1});
        return Adding(c, "Add_Polygon", a, [&](WDessin& w) { w.Add_Polygon(a[0].d, a[1].d, s); });
      }));
  t.push_back(Method(
      "Add_Polygon", {D, D, D, I, S, I, S, B, B, B, B, I, I}, Type::None,
      [](RunContext& c, const Args& a) {
        ObjectStyle s = Style(a[2].d, a[3].i, a[4].s, a[5].i, a[6].s, a[7].b, a[11].i, a[12].i);
        s.selected = a[8].b;
        s.arrowAtStart = a[9].b;
        s.arrowAtEnd = a[10].b;
        RequireInReach(a, "Add_Polygon", {0, 1});
        return Adding(c, "Add_Polygon", a, [&](WDessin& w) { w.Add_Polygon(a[0].d, a[1].d, s); });
      }));

  // Add_Spline: x1 y1 x2 y2 width, then as Add_Polygon's forms.
  t.push_back(Method("Add_Spline", {D, D, D, D, D, I, I, B, B, I, I}, Type::None,
                     [](RunContext& c, const Args& a) {
                       ObjectStyle s =
                           Style(a[4].d, a[5].i, {}, a[6].i, {}, a[7].b, a[9].i, a[10].i);
                       s.selected = a[8].b;
                       RequireInReach(a, "Add_Spline", {0, 1, 2, 3});
                       return Adding(c, "Add_Spline", a, [&](WDessin& w) {
                         w.Add_Spline(a[0].d, a[1].d, a[2].d, a[3].d, s);
                       });
                     }));
  t.push_back(Method("Add_Spline", {D, D, D, D, D, I, S, I, S, B, B, B, B, I, I}, Type::None,
                     [](RunContext& c, const Args& a) {
                       ObjectStyle s =
                           Style(a[4].d, a[5].i, a[6].s, a[7].i, a[8].s, a[9].b, a[13].i, a[14].i);
                       s.selected = a[10].b;
                       s.arrowAtStart = a[11].b;
                       s.arrowAtEnd = a[12].b;
                       RequireInReach(a, "Add_Spline", {0, 1, 2, 3});
                       return Adding(c, "Add_Spline", a, [&](WDessin& w) {
                         w.Add_Spline(a[0].d, a[1].d, a[2].d, a[3].d, s);
                       });
                     }));

  // Add_String: text x y size alignment bold italic underline lineColour [lineHex]
  //             fillColour [fillHex] font select filled angle lineOp fillOp
  auto text = [](RunContext& c, const Args& a, bool hex) {
    const int k = hex ? 1 : 0;
    if (a[0].s.size() > Limits::MaxTextLength) throw RuntimeError{"Text too long"};
    if (a[4].i < 0 || a[4].i > 2) throw RuntimeError{"Argument 5 of Add_String must be 0, 1 or 2"};
    // The sizes the text palette and its prompt allow; 0 is taken as 1.
    if (a[3].d < 0 || a[3].d > 10000)
      throw RuntimeError{"Argument 4 of Add_String must be 0 to 10000"};
    TextFormat f{.size = a[3].d,
                 .alignment = a[4].i,
                 .bold = a[5].b,
                 .italic = a[6].b,
                 .underline = a[7].b,
                 .font = a[10 + 2 * k].s,
                 .angle = a[13 + 2 * k].d};
    ObjectStyle s =
        Style(a[3].d, a[8].i, hex ? a[9].s : QString(), a[9 + k].i, hex ? a[11].s : QString(),
              a[12 + 2 * k].b, a[14 + 2 * k].i, a[15 + 2 * k].i);
    s.selected = a[11 + 2 * k].b;
    // Timed on the clock the run's bound is read on.
    QElapsedTimer laying;
    laying.start();
    const std::int64_t from = c.clock ? c.clock() : 0;
    RequireInReach(a, "Add_String", {1, 2});
    // As an arc's angles: a huge angle would be stored as some other turn.
    RequireHeld(a, "Add_String", {13 + 2 * k});
    Value made =
        Adding(c, "Add_String", a, [&](WDessin& w) { w.Add_String(a[0].s, a[1].d, a[2].d, f, s); });
    c.layoutMilliseconds += c.clock ? c.clock() - from : laying.elapsed();
    return made;
  };
  t.push_back(Method("Add_String", {S, D, D, D, I, B, B, B, I, I, S, B, B, D, I, I}, Type::None,
                     [text](RunContext& c, const Args& a) { return text(c, a, false); }));
  t.push_back(Method("Add_String", {S, D, D, D, I, B, B, B, I, S, I, S, S, B, B, D, I, I},
                     Type::None,
                     [text](RunContext& c, const Args& a) { return text(c, a, true); }));

  // Add_ComposedLine: model x1 y1 x2 y2 lineColour lineHex fillColour fillHex filled lineOp
  // fillOp, the model the number of one of the library's (from 0) or a composed line of the
  // drawing. A number with no model would make a line that draws nothing.
  t.push_back(Method(
      "Add_ComposedLine", {I, D, D, D, D, I, S, I, S, B, I, I}, Type::None,
      [](RunContext& c, const Args& a) {
        const auto& library = Module1::Tab_ComposedLines;
        if (a[0].i < 0 || a[0].i > library.LastIndex() || !library[static_cast<long>(a[0].i)])
          throw RuntimeError{"Argument 1 of Add_ComposedLine is no composed-line model"};
        const ObjectStyle s = Style(1, a[5].i, a[6].s, a[7].i, a[8].s, a[9].b, a[10].i, a[11].i);
        RequireInReach(a, "Add_ComposedLine", {1, 2, 3, 4});
        return Adding(c, "Add_ComposedLine", a, [&](WDessin& w) {
          w.Add_ComposedLine(a[0].i, a[1].d, a[2].d, a[3].d, a[4].d, s);
        });
      }));
  t.push_back(Method("Add_ComposedLine", {O, D, D, D, D, I, S, I, S, B, I, I}, Type::None,
                     [](RunContext& c, const Args& a) {
                       const Ref<Objet_ComposedLine> model =
                           Ref<Objet_Dessin>(a[0].object).as<Objet_ComposedLine>();
                       if (!model)
                         throw RuntimeError{"Argument 1 of Add_ComposedLine is no composed line"};
                       const ObjectStyle s =
                           Style(1, a[5].i, a[6].s, a[7].i, a[8].s, a[9].b, a[10].i, a[11].i);
                       RequireInReach(a, "Add_ComposedLine", {1, 2, 3, 4});
                       return Adding(c, "Add_ComposedLine", a, [&](WDessin& w) {
                         w.Add_ComposedLine(model, a[1].d, a[2].d, a[3].d, a[4].d, s);
                       });
                     }));
}

// The helpers that work on the drawing's last object or on its texts.
void AddHelpers(BindingTable& t) {
  t.push_back(Method("Add_PointToPolygon", {D, D}, Type::None, [](RunContext& c, const Args& a) {
    RequireInReach(a, "Add_PointToPolygon", {0, 1});
    c.changedOthers = true;
    c.w.Add_PointToPolygon(a[0].d, a[1].d);
    c.bytesInDrawing += 16;
    return Value();
  }));
  t.push_back(
      Method("AddArrowAtLastObject", {I, B, B}, Type::None, [](RunContext& c, const Args& a) {
        if (a[0].i < 0 || a[0].i > 15)
          throw RuntimeError{"Argument 1 of AddArrowAtLastObject must be 0 to 15"};
        // The reserved object 0 is no drawing object.
        if (c.w.Dim_Liste < 1) throw RuntimeError{"The drawing has no object"};
        c.changedOthers = true;
        c.w.AddArrowAtLastObject(a[0].i, a[1].b, a[2].b);
        return Value();
      }));
  t.push_back(Method("BoundRectLastObject", {}, Type::None, [](RunContext& c, const Args&) {
    if (c.w.Dim_Liste < 1) throw RuntimeError{"The drawing has no object"};
    c.w.BoundRectLastObject();
    return Value();
  }));
  t.push_back(Method("FindText", {S, I, I}, I, [](RunContext& c, const Args& a) {
    if (a[2].i < 1 || a[2].i > 3) throw RuntimeError{"Argument 3 of FindText must be 1 to 3"};
    c.changedOthers = true;
    return Value::Int(c.w.FindText(a[0].s, a[1].i, a[2].i));
  }));
  // What a replacement makes longer counts against the run's memory.
  t.push_back(Method("ReplaceText", {S, S, I}, Type::None, [](RunContext& c, const Args& a) {
    if (a[2].i < 1 || a[2].i > 4) throw RuntimeError{"Argument 3 of ReplaceText must be 1 to 4"};
    c.changedOthers = true;
    const std::int64_t before = TextBytes(c.w, 1, c.w.Dim_Liste);
    std::int64_t tooLong = 0;
    c.w.ReplaceText(a[0].s, a[1].s, a[2].i, &tooLong);
    TellReplacementTooLong(c, tooLong);
    c.bytesInDrawing += std::max<std::int64_t>(0, TextBytes(c.w, 1, c.w.Dim_Liste) - before);
    return Value();
  }));
  t.push_back(Method("ReplaceText_2", {I, I, S, S}, B, [](RunContext& c, const Args& a) {
    RequireObject(c.w, a[0].i, 1, "ReplaceText_2");
    c.changedOthers = true;
    const std::int64_t before = TextBytes(c.w, a[0].i, a[0].i);
    std::int64_t tooLong = 0;
    const bool replaced = c.w.ReplaceText_2(a[0].i, a[1].i, a[2].s, a[3].s, &tooLong);
    TellReplacementTooLong(c, tooLong);
    c.bytesInDrawing += std::max<std::int64_t>(0, TextBytes(c.w, a[0].i, a[0].i) - before);
    return Value::Bool(replaced);
  }));
  t.push_back(Method("Object_LayerNumber", {I}, I, [](RunContext& c, const Args& a) {
    if (a[0].i < 1 || a[0].i > c.w.Dim_Liste)
      throw RuntimeError{"Argument 1 of Object_LayerNumber is no object"};
    return Value::Int(c.w.Object_LayerNumber(a[0].i));
  }));
  t.push_back(Method("All_Visible_Objects", {}, I, [](RunContext& c, const Args&) {
    return Value::Int(c.w.All_Visible_Objects());
  }));
  // The drawing's object at an index, to hand to a call that takes one or
  // to read and set its fields.
  t.push_back(Method("Liste_Objet", {I}, O, [](RunContext& c, const Args& a) {
    RequireObject(c.w, a[0].i, 1, "Liste_Objet");
    return Value::Obj(c.w.Liste_Objet[a[0].i].shared(), a[0].i);
  }));
}

// The selection, grouping and moving operations. The run's edit holds them
// all: whatever a run does is one undo step.
void AddSelection(BindingTable& t) {
  t.push_back(Method("Selectionne_Objet", {I, B}, Type::None, [](RunContext& c, const Args& a) {
    RequireObject(c.w, a[0].i, 1, "Selectionne_Objet");
    c.w.Selectionne_Objet(a[0].i, a[1].b);
    return Value();
  }));
  t.push_back(Method("Deselect_All", {B}, Type::None, [](RunContext& c, const Args& a) {
    c.w.Deselect_All(a[0].b);
    return Value();
  }));
  // The position in the selection LineInSelection gives, made an object's
  // index.
  t.push_back(Method("Liste_Selected", {I}, I, [](RunContext& c, const Args& a) {
    if (a[0].i < 1 || a[0].i > c.w.NbSelected)
      throw RuntimeError{"Argument 1 of Liste_Selected is no position in the selection"};
    return Value::Int(c.w.Liste_Selected[a[0].i]);
  }));
  t.push_back(Method("Group_Selection", {}, Type::None, [](RunContext& c, const Args&) {
    WDessin& w = c.w;
    // Objects of two layers are refused with the alert the menu's command
    // shows, here once the run has ended: a message box must not open in
    // the middle of the run's edit.
    if (w.NbSelected > 1 && !w.notToDo_Group()) {
      const std::int64_t layer = w.Liste_Objet[w.Liste_Selected[1]]->Num_Layer;
      for (std::int64_t i = 2; i <= w.NbSelected; ++i) {
        if (w.Liste_Objet[w.Liste_Selected[i]]->Num_Layer == layer) continue;
        Services::instance().Beep();
        c.messages.append(Translation::dc_AlertGroup());
        return Value();
      }
    }
    const std::int64_t before = w.drawing.Nb_groupe;
    w.Group_Selection();
    if (w.drawing.Nb_groupe != before) c.changedOthers = true;
    return Value();
  }));
  t.push_back(Method("Group_Ayant", {O}, I, [](RunContext& c, const Args& a) {
    return Value::Int(c.w.Group_Ayant(Ref<Objet_Dessin>(a[0].object)));
  }));
  t.push_back(Method("Fusionne_Selection", {}, Type::None, [](RunContext& c, const Args&) {
    c.w.Fusionne_Selection();
    return Value();
  }));
  t.push_back(Method("Liste_Move", {D, D, B, B}, Type::None, [](RunContext& c, const Args& a) {
    // Nothing moves when one of the objects would go beyond what the
    // reader takes back.
    RequireInReach(a, "Liste_Move", {0, 1});
    const WDessin& w = c.w;
    for (std::int64_t i = 1; i <= w.NbSelected; ++i) {
      const Objet_Dessin& o = *w.Liste_Objet[w.Liste_Selected[i]];
      if (!Geometrie::Within_Reach(o.Min_x + a[0].d) || !Geometrie::Within_Reach(o.Max_x + a[0].d))
        throw RuntimeError{
            QString("Argument 1 of Liste_Move takes an object %1").arg(kBeyondReach)};
      if (!Geometrie::Within_Reach(o.Min_y + a[1].d) || !Geometrie::Within_Reach(o.Max_y + a[1].d))
        throw RuntimeError{
            QString("Argument 2 of Liste_Move takes an object %1").arg(kBeyondReach)};
    }
    c.changedOthers = true;
    c.w.Liste_Move(a[0].d, a[1].d, a[2].b, a[3].b);
    return Value();
  }));
  t.push_back(Method("Return_Type_Objet", {O}, S, [](RunContext& c, const Args& a) {
    return Value::Str(c.w.Return_Type_Objet(Ref<Objet_Dessin>(a[0].object)));
  }));
  t.push_back(Method("Return_Type_Objet", {I}, S, [](RunContext& c, const Args& a) {
    RequireObject(c.w, a[0].i, 1, "Return_Type_Objet");
    return Value::Str(c.w.Return_Type_Objet(a[0].i));
  }));
  // 0 is a colour of the table: an index with no object is refused rather
  // than answered with it.
  t.push_back(Method("Object_ColorLine", {I}, I, [](RunContext& c, const Args& a) {
    RequireObject(c.w, a[0].i, 1, "Object_ColorLine");
    return Value::Int(c.w.Object_ColorLine(a[0].i));
  }));
}

// A dash pattern as a script writes it: dash and gap lengths in points, in
// one to four pairs, as "6 3" or "8 2 1 2".
std::vector<double> DashLengths(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  bool ok = parts.size() % 2 == 0 && parts.size() <= 8;
  std::vector<double> values;
  for (const QString& part : parts) {
    bool number = false;
    const double v = part.toDouble(&number);
    // Lengths are kept in whole points: one that rounds to 0 would draw
    // nothing, and one the drawing's reader takes for no whole number would
    // lose the object at the next opening.
    ok = ok && number && std::isfinite(v) && v >= 1 && Geometrie::Within_Reach(v) &&
         DocumentText::IntegerHolds(std::round(v));
    values.push_back(v);
  }
  if (!ok)
    throw RuntimeError{
        "SPointille takes one to four pairs of lengths of 1 up to 10^12, as \"6 3\""};
  return values;
}

// The fields of an object a script sets on one it has just made (or any it
// names): its selection and its dash pattern. A text or a picture is never
// dashed, as with the attribute palette.
void AddFields(BindingTable& t) {
  auto field = [&t](const char* name, Type type,
                    std::function<Value(RunContext&, Objet_Dessin&)> get,
                    std::function<void(RunContext&, std::int64_t, const Value&)> set) {
    Binding b;
    b.name = QLatin1String(name);
    b.kind = Binding::Kind::Field;
    b.type = type;
    b.writable = true;
    b.fieldGet = std::move(get);
    b.fieldSet = std::move(set);
    t.push_back(std::move(b));
  };
  // Selected or not, the selection list following the mark.
  field(
      "isSelected", B, [](RunContext&, Objet_Dessin& o) { return Value::Bool(o.isSelected); },
      [](RunContext& c, std::int64_t i, const Value& v) {
        WDessin& w = c.w;
        Objet_Dessin& o = *w.Liste_Objet[i];
        if (o.isSelected == v.b) return;
        DocumentEdit edit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        o.isSelected = v.b;
        if (v.b) {
          edit.Select_Append(i);
        } else {
          for (std::int64_t p = 1; p <= w.NbSelected; ++p) {
            if (w.Liste_Selected[p] != i) continue;
            edit.Remove_Selected(p);
            break;
          }
          edit.Deselected(i);
        }
        edit.Selection_Changed();
      });
  // Dashed with its own pattern; an object with none takes the attribute
  // palette's current one, as the palette's dash choice gives it.
  field(
      "isPointille", B, [](RunContext&, Objet_Dessin& o) { return Value::Bool(o.isPointille); },
      [](RunContext& c, std::int64_t i, const Value& v) {
        Objet_Dessin& o = *c.w.Liste_Objet[i];
        std::vector<double> values;
        if (o.SPointille && !o.SPointille->valeurs.empty() && o.SPointille->valeurs[0] > 0)
          values = o.SPointille->valeurs.vec();
        else if (Module1::mAttribut_Palette && Module1::mAttribut_Palette->DottedLine)
          values = Module1::mAttribut_Palette->DottedLine->valeurs.vec();
        c.changedOthers = true;
        o.APointille(v.b, values);
        DocumentEdit(c.w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Object_Touched(i);
      });
  // The pattern's lengths as text; writing one dashes the object with it,
  // an empty text makes it continuous.
  field(
      "SPointille", S,
      [](RunContext&, Objet_Dessin& o) {
        QString text;
        if (o.SPointille)
          for (const double v : o.SPointille->valeurs.vec()) {
            if (v <= 0) continue;
            if (!text.isEmpty()) text += QLatin1Char(' ');
            Numbers::AppendStr(text, v);
          }
        return Value::Str(text);
      },
      [](RunContext& c, std::int64_t i, const Value& v) {
        Objet_Dessin& o = *c.w.Liste_Objet[i];
        const std::vector<double> values = DashLengths(v.s);
        c.changedOthers = true;
        o.APointille(!values.empty(), values);
        if (values.empty() && o.SPointille) o.SPointille->Affecte(values);
        DocumentEdit(c.w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Object_Touched(i);
      });
}

// The selection during the run and the queries of objects and positions.
// What a script selects lasts until the run's end, when the run's own
// objects become the selection.
void AddQueries(BindingTable& t) {
  t.push_back(
      Method("Selectionne_Objet_From", {I, I}, Type::None, [](RunContext& c, const Args& a) {
        if (a[0].i < 1)
          throw RuntimeError{"Argument 1 of Selectionne_Objet_From must be 1 or more"};
        c.w.Selectionne_Objet_From(a[0].i, a[1].i);
        return Value();
      }));
  t.push_back(Method("LineInSelection", {I}, I, [](RunContext& c, const Args& a) {
    if (a[0].i < 1) throw RuntimeError{"Argument 1 of LineInSelection must be 1 or more"};
    return Value::Int(c.w.LineInSelection(a[0].i));
  }));
  // Outside 1 to Dim_Liste, or past the object's values, these give -1.
  t.push_back(Method("Return_Surface_Object", {I, D}, D, [](RunContext& c, const Args& a) {
    return Value::Dbl(c.w.Return_Surface_Object(a[0].i, a[1].d));
  }));
  t.push_back(Method("XValueObjet_Point", {I, I, D}, D, [](RunContext& c, const Args& a) {
    return Value::Dbl(c.w.XValueObjet_Point(a[0].i, a[1].i, a[2].d));
  }));
  t.push_back(Method("YValueObjet_Point", {I, I, D}, D, [](RunContext& c, const Args& a) {
    return Value::Dbl(c.w.YValueObjet_Point(a[0].i, a[1].i, a[2].d));
  }));
  t.push_back(Method("Global_x", {D}, D, [](RunContext& c, const Args& a) {
    return Value::Dbl(c.w.Global_x(a[0].d));
  }));
  t.push_back(Method("Global_y", {D}, D, [](RunContext& c, const Args& a) {
    return Value::Dbl(c.w.Global_y(a[0].d));
  }));
  // One line of command text, run as the command line runs it: it makes
  // shapes only, so it reaches no file, printer or window.
  t.push_back(Method("Do_Command_Line", {S}, Type::None, [](RunContext& c, const Args& a) {
    c.changedOthers = true;
    return Adding(c, "Do_Command_Line", a, [&](WDessin& w) { w.Do_Command_Line(a[0].s, true); });
  }));
}

BindingTable MakeDrawingBindings() {
  BindingTable t;
#define TARNWICK_SCRIPT_DOUBLE(group, name, writable) \
  t.push_back(DoubleProperty(#name, &WDessin::group, &decltype(WDessin::group)::name, writable))
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript1, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript2, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript3, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript4, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript5, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript6, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript7, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript8, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript9, true);
  TARNWICK_SCRIPT_DOUBLE(script, GlobalScript10, true);
  TARNWICK_SCRIPT_DOUBLE(gesture, Firstx, true);
  TARNWICK_SCRIPT_DOUBLE(gesture, Firsty, true);
  TARNWICK_SCRIPT_DOUBLE(snap, Lastx, true);
  TARNWICK_SCRIPT_DOUBLE(snap, Lasty, true);
  TARNWICK_SCRIPT_DOUBLE(drawing, BoundRectMinx, false);
  TARNWICK_SCRIPT_DOUBLE(drawing, BoundRectMiny, false);
  TARNWICK_SCRIPT_DOUBLE(drawing, BoundRectMaxx, false);
  TARNWICK_SCRIPT_DOUBLE(drawing, BoundRectMaxy, false);
#undef TARNWICK_SCRIPT_DOUBLE
#define TARNWICK_SCRIPT_TEXT(group, name) \
  t.push_back(TextProperty(#name, &WDessin::group, &decltype(WDessin::group)::name))
  TARNWICK_SCRIPT_TEXT(script, UserInput1);
  TARNWICK_SCRIPT_TEXT(script, UserInput2);
  TARNWICK_SCRIPT_TEXT(script, UserInput3);
  TARNWICK_SCRIPT_TEXT(script, UserInput4);
  TARNWICK_SCRIPT_TEXT(script, UserInput5);
  TARNWICK_SCRIPT_TEXT(script, UserInput6);
  TARNWICK_SCRIPT_TEXT(script, UserInput7);
  TARNWICK_SCRIPT_TEXT(script, UserInput8);
  TARNWICK_SCRIPT_TEXT(script, UserInput9);
  TARNWICK_SCRIPT_TEXT(script, UserInput10);
  TARNWICK_SCRIPT_TEXT(script, GblScriptString1);
  TARNWICK_SCRIPT_TEXT(script, GblScriptString2);
  TARNWICK_SCRIPT_TEXT(script, GblScriptString3);
  TARNWICK_SCRIPT_TEXT(script, GblScriptString4);
  TARNWICK_SCRIPT_TEXT(script, GblScriptString5);
#undef TARNWICK_SCRIPT_TEXT
  t.push_back(IntegerReading("Dim_Liste", [](const WDessin& w) { return w.Dim_Liste; }));
  t.push_back(IntegerReading("NbSelected", [](const WDessin& w) { return w.NbSelected; }));
  t.push_back(
      IntegerReading("Actif_Layer", [](const WDessin& w) { return w.drawing.Actif_Layer; }));
  // The last group number handed out, and which selected object the edit
  // palette shows (from 1; 0 when none).
  t.push_back(IntegerReading("Nb_groupe", [](const WDessin& w) { return w.drawing.Nb_groupe; }));
  t.push_back(
      IntegerReading("Num_Displayed", [](const WDessin& w) { return w.gesture.Num_Displayed; }));
  // The drawing's length unit (the code: units in a metre, -1 its own
  // unit, -2 to -5 feet and inches), its current scale (1:echelle), its
  // user origin and whether its Y axis points up, so that a script can
  // write and take values as the user reads them.
  t.push_back(
      Reading("unite", D, [](const WDessin& w) { return Value::Dbl(w.file.w_Data_Prefs->unite); }));
  t.push_back(Reading("echelle", D,
                      [](const WDessin& w) { return Value::Dbl(w.file.w_Data_Prefs->echelle); }));
  t.push_back(
      Reading("dx_origine", D, [](const WDessin& w) { return Value::Dbl(w.display.dx_origine); }));
  t.push_back(
      Reading("dy_origine", D, [](const WDessin& w) { return Value::Dbl(w.display.dy_origine); }));
  t.push_back(Reading("fl_invert_Y_axis", B, [](const WDessin& w) {
    return Value::Bool(w.file.w_Data_Prefs->fl_invert_Y_axis);
  }));
  AddFactory(t);
  AddHelpers(t);
  AddQueries(t);
  AddSelection(t);
  AddFields(t);
  return t;
}

}  // namespace

const BindingTable& DrawingBindings() {
  static const BindingTable table = MakeDrawingBindings();
  return table;
}

const Binding* FindBinding(const BindingTable& table, const QString& name, int arity) {
  for (const Binding& b : table) {
    if (b.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    if (arity < 0 ? b.kind == Binding::Kind::Property
                  : b.kind == Binding::Kind::Method && static_cast<int>(b.params.size()) == arity)
      return &b;
  }
  return nullptr;
}

const Binding* FindField(const BindingTable& table, const QString& name) {
  for (const Binding& b : table)
    if (b.kind == Binding::Kind::Field && b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

bool HasBinding(const BindingTable& table, const QString& name) {
  for (const Binding& b : table)
    if (b.name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace Script
