// The import's driver (the file parsed, the top-level tables filed) and the
// drawing with its layers: a new hidden window, each layer inserted and its
// list read inside one edit, the runs settled, the default layer removed,
// the window fitted and shown with one message saying what came in. A
// failure outside an object entry, or a file refused before it is read,
// gives one message naming the file and the problem; the half-built window
// closes after it.
#include "import/PCXML_class.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// The window an import is building, until it is shown.
Ref<WDessin> g_building;
// Whether the document has a "lists" table (a layer needs one).
bool g_haveLists = false;

// The run of the object list that one layer's list added, while the layers
// may still move: each layer keeps its own objects whatever its position.
struct LayerObjects {
  Ref<Layer> layer;
  std::int64_t first = 0;
  std::int64_t last = -1;
};

// The file named, then what is wrong with it after the fixed sentence.
QString Message_NotXml(const QString& file, const PCXML::Document::NotXmlWhy& why) {
  QString text = file + "\r" + QStringLiteral("This does not appear to be an XML file.");
  if (why.empty)
    text += "\rThe file is empty.";
  else if (why.cut)
    text +=
        QString("\rThe file is cut off: it ends at line %1, inside its elements.").arg(why.line);
  else if (!why.what.isEmpty())
    text += QString("\rAt line %1: %2.").arg(why.line).arg(why.what);
  else
    text += "\rIt holds no element.";
  return text;
}

QString Message_Refused(const QString& file, const QString& problem) {
  return file + "\r" + "This drawing could not be imported: " + problem;
}

// Why a parse refused the file, for the user; empty for a file that is not
// XML at all, which has its message of its own.
QString ParseProblem(PCXML::Document::Result result, const PCXML::ParseLimits& limits) {
  using Result = PCXML::Document::Result;
  switch (result) {
    case Result::TooLarge:
      return QString("it is larger than %1.").arg(Numbers::Size(limits.maxBytes));
    case Result::TooDeep:
      return QString("its elements are nested more than %1 levels deep.").arg(limits.maxDepth);
    case Result::TooManyElements:
      return QString("it has more than %1 elements.").arg(limits.maxNodes);
    case Result::TextTooLong:
      return QString("one of its texts is longer than %1 characters.").arg(limits.maxTextLength);
    case Result::Entities: return "it declares or refers to entities, which are not read.";
    case Result::Binary: return "it is a binary property list, which is not read: save it as XML.";
    case Result::Ok:
    case Result::NotXml: break;
  }
  return {};
}

// Empties the tables of a document (the attribute fields stay).
void Forget_Tables() {
  PCXML_class::documentLayers.clear();
  PCXML_class::attributesDict.clear();
  PCXML_class::Forget_AttributeSets();
  PCXML_class::listsDict.clear();
  PCXML_class::objectsDict.clear();
  PCXML_class::layersDict.clear();
  PCXML_class::symbolsDict.clear();
  PCXML_class::colorsDict.clear();
  PCXML_class::hatchesDict.clear();
  PCXML_class::dashesDict.clear();
  PCXML_class::endsDict.clear();
  PCXML_class::listsInProgress.clear();
  PCXML_class::hatchesInProgress.clear();
  PCXML_class::nesting = 0;
  PCXML_class::Forget_Counts();
  g_haveLists = false;
}

// The key text of a table's or the top level's pair; a key without text
// ends the import.
QString PlistKeyText(const PCXML::Node& key) {
  const PCXML::Node first = key.FirstChild();
  if (first.IsNull()) throw PCXML_Failure("a key has no text.");
  return first.Value().toString();
}

// The message first, then the window half-built when the import stopped
// closed; the pointer and the palettes back as they were. The message comes
// first: while it is up the program must not find itself without a drawing
// (the half-built one closing) and end, as it would at a start from the
// command line with this file alone.
void Abandon(const QString& file, const QString& problem) {
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  Module1::cur_Cursor = Cursor::None;
  PCXML_class::edit = nullptr;
  Forget_Tables();
  Ref<WDessin> made = g_building;
  g_building = Ref<WDessin>();
  if (made && Module1::FDessin == made.get()) Module1::FDessin = nullptr;
  Services::instance().ShowMessage(Message_Refused(file, problem));
  if (made) Guarded("PCXML_class:Do_Open_PCXML_File", [&] { made->view().CloseWindow(); });
}

// What the import brought: the objects made and the entries of the file
// skipped as damaged.
QString Message_Imported(std::int64_t objects, const QString& file, std::int64_t skipped,
                         std::int64_t outOfRange) {
  QString text = objects == 1
                     ? QString("1 object imported from %1.").arg(file)
                     : QString("%1 objects imported from %2.").arg(Numbers::Count(objects), file);
  if (skipped == 1)
    text += "\r1 damaged entry of the file was skipped.";
  else if (skipped > 1)
    text += QString("\r%1 damaged entries of the file were skipped.").arg(Numbers::Count(skipped));
  if (outOfRange > 0)
    text +=
        QString("\rObjects whose coordinates are out of range: %1").arg(Numbers::Count(outOfRange));
  return text;
}

}  // namespace

void PCXML_class::Reset_State() {
  Forget_Tables();
  atrPensize = 0.75;
  atrPenAlpha = 0;
  atrPenColor = 0;
  atrFillAlpha = 0;
  atrFillColor = 0;
  atrIsFilled = false;
  atrHachure = Ref<THachure>();
  atrTexture = Ref<TTexture>();
  edit = nullptr;
  entriesLoaded = 0;
  entriesSkipped = 0;
  entriesOutOfRange = 0;
}

void PCXML_class::Do_Open_PCXML_File(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  PCXML::Document document;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Services::instance().ShowMessage(
          Message_Refused(name, QString("it cannot be read (%1).").arg(file.errorString())));
      return;
    }
    // Past the size limit the file is not read at all.
    const PCXML::Document::Result result = file.size() > parseLimits.maxBytes
                                               ? PCXML::Document::Result::TooLarge
                                               : document.Parse(file.readAll(), parseLimits);
    if (result != PCXML::Document::Result::Ok) {
      const QString problem = ParseProblem(result, parseLimits);
      Services::instance().ShowMessage(problem.isEmpty()
                                           ? Message_NotXml(name, document.WhyNotXml())
                                           : Message_Refused(name, problem));
      return;
    }
  }
  // Nothing of an earlier import carries over: a missing "penSize" takes
  // the default, not the last file's value.
  Reset_State();
  fName = name;
  const bool wasActive = Module1::fl_doActiv_WDessin;
  WDessin* const front = Module1::Activ_FDessin;
  try {
    LoadPCXML(document);
  } catch (const PCXML_Failure& f) {
    Module1::fl_doActiv_WDessin = wasActive;
    Module1::Activ_FDessin = front;
    Abandon(name, f.Problem());
  } catch (...) {
    if (!RuntimeFailure::IsRuntimeFailure(std::current_exception())) throw;
    Module1::fl_doActiv_WDessin = wasActive;
    Module1::Activ_FDessin = front;
    Abandon(name, "its structure is damaged.");
  }
  g_building = Ref<WDessin>();
}

QHash<QString, PCXML::Node> PCXML_class::Build_Dictionary(const PCXML::Node& node) {
  QHash<QString, PCXML::Node> table;
  const std::int64_t count = node.ChildCount();
  table.reserve(static_cast<qsizetype>(count / 2));
  for (std::int64_t i = 0; i <= count - 1; i += 2) {
    const QString key = PlistKeyText(node.Child(i));
    // A last key without a value files an empty value.
    table.insert(key, node.Child(i + 1));
  }
  return table;
}

void PCXML_class::LoadPCXML(const PCXML::Document& document) {
  const PCXML::Node root = document.Root();
  const PCXML::Node top = root.FirstChild();
  if (top.IsNull() || top.IsText() || top.ChildCount() < 2)
    throw PCXML_Failure("it holds no drawing.");
  for (std::int64_t i = 0; i <= top.ChildCount() - 1; i += 2) {
    const PCXML::Node keyNode = top.Child(i);
    if (keyNode.Name() != QLatin1String("key")) continue;
    const QString key = PlistKeyText(keyNode);
    const PCXML::Node value = top.Child(i + 1);
    if (value.IsNull()) throw PCXML_Failure("its last key has no value.");
    if (value.Name() != QLatin1String("array") && value.Name() != QLatin1String("dict")) continue;
    if (key == QLatin1String("documentLayers")) {
      Build_DocumentLayers(value);
    } else if (key == QLatin1String("attributes")) {
      attributesDict = Build_Dictionary(value);
      Forget_AttributeSets();
    } else if (key == QLatin1String("lists")) {
      listsDict = Build_Dictionary(value);
      g_haveLists = true;
    } else if (key == QLatin1String("objects")) {
      objectsDict = Build_Dictionary(value);
    } else if (key == QLatin1String("layers")) {
      layersDict = Build_Dictionary(value);
    } else if (key == QLatin1String("symbolDatas")) {
      symbolsDict = Build_Dictionary(value);
    } else if (key == QLatin1String("colors")) {
      const QHash<QString, PCXML::Node> colours = Build_Dictionary(value);
      colorsDict.clear();
      colorsDict.reserve(colours.size());
      for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        colorsDict.insert(it.key(), Module1::RGBColorToPalette(Read_XML_Color(it.value())));
    } else if (key == QLatin1String("hatches")) {
      hatchesDict = Build_Dictionary(value);
    } else if (key == QLatin1String("dashes")) {
      dashesDict = Build_Dictionary(value);
    } else if (key == QLatin1String("ends")) {
      endsDict = Build_Dictionary(value);
    }
  }
  // A well-formed file that lists no layer (application settings, another
  // kind of document renamed) holds no drawing: no empty window for it.
  if (documentLayers.isEmpty()) throw PCXML_Failure("it holds no drawing.");
  LoadPCDrawing();
}

void PCXML_class::Build_DocumentLayers(const PCXML::Node& node) {
  documentLayers.clear();
  for (std::int64_t i = 0; i < node.ChildCount(); ++i) {
    const PCXML::Node first = node.Child(i).FirstChild();
    if (first.IsNull()) throw PCXML_Failure("a layer has an empty identifier.");
    documentLayers.append(first.Value().toString());
  }
  if (documentLayers.size() > Max_Layers)
    throw PCXML_Failure(
        QStringLiteral("it has too many layers: %1, where a drawing takes %2.")
            .arg(Numbers::Count(documentLayers.size()), Numbers::Count(Max_Layers)));
}

void PCXML_class::LoadPCDrawing() {
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  Ref<WDessin> made;
  if (links.New_Dessin) made = links.New_Dessin(false, true);
  if (!made) {
    // The window's maker has said why.
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
    Forget_Tables();
    return;
  }
  g_building = made;
  WDessin& d = *made;
  Module1::FDessin = &d;
  // Until it shows, the palettes keep to the window in front and leave the
  // new drawing alone.
  WDessin* const front = Module1::Activ_FDessin;
  const bool wasActive = Module1::fl_doActiv_WDessin;
  Module1::Activ_FDessin = front;
  Module1::fl_doActiv_WDessin = false;

  d.file.WName = fName;
  d.file.ImportedName = QFileInfo(fName).completeBaseName();
  d.SetTitle(fName);
  DocumentHost::instance().RenameWindowItem(d, fName);
  {
    DocumentEdit building(d);
    edit = &building;
    struct Closing {
      ~Closing() { PCXML_class::edit = nullptr; }
    } closing;
    LoadPCLayers(d);
    // A drawing of which nothing could be read opens no empty window.
    if (d.Dim_Liste == 0)
      throw PCXML_Failure(entriesSkipped == 0 ? QString("it holds no object that can be imported.")
                          : entriesSkipped == 1
                              ? QString("no object could be imported: 1 damaged entry was skipped.")
                              : QString("no object could be imported: %1 damaged entries were "
                                        "skipped.")
                                    .arg(entriesSkipped));
    if (d.drawing.Tab_Layers.LastIndex() > 0) {
      d.Ordonne_Liste();
      building.Objects_Changed();
      building.Changed();
      // The window's own layer holds nothing and is not the active one.
      d.Delete_Layer(0, true);
    } else {
      // Nothing was read: the window stays as made, unchanged.
      building.Set_Run(0, 1, d.Dim_Liste);
      building.No_Step();
    }
    // The first paint draws the imported drawing whole.
    building.Redraw_Whole();
  }
  Guarded("PCXML_class:LoadPCDrawing", [&] {
    if (DocumentHost::instance().IsMenuChecked("WindowsLayers") && Module1::mDialogLayers)
      Module1::mDialogLayers->Update();
  });

  d.Calcul_RectSelect(false);
  const Objet_Dessin& box = *d.Liste_Objet[0];
  d.display.Largeur_Dessin_initiale = Numbers::ToInt64(box.LPointsX[1] + 25);
  d.display.Hauteur_Dessin_initiale = Numbers::ToInt64(box.LPointsY[1] + 25);
  DrawingView& view = d.view();
  const QRect bounds = view.Bounds();
  auto fit = [](int current, double wanted, int minimum) {
    int extent = current;
    if (extent > wanted) extent = Numbers::ToInt(wanted, extent);
    if (extent < minimum) extent = minimum;
    return extent;
  };
  const int width =
      fit(bounds.width(),
          static_cast<double>(d.display.Print_dx) +
              d.display.Coef_Zoom * static_cast<double>(d.display.Largeur_Dessin_initiale) + 50,
          WDessin::MinWidth);
  const int height =
      fit(bounds.height(),
          static_cast<double>(d.display.Print_dy) +
              d.display.Coef_Zoom * static_cast<double>(d.display.Hauteur_Dessin_initiale) + 50,
          WDessin::MinHeight);
  // Handed over at launch, it keeps a new drawing's window, as a drawing
  // or a DXF file does.
  if (!Module1::OpenAtNewDrawingSize && (width != bounds.width() || height != bounds.height()))
    view.SetBounds(bounds.left(), bounds.top(), width, height);
  d.Update_Menu_Views();
  d.Update_Menu_LayersLayout();
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  d.Everything_Changed();
  // What came in is on no disk as a drawing yet.
  d.Mark_Imported();
  Module1::fl_doActiv_WDessin = wasActive;
  Module1::Activ_FDessin = &d;
  g_building = Ref<WDessin>();
  Guarded("PCXML_class:LoadPCDrawing", [&] {
    view.ShowWindow();
    d.Active_Focus();
    d.Show_Layers_Again();
    d.Show_Own_Units();
    d.Show_Own_Scale();
  });
  Module1::FDessin = &d;
  const std::int64_t skipped = entriesSkipped;
  const std::int64_t outOfRange = entriesOutOfRange;
  Forget_Tables();
  Services::instance().ShowMessage(Message_Imported(d.Dim_Liste, fName, skipped, outOfRange));
}

void PCXML_class::LoadPCLayers(WDessin& window) {
  std::vector<LayerObjects> runs;
  runs.reserve(static_cast<std::size_t>(documentLayers.size()));
  for (const QString& id : std::as_const(documentLayers)) {
    auto found = layersDict.constFind(id);
    if (found == layersDict.cend())
      throw PCXML_Failure(QString("the layer \"%1\" is not in its table of layers.").arg(id));
    if (!g_haveLists) throw PCXML_Failure("it has layers but no object lists.");
    const Ref<Layer> layer = Ref<Layer>::make();
    layer->Init(1, QString());
    layer->Trans = 100;
    const PCXML::Node dict = found.value();
    std::int64_t position = 0;
    bool positioned = false;
    QString listID;
    for (std::int64_t i = 0; i < dict.ChildCount(); i += 2) {
      const QString key = PlistKeyText(dict.Child(i));
      const PCXML::Node value = dict.Child(i + 1);
      if (value.IsNull()) throw PCXML_Failure("a layer's last key has no value.");
      auto text = [&](const char* what) {
        const PCXML::Node first = value.FirstChild();
        if (first.IsNull()) throw PCXML_Failure(QString("a layer has no %1.").arg(what));
        return first.Value().toString();
      };
      if (key == QLatin1String("layerIndex")) {
        position = Numbers::ToInt64(Numbers::Val(text("index")));
        position = position < std::numeric_limits<std::int64_t>::max() ? position + 1 : position;
        positioned = true;
      } else if (key == QLatin1String("layerScale")) {
        const double scale = Numbers::Val(text("scale"));
        // A scale that is no positive number draws at 1:1.
        layer->Scale = Layer::Scale_Taken(scale) ? scale : 1;
      } else if (key == QLatin1String("name")) {
        layer->NameLayer = Layer::CleanName(text("name"));
      } else if (key == QLatin1String("visible")) {
        layer->Fl_Visible = value.Name() == QLatin1String("true");
      } else if (key == QLatin1String("listID")) {
        listID = text("list identifier");
      }
    }
    // In front of the layer at that place, among the layers read so far
    // (the window's own stays first); a layer without an index, or with one
    // out of that range, goes to the nearest end.
    const auto count = static_cast<std::int64_t>(window.drawing.Tab_Layers.Count());
    if (!positioned) position = count;
    position = std::clamp<std::int64_t>(position, 1, count);
    auto& layers = window.drawing.Tab_Layers.vec();
    layers.insert(layers.begin() + position, layer);
    window.drawing.Actif_Layer = position;
    window.file.w_Data_Prefs->echelle = layer->Scale;
    LayerObjects run;
    run.layer = layer;
    run.first = window.Dim_Liste + 1;
    // The entries a list will load, its groups', symbols' and fills' members
    // included, are counted before any is made: a few kilobytes of nested
    // lists naming each other twice would otherwise make billions.
    if (CountListEntries(listID, 0) > Max_Objects - entriesLoaded)
      throw PCXML_Failure("it makes too many objects.");
    LoadPCListObjects(listID, window, -1);
    run.last = window.Dim_Liste;
    runs.push_back(run);
  }
  // Each object to the place its layer ended at, in one pass.
  QHash<const Layer*, std::int64_t> placeOf;
  for (long k = 0; k <= window.drawing.Tab_Layers.LastIndex(); ++k)
    placeOf.insert(window.drawing.Tab_Layers[k].get(), k);
  for (const LayerObjects& r : runs) {
    const std::int64_t k = placeOf.value(r.layer.get(), window.drawing.Actif_Layer);
    for (std::int64_t j = r.first; j <= r.last; ++j) window.Liste_Objet[j]->Num_Layer = k;
  }
  if (!runs.empty()) {
    window.drawing.Actif_Layer = placeOf.value(runs.back().layer.get(), window.drawing.Actif_Layer);
    if (edit) {
      edit->Objects_Changed();
      edit->Changed();
    }
  }
}
