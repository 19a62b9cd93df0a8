#include "fileformat/ComposedLineFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentReader.h"
#include "objects/Module1_Records.h"
#include "platform/Numbers.h"

namespace ComposedLineFiles {

namespace {

const QString kPrefix = QStringLiteral("CompositeLine");

// The number of a model file's name, or nothing for another name.
std::optional<qulonglong> FileNumber(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^CompositeLine([0-9]{1,9})$"));
  const QRegularExpressionMatch m = form.match(name);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toULongLong();
}

}  // namespace

Ref<WDessin> ScratchDrawing() { return Pallet_Library::NewLibraryDrawing(); }

Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device) {
  DocumentReader in(device);
  const double length = DocumentText::Num(in.Next());
  const double count = DocumentText::Num(in.Next());
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  model->baseLength = std::isfinite(length) ? length : 0;
  const std::int64_t n = count > 0 ? Numbers::ToInt64(std::trunc(count)) : 0;
  std::vector<Ref<Objet_Dessin>> objects;
  {
    DocumentEdit edit(scratch, DocumentEdit::Quiet);
    objects = scratch.Read_ModelRecords(in, n, 1, 5.3);
  }
  for (Ref<Objet_Dessin>& o : objects) {
    model->listObjects.Append(std::move(o));
    model->optionObjects.Append(Numbers::ToInt64(std::trunc(DocumentText::Num(in.Next()))));
  }
  return model;
}

std::optional<Library> Load(const QString& folder) {
  const QFileInfo where(folder);
  if (!where.isDir() || where.isSymLink()) return std::nullopt;
  QDir dir(folder);
  std::vector<std::pair<qulonglong, QFileInfo>> files;
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (f.isSymLink() || !f.isFile() || f.size() > kMaxFileBytes) continue;
    if (const std::optional<qulonglong> n = FileNumber(f.fileName())) files.emplace_back(*n, f);
  }
  // By number, not by text: 10 comes after 9.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Library library;
  Ref<WDessin> scratch = ScratchDrawing();
  for (const auto& [number, info] : files) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Read whole (it is small) so that a file changing underneath cannot
    // make the reader run on.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) continue;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const Ref<Objet_ComposedLine> model =
        Guarded("Module1:Charge_CompositeLines", Ref<Objet_ComposedLine>(),
                [&] { return ReadModel(*scratch, buffer); });
    if (model) library.Append(model);
  }
  return library;
}

QByteArray ModelFileText(Objet_ComposedLine& model) {
  QString text;
  Module1::AppendNumberLine(text, model.baseLength);
  Module1::AppendIntegerLine(text, model.listObjects.Count());
  {
    QTextStream out(&text, QIODevice::Append);
    for (const Ref<Objet_Dessin>& o : model.listObjects) o->Fichier_Texte2(out);
  }
  for (long i = 0; i <= model.listObjects.LastIndex(); ++i)
    Module1::AppendIntegerLine(text, model.optionObjects[i]);
  return text.toUtf8();
}

bool Save(const QString& folder, const Library& library) {
  return Guarded("App1:Save_CompositeLines", false, [&] {
    const QFileInfo target(folder);
    const QString fresh = folder + QStringLiteral(".new");
    const QString old = folder + QStringLiteral(".old");
    QDir(fresh).removeRecursively();
    if (!QDir().mkpath(fresh)) return false;
    bool complete = true;
    for (long p = 0; p <= library.LastIndex() && complete; ++p) {
      const QByteArray text = Guarded("App1:Save_CompositeLines", QByteArray(),
                                      [&] { return ModelFileText(*library[p]); });
      QSaveFile file(QDir(fresh).filePath(kPrefix + QString::number(p)));
      complete = !text.isNull() && file.open(QIODevice::WriteOnly) &&
                 file.write(text) == text.size() && file.commit();
    }
    if (!complete) {
      QDir(fresh).removeRecursively();
      return false;
    }
    // The new folder takes the old one's place; the old goes only after.
    QDir(old).removeRecursively();
    if (target.exists() && !QDir().rename(folder, old)) {
      QDir(fresh).removeRecursively();
      return false;
    }
    if (!QDir().rename(fresh, folder)) {
      QDir().rename(old, folder);
      return false;
    }
    QDir(old).removeRecursively();
    return true;
  });
}

}  // namespace ComposedLineFiles
