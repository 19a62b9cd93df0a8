// Shared by the record tests: both forms of a record, the fixtures, and
// style records made in one step.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "core/TArrow.h"
#include "core/TPointille.h"
#include "objects/ArcTestSupport.h"
#include "objects/ObjetDessin_TestSupport.h"
#include "objects/Objet_Dessin.h"
#include "support/TestSupport.h"

namespace RecordTest {

// The bytes the stream form writes into an empty document stream.
inline QByteArray StreamForm(Objet_Dessin& o) {
  QByteArray bytes;
  {
    QTextStream stream(&bytes);
    o.Fichier_Texte2(stream);
  }
  return bytes;
}

// A block's stream form, through its writer.
template <class Write>
QByteArray StreamOf(Write&& write) {
  QByteArray bytes;
  {
    QTextStream stream(&bytes);
    write(stream);
  }
  return bytes;
}

// The lines of a text, each ended by a line feed (an unended tail is kept as
// a line of its own, so that it shows in a comparison).
inline QStringList Lines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

inline QByteArray FixtureBytes(const QString& name) {
  QFile f(TestSupport::Fixture("records/" + name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

inline Ref<TPointille> Pattern(std::initializer_list<double> values) {
  Ref<TPointille> p = Ref<TPointille>::make();
  p->valeurs = CheckedArray<double>(values);
  return p;
}

// A head by kind, lengths, angle, fill, count and spacing.
using ArcTest::Head;

using BaseTest::ClearLog;
using BaseTest::Reported;

}  // namespace RecordTest
