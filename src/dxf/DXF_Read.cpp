// Reading one DXF file: the section loop, which hands each section or table
// it knows to its reader, and the ENTITIES section's dispatch by entity
// name. A section, table or entity kind whose reader is not built yet is
// passed over pair by pair; the entities passed over are counted.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cstring>
#include <optional>
#include <utility>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "platform/WorkStop.h"

namespace DXF_Module {

namespace {

// The sections and tables the loop hands to a reader, by the value that
// names them (the group code is not looked at), with the text the progress
// window shows.
struct Section {
  const char* name;
  const char* shown;
  void (*reader)(PairReader&);
};

const Section kSections[] = {
    {"HEADER", "HEADER", Read_DXF_Header},       {"LTYPE", "LTYPE", Read_DXF_LType},
    {"DIMSTYLE", "DIMSTYLE", Read_DXF_DimStyle}, {"LAYER", "LAYERS", Read_DXF_Layer},
    {"BLOCKS", "BLOCKS", Read_DXF_Blocks},       {"ENTITIES", "ENTITIES", Read_DXF_Entities},
};

// The entity kinds that have a reader, in each section, or will have one;
// a null reader leaves the kind to be passed over and counted.
struct EntityKind {
  QByteArrayView name;
  EntityReader entities;
  BlockReader block;
};

const EntityKind kEntityKinds[] = {
    {"INSERT", Read_DXF_Insert, Read_DXF_Block_Insert},
    {"POINT", Read_DXF_Point, Read_DXF_Block_Point},
    {"LINE", Read_DXF_Line, Read_DXF_Block_Line},
    {"SOLID", Read_DXF_Solid, Read_DXF_Block_Solid},
    {"DIMENSION", Read_DXF_Dimension, Read_DXF_Block_Dimension},
    {"POLYLINE", Read_DXF_Polyline, Read_DXF_Block_Polyline},
    {"LWPOLYLINE", Read_DXF_LWPolyline, Read_DXF_Block_LWPolyline},
    {"CIRCLE", Read_DXF_Circle, Read_DXF_Block_Circle},
    {"ARC", Read_DXF_Arc, Read_DXF_Block_Arc},
    {"ELLIPSE", Read_DXF_Ellipse, Read_DXF_Block_Ellipse},
    {"TEXT", Read_DXF_Text, Read_DXF_Block_Text},
    {"ATTRIB", Read_DXF_Attrib, Read_DXF_Block_Attrib},
    {"MTEXT", Read_DXF_MText, Read_DXF_Block_MText},
    {"SPLINE", Read_DXF_Spline, Read_DXF_Block_Spline},
    {"LEADER", Read_DXF_Leader, nullptr},
    {"HATCH", Read_DXF_Hatch, Read_DXF_Block_Hatch},
};

const EntityKind* KindOf(QByteArrayView name) {
  for (const EntityKind& k : kEntityKinds) {
    if (name.size() == k.name.size() &&
        (std::memcmp(name.data(), k.name.data(), static_cast<std::size_t>(name.size())) == 0 ||
         qstrnicmp(name.data(), name.size(), k.name.data(), k.name.size()) == 0))
      return &k;
  }
  return nullptr;
}

}  // namespace

bool Entity_Kind_Read(QByteArrayView name) { return KindOf(name) != nullptr; }

namespace {

// Names after a code 0 that are no entity of their own: the parts of an
// entity that its reader reads (a polyline's vertices, the end of its
// vertices or of an insert's attributes) and the markers of the file.
bool IsNoEntity(const PairReader& in) {
  static constexpr QByteArrayView kNames[] = {"VERTEX", "SEQEND", "SECTION",
                                              "ENDSEC", "ENDBLK", "EOF"};
  for (const QByteArrayView name : kNames)
    if (in.Is(name)) return true;
  return false;
}

void LetEventsRun() { QCoreApplication::processEvents(); }

// The file being read, for the expansions its insertions make between two
// of its pairs; the section shown before an expansion showed its own
// progress, while it does.
struct ReadingInProgress {
  PairReader& in;
  bool expanding = false;
  QString section;
};
ReadingInProgress* g_readingInProgress = nullptr;

// The entity just read was left out: no hatch of it waits for its outline,
// and no outline of it for a hatch.
void Forget_Hatch_Outline() {
  g_state.Solid_Hatch_Object = 0;
  g_state.Solid_Hatch_Path = Ref<Objet_Dessin>();
  g_state.Solid_Hatch_Box = Ref<Objet_Dessin>();
  g_state.Sampled_Ellipse.set = false;
}

}  // namespace

bool Expansion_Watch(std::int64_t done, std::int64_t total) {
  ReadingInProgress* r = g_readingInProgress;
  if (!r) return false;
  if (!r->in.Stopped() && r->in.Watch_Due()) {
    if (!r->expanding && DXFReading::Exists()) {
      r->expanding = true;
      r->section = DXFReading::Instance().Section();
      DXFReading::Instance().Set_Section(QStringLiteral("INSERT"));
    }
    r->in.Watch_Now(total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0);
  }
  return r->in.Stopped();
}

void Expansion_Ended() {
  ReadingInProgress* r = g_readingInProgress;
  if (!r || !r->expanding) return;
  r->expanding = false;
  if (!DXFReading::Exists()) return;
  DXFReading& window = DXFReading::Instance();
  window.Set_Section(r->section);
  window.Set_Share(r->in.ShareRead());
}

EntityReader Entity_Reader(QByteArrayView name) {
  const EntityKind* k = KindOf(name);
  return k ? k->entities : nullptr;
}

BlockReader Block_Reader(QByteArrayView name) {
  const EntityKind* k = KindOf(name);
  return k ? k->block : nullptr;
}

QByteArrayView Kind_Name(QByteArrayView name) {
  const EntityKind* k = KindOf(name);
  return k ? k->name : QByteArrayView();
}

void Read_DXF_Entities(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_Entities", [&] {
    bool readNext = true;
    for (;;) {
      if (readNext) in.Read();
      readNext = true;
      if (in.LVariant1 == 0 && !IsNoEntity(in)) {
        const EntityKind* kind = KindOf(in.LVariant2);
        if (const EntityReader reader = kind ? kind->entities : nullptr) {
          const std::int64_t at = in.Pairs();
          const std::int64_t hatch = std::exchange(g_state.Solid_Hatch_Object, 0);
          const std::int64_t notNumbers = in.Not_Numbers();
          const std::int64_t refused = g_state.Objects_Refused;
          {
            // The entity adds its objects through Add_*; the import
            // reports the drawing as a whole once read.
            std::optional<DocumentEdit> edit;
            if (Module1::FDessin) edit.emplace(*Module1::FDessin, DocumentEdit::Quiet);
            const std::int64_t before = Module1::FDessin ? Module1::FDessin->Dim_Liste : 0;
            g_state.Fill_Before = hatch;
            reader(in);
            g_state.Fill_Before = 0;
            if (in.Not_Numbers() > notNumbers) {
              // A value that is no number gave some of its objects points
              // at 0: the entity is damaged, and left out whole.
              if (edit && Module1::FDessin->Dim_Liste > before) edit->Truncate(before);
              Forget_Hatch_Outline();
              Count_Not_A_Number(kind->name);
            } else if (g_state.Objects_Refused > refused) {
              Count_At_Object_Cap(kind->name);
            }
            if (hatch > 0) Join_Fill_Outline(hatch);
          }
          // The pair the reader stopped on names the next entity (or ends
          // the section); a reader that read nothing would be handed the
          // same pair for ever.
          readNext = in.Pairs() == at;
        } else {
          g_state.Solid_Hatch_Object = 0;
          Count_Not_Read(in.LVariant2);
        }
      }
      if (in.Is("ENDSEC") || in.Is("ENDBLK") || in.Finished()) return;
    }
  });
}

bool Names_Known_Section(const PairReader& in) {
  for (const Section& s : kSections)
    if (in.Is(s.name)) return true;
  return false;
}

void Read_DXF_File() {
  QFile file(LFiledxf);
  if (!file.open(QIODevice::ReadOnly)) return;
  PairReader in(file, g_state.Max_Line_Bytes);
  Guarded("DXF_Module:Read_DXF_File", [&] {
    WDessin& d = Drawing();
    DXFReading& window = DXFReading::Instance();
    // The reading's own stop, taken in its window.
    WorkStop stop(QString(), QString(), WorkStop::Kind::OwnWindow);
    window.Stopped_By(stop);
    window.Show();
    window.Label4.SetText(QFileInfo(LFiledxf).fileName());
    window.Refresh();
    LetEventsRun();

    HautDXF = 0;
    LargDXF = 0;
    XoDXF = 0;
    YoDXF = 0;
    Nb_Pointille = -1;
    TabBlock.clear();
    g_state.Block_Objects = 0;
    TabDimStyle.clear();
    LPointille.clear();
    LType_Name.clear();
    Nb_LType = -1;
    Nb_Layers = 0;
    g_state.Cell_Counts.clear();
    Forget_Lookups();

    // The insertions' expansions serve the reading's progress and stop too.
    ReadingInProgress reading{in, false, QString()};
    g_readingInProgress = &reading;
    struct Done {
      ~Done() { g_readingInProgress = nullptr; }
    } done;

    // About every 100 ms: the share read shows, the events waiting run,
    // and a stop asked meanwhile ends the reading like the end of the file.
    in.SetWatcher(
        [&](double share) {
          if (DXFReading::Exists()) DXFReading::Instance().Set_Share(share);
          if (stop.Step()) {
            in.RequestStop();
            g_state.Reading_Stopped = true;
          }
        },
        g_state.Watch_Interval_Ms);

    bool ended = false;
    // Its writer's comment, where it opens with one.
    g_state.Paper_Line_Types = false;
    in.Read();
    g_state.Paper_Line_Types = in.LVariant1 == 999 && in.LVariant2.startsWith("dxfrw ");
    for (bool first = true;; first = false) {
      if (!first) in.Read();
      // The end marker, met between the sections: the file is whole.
      if (in.LVariant1 == 0 && in.Is("EOF")) ended = true;
      for (const Section& s : kSections) {
        if (!s.reader || !in.Is(s.name)) continue;
        window.Set_Section(s.shown);
        LetEventsRun();
        s.reader(in);
        if (s.reader == Read_DXF_LType) Nb_LType = LType_Name.size() - 1;
        if (s.reader == Read_DXF_Layer) Nb_Layers = d.drawing.Tab_Layers.LastIndex();
        break;
      }
      if (in.Finished()) break;
    }
    // A stop asked (the stop keys, a cap) is told on its own.
    if (!ended && !in.Stopped() && !Fl_It_is_an_XRef) g_state.File_Cut = true;
    window.Set_Section(Translation::dc_Endoffile());
    LetEventsRun();
  });
  g_state.Lines_Cut += in.LinesCut();
}

}  // namespace DXF_Module
