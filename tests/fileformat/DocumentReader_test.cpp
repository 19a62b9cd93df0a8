// The line reader's cap on a line's length: a longer line comes back cut,
// the rest of it is passed over, and the lines after it are read as usual.
#include "fileformat/DocumentReader.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

TEST(DocumentReader, ALineBeyondTheCapIsCutWhereverTheChunksEnd) {
  for (const qsizetype length : {9, 10, 11, 65535, 65536, 65537, 300000}) {
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
      QByteArray text = "first" + end + QByteArray(length, 'x') + end + "last" + end;
      QBuffer device(&text);
      device.open(QIODevice::ReadOnly);
      DocumentReader in(device);
      in.SetLineCap(10);
      EXPECT_EQ(in.Next(), QByteArrayView("first"));
      EXPECT_EQ(in.Next(), QByteArrayView(QByteArray(std::min<qsizetype>(length, 10), 'x')));
      EXPECT_EQ(in.Next(), QByteArrayView("last")) << length;
      EXPECT_TRUE(in.AtEnd());
      EXPECT_EQ(in.LinesCut(), length > 10 ? 1 : 0) << length;
    }
  }
  // A long last line without its end is cut too.
  QByteArray text = QByteArray(200000, 'y');
  QBuffer device(&text);
  device.open(QIODevice::ReadOnly);
  DocumentReader in(device);
  in.SetLineCap(1000);
  EXPECT_EQ(in.Next().size(), 1000);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.LinesCut(), 1);
}
