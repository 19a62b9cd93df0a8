// The PDF a picture keeps: text given is kept as it was; held bytes give
// the text of 76-character lines, written piece by piece as it would be
// whole, and their size without making it; copies share what they keep.
#include "objects/PdfData.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>

#include "platform/HeldFile.h"
#include "platform/TextEncoding.h"

namespace {

QByteArray PdfDataTestBytes(qsizetype n) {
  QByteArray bytes(n, Qt::Uninitialized);
  QRandomGenerator random(5);
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  return bytes;
}

QString WrittenText(const PdfData& data) {
  QByteArray out;
  QBuffer device(&out);
  device.open(QIODevice::WriteOnly);
  QTextStream stream(&device);
  data.WriteText(stream);
  stream.flush();
  return QString::fromLatin1(out);
}

TEST(PdfData, HeldBytesAreWrittenInPiecesAsTheirWholeText) {
  // Sizes about the pieces the writing takes: none, within one, at one,
  // past one, over several.
  for (qsizetype n : {1, 1000, 57 * 4096, 57 * 4096 + 1, 3 * 57 * 4096 + 100}) {
    SCOPED_TRACE(n);
    const QByteArray bytes = PdfDataTestBytes(n);
    const PdfData data(HeldFile::Of(bytes));
    ASSERT_FALSE(data.isEmpty());
    const QString whole = QString::fromLatin1(TextEncoding::EncodeBase64(bytes, "\n"));
    EXPECT_EQ(data.TextSize(), whole.size());
    EXPECT_EQ(WrittenText(data), whole);
    // Neither the size nor the writing made the text.
    EXPECT_TRUE(data.Held());
    EXPECT_EQ(data.File()->Bytes(), bytes);
    const PdfData copy = data;
    EXPECT_EQ(copy.Text(), whole);
    EXPECT_FALSE(data.Held());  // made once, for the copies too
    EXPECT_TRUE(copy == data);
  }
}

TEST(PdfData, TextIsKeptAsGivenAndDecodedOnlyForItsBytes) {
  const QString text = "JVBE\nRi0x LjQK";
  const PdfData data(text);
  EXPECT_FALSE(data.Held());
  EXPECT_EQ(data.Text(), text);
  EXPECT_EQ(data.TextSize(), text.size());
  EXPECT_EQ(WrittenText(data), text);
  ASSERT_TRUE(data.File());
  EXPECT_EQ(data.File()->Bytes(), QByteArray("%PDF-1.4\n"));
  EXPECT_TRUE(PdfData(QString()).isEmpty());
  EXPECT_TRUE(PdfData(HeldFile::Of("")).isEmpty());
  EXPECT_FALSE(PdfData() == data);
  EXPECT_TRUE(PdfData(QStringLiteral("JVBERi0xLjQK")) == PdfData(HeldFile::Of("%PDF-1.4\n")));
}

}  // namespace
