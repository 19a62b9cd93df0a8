// The drawing file read when damaged: endless lines, every damage to a whole
// drawing, cut and oversized pictures, numbers written in stray forms,
// blank or out of range, and lines the reading gives a meaning to.
#include "Document_Fixture.h"

namespace {

// What the damaged-file message says of a file name with n objects read and
// these problems.
QString DocDamageMessage(const QString& name, std::int64_t n, const QStringList& problems) {
  QString text =
      name + "\rThis document is damaged or incomplete: " +
      (n == 1 ? QString("1 object was read.") : QString::number(n) + " objects were read.");
  for (const QString& p : problems) text += "\r" + p;
  return text;
}

}  // namespace

// A file of one endless line, a drawing's header and then 2 GB without a
// line end (as the blocks a disk lost read): the open reads no further than
// the longest line a document holds, and says why the drawing is empty.
TEST_F(DocumentFileTest, AnEndlessLineIsReadNoFurtherThanAnyDocumentsLongestLine) {
  const QString path = DocPath("endless.twkd");
  WriteAll(path, "TWKD\n5.40\n1\n");
  ASSERT_TRUE(QFile::resize(path, qint64{2} << 30));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Ref<WDessin> d = NewDrawing(true);
  d->file.MyFile = Ref<QFileInfo>::make(path);
  ui->messages.clear();
  DocumentFile::Open_Device(*d, file, true);
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  EXPECT_LE(file.pos(), DocumentFile::kLongestLine + (1 << 20));
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(ui->messages,
            QStringList{DocDamageMessage(
                "endless.twkd", 0,
                {"A line is longer than any this program writes: the file was read no further."})});
  file.close();
  QFile::remove(path);
}

// Damage to a drawing with every kind of object, as crashes, cut copies and
// failing disks leave it: each is said, naming what was wrong, and the rest
// opens. The drawing as written, and a drawing without settings of a
// version before 2, open without a word.
TEST_F(DocumentFileTest, EveryDamageToAWholeDrawingIsSaidAndTheRestOpens) {
  Ref<WDessin> d = RichDrawing();
  const QString path = DocPath("every.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QByteArray whole = ReadAll(path);
  const QList<QByteArray> lines = whole.split('\n');
  const std::int64_t n = d->Dim_Liste;
  qsizetype layers = 3;
  for (std::int64_t i = 1; i <= n; ++i)
    layers += RecordTest::StreamForm(*d->Liste_Objet[i]).count('\n');
  const qsizetype settings = layers + 1 + d->drawing.Tab_Layers.Count();
  ASSERT_TRUE(lines[layers].startsWith("6 "));
  auto upTo = [&](qsizetype k) { return lines.mid(0, k).join('\n') + '\n'; };
  auto with = [&](qsizetype k, const QByteArray& line) {
    QList<QByteArray> changed = lines;
    changed[k] = line;
    return changed.join('\n');
  };
  // Without settings, an empty printer setup and no views: the last lines
  // are the views' count, the empty setup and the end line.
  Ref<WDessin> plain = NewDrawing(true);
  TestSupport::Building(*plain)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  plain->file.MySetupString.clear();
  ASSERT_TRUE(SaveAs(*plain, DocPath("plain.twkd")));
  const QByteArray plainWhole = ReadAll(DocPath("plain.twkd"));
  ASSERT_TRUE(plainWhole.endsWith("\n-1\n\n===\n"));

  const QString nul = "It holds NUL bytes where this program writes text: a part of it was lost.";
  const QString cut = "The file ends inside its settings: the missing ones are the defaults.";
  struct Case {
    const char* what;
    QByteArray text;
    std::int64_t objects;
    QStringList problems;  // none: a whole file
  };
  const std::vector<Case> cases = {
      {"as written", whole, n, {}},
      {"cut right after its layers",
       upTo(settings),
       n,
       {"The file ends after its layers: its grid, dimension and view settings are missing, "
        "and the defaults are used."}},
      // The third line of the first record is its scale.
      {"a record line replaced by 20 NULs", with(5, QByteArray(20, '\0')), n - 1, {nul}},
      {"a NUL inside a number", with(5, lines[5].left(1) + '\0' + lines[5].mid(1)), n - 1, {nul}},
      {"a NUL inside a layer's line", with(layers + 1, lines[layers + 1] + '\0'), n, {nul}},
      {"a NUL inside a setting",
       with(settings + 1, lines[settings + 1] + QByteArray(1, '\0')),
       n,
       {nul}},
      // After its end line, what a save into the file cut before its cut
      // left of the old version, or zeros, is no part of the drawing.
      {"1 MB of NULs after its end line", whole + QByteArray(1 << 20, '\0'), n, {}},
      {"an older version's tail after its end line", whole + whole.mid(whole.size() / 3), n, {}},
      {"1 MB of NULs in place of its end line",
       whole.chopped(4) + QByteArray(1 << 20, '\0'),
       n,
       {nul}},
      {"an older version's tail in place of its end line",
       whole.chopped(4) + whole.mid(whole.size() / 3),
       n,
       {"Its page setup is damaged."}},
      {"nan in every field of the first view line",
       with(settings + 15, "nan nan nan nan nan nan nan"),
       n,
       {"Some of its settings are not numbers: they may differ from those it was saved with."}},
      {"a zoom beyond the largest",
       with(settings + 15, "900 0 0 0 1e9 -1 0"),
       n,
       {"Some of its view settings are beyond what this program writes: the drawing's own are "
        "kept."}},
      {"cut 3 bytes before its end", whole.chopped(3), n, {"The file ends inside its last line."}},
      // Only the line end after its end line is gone: the drawing is whole.
      {"without the line end after its end line", whole.chopped(1), n, {}},
      {"a NUL in a record of a file cut after its objects",
       [&] {
         QList<QByteArray> changed = lines.mid(0, layers);
         changed[5] = QByteArray(20, '\0');
         return changed.join('\n') + '\n';
       }(),
       n - 1,
       {nul, "The file ends after its objects: its layers and settings are missing."}},
      {"a plain drawing as written", plainWhole, 1, {}},
      {"a plain drawing cut 3 bytes before its end",
       plainWhole.chopped(3),
       1,
       {"The file ends inside its last line."}},
      {"a plain drawing without its last view count", plainWhole.chopped(8), 1, {cut}},
      {"a layout count that is no number",
       QByteArray(plainWhole).replace("\n-1\n-1\n-1\n", "\n-\n-1\n-1\n"),
       1,
       {"Some of its settings are not numbers: they may differ from those it was saved with."}},
  };
  // Any line replaced by 20 NULs, as a block lost to a crash reads, but a
  // line that is a user's text alone (a text's content, a view's name),
  // which may hold anything: the file is said to be damaged.
  const QList<QByteArray> texts = {"Hello\\&13\\World", "Whole", "Detail A"};
  for (qsizetype k = 2; k < lines.size() - 1; ++k) {
    if (texts.contains(lines[k])) continue;
    SCOPED_TRACE(k);
    WriteAll(DocPath("zeroed.twkd"), with(k, QByteArray(20, '\0')));
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("zeroed.twkd"));
    EXPECT_TRUE(back->file.Read_Incomplete) << lines[k].toStdString();
    ASSERT_EQ(ui->messages.size(), 1) << lines[k].toStdString();
    EXPECT_TRUE(ui->messages[0].startsWith(DocDamageMessage("zeroed.twkd", back->Dim_Liste, {})));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    EXPECT_EQ(back->Dim_Liste, c.objects);
    EXPECT_EQ(back->file.Read_Incomplete, !c.problems.isEmpty());
    if (c.problems.isEmpty()) {
      EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    } else {
      EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", c.objects, c.problems)})
          << ui->messages.join("|").toStdString();
    }
    for (const QString& m : ui->messages) EXPECT_FALSE(m.startsWith("Crash!"));
  }
}

// A drawing cut anywhere inside a linked picture's record names no file:
// the user is told the file is damaged and is asked for no picture. The
// whole record naming a file that is not there asks for it.
TEST_F(DocumentFileTest, ACutPictureRecordAsksForNoPicture) {
  const QByteArray head = "TWKD\n5.40\n2\n1\n1\n1\n7 100\n0\n0\n5\n5\n0\n0 0\n0\n0\n";
  const QByteArray record =
      "6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pathname\npics/gone.png\n0\n0 0\n0\n0\n";
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t2\t1\t\t100\n";
  const QString path = DocPath("cut picture.twkd");
  const QString asked = Translation::dc_MissingPicture() + " " +
                        QFileInfo(DocPath("pics/gone.png")).absoluteFilePath();
  for (qsizetype at = record.indexOf("String_Pathname"); at <= record.size(); ++at) {
    const bool whole = at == record.size();
    SCOPED_TRACE(at);
    WriteAll(path, head + record.left(at) + (whole ? layers + kDocSettingsTail : QByteArray()));
    ui->messages.clear();
    ui->files.clear();
    ui->lastTitle.clear();
    Ref<WDessin> back = Open(path);
    EXPECT_EQ(ui->lastTitle, whole ? asked : QString());
    EXPECT_EQ(back->file.Read_Incomplete, !whole);
    // Cut before the end of its layer line, the record is left out; cut
    // only before that line's end, it is whole but for the end.
    const bool lastEndOnly = at == record.size() - 1;
    EXPECT_EQ(back->Dim_Liste, whole || lastEndOnly ? 2 : 1);
    if (!whole) {
      EXPECT_EQ(ui->messages,
                QStringList{DocDamageMessage(
                    "cut picture.twkd", lastEndOnly ? 2 : 1,
                    {lastEndOnly ? "The file ends after its objects: its layers and settings are "
                                   "missing."
                                 : "The file ends inside its objects."})})
          << ui->messages.join("|").toStdString();
    }
  }
}

// A picture made from a PDF keeps the PDF's lines as they were read: saved
// again it is written in the same short lines, not as one line of the whole
// PDF.
// A PDF picture whose page cannot be drawn within the bounds of memory
// reads as a missing picture, the objects after it read too, and keeps its
// PDF: the next save writes the record again as it was.
TEST_F(DocumentFileTest, APdfPictureBeyondTheBoundsReadsAsMissingAndKeepsItsPdf) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().memoryBytes = PdfFixtures::kBombMemory;
  Ref<WDessin> d = NewDrawing(true);
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(image), 200, 200, 400, 300, QString());
  TestSupport::Building(*d)->Add_Line(10, 10, 90, 90, ObjectStyle{});
  const QString pdf = QString::fromLatin1(
      TextEncoding::EncodeBase64(PdfFixtures::InflatingPage(std::int64_t{900} << 20), "\n"));
  d->Liste_Objet[1].as<Objet_Picture>()->pdf_data = PdfData(pdf);
  ASSERT_TRUE(SaveAs(*d, DocPath("bomb first.twkd")));
  Ref<WDessin> back = Open(DocPath("bomb first.twkd"), false);
  ASSERT_EQ(back->Dim_Liste, 2);
  auto picture = back->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pdf_data.Text(), pdf);
  EXPECT_EQ(back->Liste_Objet[2]->Return_type(), 1);
  ASSERT_TRUE(SaveAs(*back, DocPath("bomb second.twkd")));
  EXPECT_EQ(ReadAll(DocPath("bomb second.twkd")).split('\n'),
            ReadAll(DocPath("bomb first.twkd")).split('\n'));
}

TEST_F(DocumentFileTest, APictureMadeFromAPdfIsWrittenAgainInItsLines) {
  QByteArray pdf;
  {
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.fillRect(QRectF(0, 0, 50, 50), Qt::black);
    p.drawText(QPointF(60, 60), "A page of some length");
  }
  ASSERT_GT(pdf.size(), 300);
  Ref<WDessin> d = NewDrawing(true);
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>(std::make_shared<Picture>(image)), 200, 200, 400,
                                      300, QString());
  auto picture = d->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(picture);
  picture->pdf_data = PdfData(QString::fromLatin1(TextEncoding::EncodeBase64(pdf, "\n")));
  ASSERT_TRUE(SaveAs(*d, DocPath("pdf first.twkd")));
  Ref<WDessin> back = Open(DocPath("pdf first.twkd"), false);
  ASSERT_EQ(back->Dim_Liste, 1);
  EXPECT_FALSE(back->file.Read_Incomplete);
  ASSERT_TRUE(SaveAs(*back, DocPath("pdf second.twkd")));
  const QByteArray first = ReadAll(DocPath("pdf first.twkd"));
  const QByteArray second = ReadAll(DocPath("pdf second.twkd"));
  qsizetype longest = 0;
  for (const QByteArray& line : second.split('\n')) longest = std::max(longest, line.size());
  EXPECT_LE(longest, 76);
  const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
  ASSERT_EQ(b.size(), a.size());
  for (qsizetype i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], a[i]) << "line " << i + 1;
}

namespace {

// What the damaged-file message says of numbers holding stray bytes: in an
// object, which is left out, and in the layers or settings.
const char* const kDocStrayInObject =
    "Some of its numbers hold characters that no number has: the objects that hold them were "
    "left out.";
const char* const kDocStrayInSettings =
    "Some of its settings are not numbers: they may differ from those it was saved with.";

// The first line of each record of a drawing saved whole (its records
// follow the three header lines), and the line the layers begin at.
std::vector<qsizetype> DocRecordStarts(WDessin& d) {
  std::vector<qsizetype> starts;
  qsizetype at = 3;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    starts.push_back(at);
    at += RecordTest::StreamForm(*d.Liste_Objet[i]).count('\n');
  }
  starts.push_back(at);
  return starts;
}

}  // namespace

// A number the program wrote, with a byte in it that no number has, is not
// read by its leading digits (which a save would then write): the object
// holding it is left out and the message says why; in the layers and the
// settings the message says they may differ.
TEST_F(DocumentFileTest, ANumberWithAStrayByteIsToldNotReadShort) {
  Ref<WDessin> d = RichDrawing();
  // The polygon's first point with decimals, as a user's drawing has them.
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    if (const Objet_Dessin& o = *d->Liste_Objet[i]; typeid(o) != typeid(Objet_Polygon)) continue;
    d->Liste_Objet[i]->LPointsX[0] = 265.6692913385;
    d->Liste_Objet[i]->Min_Max();
  }
  const QString path = DocPath("stray.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QList<QByteArray> lines = ReadAll(path).split('\n');
  const std::int64_t n = d->Dim_Liste;
  const std::vector<qsizetype> starts = DocRecordStarts(*d);
  const qsizetype layers = starts.back();
  const qsizetype settings = layers + 1 + d->drawing.Tab_Layers.Count();
  auto record = [&](const QByteArray& type) {
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
      if (lines[starts[i]] == type) return starts[i];
    ADD_FAILURE() << "no record " << type.toStdString();
    return qsizetype{0};
  };
  // A polygon's record: its point count, then x and y of each point.
  const qsizetype count = record("7") + 6;
  const qsizetype x0 = count + 1;
  ASSERT_TRUE(lines[x0].contains('.')) << lines[x0].toStdString();
  auto with = [&](qsizetype k, const QByteArray& line) {
    QList<QByteArray> changed = lines;
    changed[k] = line;
    return changed.join('\n');
  };
  auto inserted = [&](qsizetype k, qsizetype at, const QByteArray& bytes) {
    return with(k, lines[k].left(at) + bytes + lines[k].mid(at));
  };
  const qsizetype point = lines[x0].indexOf('.');
  struct Case {
    const char* what;
    QByteArray text;
    std::int64_t objects;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"a letter after the first digit", inserted(x0, 1, "x"), n - 1, kDocStrayInObject},
      {"a letter among the decimals", inserted(x0, point + 4, "j"), n - 1, kDocStrayInObject},
      {"a control byte among the decimals", inserted(x0, point + 3, "\x13"), n - 1,
       kDocStrayInObject},
      {"a blank after the point", inserted(x0, point + 1, " "), n - 1, kDocStrayInObject},
      {"a digit become a blank and a bar", with(x0, lines[x0].left(1) + " |" + lines[x0].mid(2)),
       n - 1, kDocStrayInObject},
      {"a high byte after a point count", inserted(count, lines[count].size(), "\xe9"), n - 1,
       kDocStrayInObject},
      {"a comma for the point", with(x0, QByteArray(lines[x0]).replace('.', ',')), n - 1,
       kDocStrayInObject},
      {"a Bezier curve's type line", with(record("7 14"), "7 1x"), n - 1, kDocStrayInObject},
      {"a flag that is neither 1 nor 0", with(record("2") + 9, "2"), n - 1, kDocStrayInObject},
      {"a letter in the grid step", with(settings, "x" + lines[settings]), n, kDocStrayInSettings},
      {"a grid flag of 2", with(settings, QByteArray(lines[settings]).replace(" 1 1 ", " 2 1 ")), n,
       kDocStrayInSettings},
      {"a letter in a layer's scale",
       with(layers + 1, QByteArray(lines[layers + 1]).replace("\t1\t", "\t1q\t")), n,
       kDocStrayInSettings},
      {"a letter in the dimension arrow", with(settings + 11, lines[settings + 11] + "z"), n,
       kDocStrayInSettings},
      {"a high byte in a view's zoom",
       QByteArray(ReadAll(path))
           .replace("\n2.25\n",
                    "\n2.2\xb3"
                    "5\n"),
       n, kDocStrayInSettings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    EXPECT_EQ(back->Dim_Liste, c.objects);
    EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", c.objects, {c.problem})})
        << ui->messages.join("|").toStdString();
  }
  // A version's number changed reads no more of the file as some other
  // version's.
  WriteAll(DocPath("damaged.twkd"), with(1, "5.X0" + lines[1].mid(4)));
  ui->messages.clear();
  Ref<WDessin> back = Open(DocPath("damaged.twkd"));
  EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", 0,
                                                       {"Its first lines are not those of a "
                                                        "drawing."})});
}

// Numbers in every form a writer of the format may have given them (blanks
// beside them, an exponent, a sign, a whole number with decimals) read as
// ever and without a word; only other bytes beside them are damage.
TEST_F(DocumentFileTest, NumbersInTheFormsWritersWroteOpenWithoutAWord) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  struct Case {
    const char* x;
    double value;
  };
  const std::vector<Case> cases = {
      {"12", 12},    {" 12", 12},   {"12 ", 12},    {"12\t", 12},  {"1.2e+1", 12},
      {"1.2E1", 12}, {"+12", 12},   {"12.0", 12},   {"12.", 12},   {".5e2", 50},
      {"-0", 0},     {"1e-400", 0}, {"120e-1", 12}, {"00012", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.x + "\"");
    WriteAll(DocPath("forms.twkd"), QByteArray("TWKD\n5.40\n1\n1\n1.0\n1\n7.0 100.0\n") + c.x +
                                        "\n5\n30\n40\n0\n0 0\n0\n0\n" + layers + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("forms.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_EQ(back->Liste_Objet[1]->LPointsX[0], c.value);
    EXPECT_EQ(back->Liste_Objet[1]->CLine, 7);
  }
}

// A number field that is there but blank (empty, or blanks only) reads as 0,
// as a missing one does: the object stays, and the open says once that some
// numbers were blank. Bytes no number has beside a number are still damage.
TEST_F(DocumentFileTest, BlankNumbersReadAsZeroAndAreToldOnce) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  // A line record and a rectangle record, each line of which a case may
  // replace: type, width, scale, colour, x1, y1, x2, y2, then for the
  // rectangle its fill colour and fill line.
  const QList<QByteArray> line = {"1", "1", "1", "7 100", "10", "5", "30", "40"};
  const QList<QByteArray> rect = {"2", "1", "1", "7 100", "10", "5", "30", "40", "3 100", "1"};
  const QByteArray tail = "0\n0 0\n0\n0\n";
  const char* const blankTold = "Some of its numbers are blank: they were read as 0.";
  struct Case {
    const char* what;
    int record;  // 0 the line, 1 the rectangle
    int at;
    QByteArray text;
    std::function<void(const WDessin&)> check;
  };
  const std::vector<Case> cases = {
      {"a colour line with two blanks", 0, 3, "1  80",
       [](const WDessin& d) {
         // Fields between single blanks: the opacity is the empty one, the
         // custom colour "80".
         const Objet_Dessin& o = *d.Liste_Objet[1];
         EXPECT_EQ(o.CLine, -1);
         EXPECT_EQ(o.TrLine, 0);
         EXPECT_EQ(o.hexColorLine, "80");
       }},
      {"a coordinate of one blank", 0, 4, " ",
       [](const WDessin& d) {
         // The drawing moves its objects to start at 0: the blank x is that 0.
         EXPECT_EQ(d.Liste_Objet[1]->LPointsX[0], 0);
         EXPECT_EQ(d.Liste_Objet[1]->LPointsX[1], 30);
       }},
      {"a coordinate of a tab", 0, 6, "\t",
       [](const WDessin& d) { EXPECT_EQ(d.Liste_Objet[1]->LPointsX[1], 0); }},
      {"an empty width line", 0, 1, "",
       [](const WDessin& d) { EXPECT_EQ(d.Liste_Objet[1]->Ep_Trait, 0); }},
      {"a fill line of a flag and a tab", 1, 9, "1\t",
       [](const WDessin& d) {
         // Two fields: not the short form's whole "1", so not filled.
         const Objet_Dessin& o = *d.Liste_Objet[1];
         EXPECT_TRUE(typeid(o) == typeid(Objet_Rect));
         EXPECT_FALSE(o.isRempli);
         EXPECT_TRUE(o.mType_Hatch().isNil());
         EXPECT_TRUE(o.mType_Texture().isNil());
       }},
      {"a fill colour with a blank opacity", 1, 8, "3 ",
       [](const WDessin& d) {
         EXPECT_EQ(d.Liste_Objet[1]->CFond, 3);
         EXPECT_EQ(d.Liste_Objet[1]->TrFond, 0);
       }},
  };
  auto file = [&](int record, int at, const QByteArray& text) {
    QList<QByteArray> lines = record == 0 ? line : rect;
    if (at >= 0) lines[at] = text;
    return "TWKD\n5.40\n1\n" + lines.join('\n') + "\n" + tail + layers + kDocSettingsTail;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("blank.twkd"), file(c.record, c.at, c.text));
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("blank.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_EQ(ui->messages, QStringList{QString("blank.twkd\r") + blankTold})
        << ui->messages.join("|").toStdString();
    c.check(*back);
  }
  // Two blank fields in one file: told once.
  {
    QList<QByteArray> lines = line;
    lines[4] = "";
    lines[7] = " ";
    WriteAll(DocPath("blank.twkd"), "TWKD\n5.40\n2\n" + line.join('\n') + "\n" + tail +
                                        lines.join('\n') + "\n" + tail + layers + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("blank.twkd"));
    EXPECT_EQ(back->Dim_Liste, 2);
    EXPECT_EQ(ui->messages, QStringList{QString("blank.twkd\r") + blankTold});
  }
  // A stray byte in a field the program wrote is still damage: the object
  // holding it is left out; a blank in another object is told beside it.
  {
    QList<QByteArray> stray = line, blank = line;
    stray[4] = "12abc";
    blank[5] = "";
    WriteAll(DocPath("blank.twkd"), "TWKD\n5.40\n2\n" + stray.join('\n') + "\n" + tail +
                                        blank.join('\n') + "\n" + tail + layers + kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("blank.twkd"));
    EXPECT_EQ(back->Dim_Liste, 1);
    EXPECT_EQ(ui->messages,
              QStringList{DocDamageMessage("blank.twkd", 1, {kDocStrayInObject, blankTold})});
  }
  // Nothing blank: nothing said.
  WriteAll(DocPath("blank.twkd"), file(0, -1, {}));
  ui->messages.clear();
  EXPECT_EQ(Open(DocPath("blank.twkd"))->Dim_Liste, 1);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
}
// A record without a fill line (a line) leaves its object the hatch width
// and texture scale of a new one, not zeros the attribute palette would show.
TEST_F(DocumentFileTest, ALineReadKeepsANewObjectsFillWidthAndScale) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(10, 5, 30, 40, ObjectStyle{.width = 1});
  ASSERT_EQ(d->Liste_Objet[1]->ep_Hatch(), 0.25);
  ASSERT_EQ(d->Liste_Objet[1]->textureScale(), 1);
  ASSERT_TRUE(SaveAs(*d, DocPath("line.twkd")));
  Ref<WDessin> back = Open(DocPath("line.twkd"));
  ASSERT_EQ(back->Dim_Liste, 1);
  EXPECT_EQ(back->Liste_Objet[1]->ep_Hatch(), 0.25);
  EXPECT_EQ(back->Liste_Objet[1]->textureScale(), 1);
}

// A scale of 0 or below, which no drawing has (an empty scale line reads as
// 0), would show every length of its object or layer as 0 and turn every
// typed one infinite: an object takes its layer's scale, a layer the scale
// of its objects, else 1:1, and the open says so; the objects stay.
TEST_F(DocumentFileTest, AScaleOfZeroOrBelowTakesItsLayersOrItsObjects) {
  const char* const scalesTold =
      "Some of its scales are 0 or below: each was read as the scale of its layer or of the "
      "layer's objects, else as 1:1.";
  const char* const blankTold = "Some of its numbers are blank: they were read as 0.";
  struct Case {
    const char* what;
    QByteArray objectScale;
    QByteArray layerScale;
    double object, layer;
    bool blank;
  };
  const std::vector<Case> cases = {
      {"an empty scale line", "", "50", 50, 50, true},
      {"an object scale of 0", "0", "50", 50, 50, false},
      {"a negative object scale", "-5", "50", 50, 50, false},
      {"a layer scale of 0", "20", "0", 20, 20, false},
      {"both empty", "", "", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("scale.twkd"), "TWKD\n5.40\n1\n1\n1\n" + c.objectScale +
                                        "\n7 100\n10\n5\n30\n40\n0\n0 0\n0\n0\n0 1 0\nA\t" +
                                        c.layerScale + "\t7\t1\t1\t0\t1\t1\t1\t\t100\n" +
                                        kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("scale.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_FALSE(back->file.Read_Incomplete);
    EXPECT_EQ(back->Liste_Objet[1]->Ech_Obj, c.object);
    EXPECT_EQ(back->drawing.Tab_Layers[0]->Scale, c.layer);
    EXPECT_GT(back->file.w_Data_Prefs->echelle, 0);
    QString told = QString("scale.twkd\r") + scalesTold;
    if (c.blank) told += QString("\r") + blankTold;
    EXPECT_EQ(ui->messages, QStringList{told}) << ui->messages.join("|").toStdString();
  }
}

// A colour index outside the table (below it, without a custom colour, or
// above it) is passed on unchanged, and a save writes it back as read.
TEST_F(DocumentFileTest, AColourIndexOutsideTheTableRoundTrips) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  for (const QByteArray& colour :
       {QByteArray("-3 80"), QByteArray("300 80"), QByteArray("-1 40")}) {
    SCOPED_TRACE(colour.toStdString());
    WriteAll(DocPath("index.twkd"), "TWKD\n5.40\n1\n1\n1\n1\n" + colour +
                                        "\n10\n5\n30\n40\n0\n0 0\n0\n0\n" + layers +
                                        kDocSettingsTail);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("index.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    const std::int64_t index = colour.split(' ')[0].toLongLong();
    EXPECT_EQ(back->Liste_Objet[1]->CLine, index);
    ASSERT_TRUE(SaveAs(*back, DocPath("index again.twkd")));
    EXPECT_EQ(ReadAll(DocPath("index again.twkd")).split('\n').value(6), colour);
    Ref<WDessin> again = Open(DocPath("index again.twkd"));
    ASSERT_EQ(again->Dim_Liste, 1);
    EXPECT_EQ(again->Liste_Objet[1]->CLine, index);
    EXPECT_EQ(again->Liste_Objet[1]->TrLine, colour.split(' ')[1].toLongLong());
  }
}

// Lines no writer writes but that the reading gives a meaning to open as they
// mean, without a word: a fill line of two to five fields is neither filled
// nor patterned, a pattern kind other than "1" makes a texture, and a colour
// index outside the table is passed on; bytes no number has are still told.
TEST_F(DocumentFileTest, LinesTheReadingGivesAMeaningToOpenAsTheyMean) {
  Ref<WDessin> d = RichDrawing();
  const QString path = DocPath("meant.twkd");
  ASSERT_TRUE(SaveAs(*d, path));
  const QList<QByteArray> lines = ReadAll(path).split('\n');
  const std::vector<qsizetype> starts = DocRecordStarts(*d);
  std::int64_t index = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste && index == 0; ++i)
    if (const Objet_Dessin& o = *d->Liste_Objet[i]; typeid(o) == typeid(Objet_Rect)) index = i;
  ASSERT_GT(index, 0);
  const qsizetype rect = starts[static_cast<std::size_t>(index - 1)];
  ASSERT_EQ(lines[rect], "2");
  const qsizetype lineColour = rect + 3, fillLine = rect + 9;
  struct Case {
    const char* what;
    qsizetype line;
    QByteArray text;
    bool told, filled, texture;
    std::int64_t colour;
  };
  const std::int64_t colour = d->Liste_Objet[index]->CLine;
  const std::vector<Case> cases = {
      {"two fields", fillLine, "1\t0.5", false, false, false, colour},
      {"five fields", fillLine, "1\t0.5\t1\t1\t45", false, false, false, colour},
      {"a texture of kind 0", fillLine, "1\t0.3\t1\t0\t-1\t2\t3", false, true, true, colour},
      {"a texture of no kind", fillLine, "1\t0.3\t1\t\t-1\t2\t3", false, true, true, colour},
      {"an index below the table", lineColour, "-3 100", false, true, false, -3},
      {"an index above the table", lineColour, "300 100", false, true, false, 300},
      {"a letter in a short form's field", fillLine, "1\tx", true, false, false, colour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QList<QByteArray> changed = lines;
    changed[c.line] = c.text;
    WriteAll(DocPath("meant other.twkd"), changed.join('\n'));
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("meant other.twkd"));
    if (c.told) {
      EXPECT_EQ(back->Dim_Liste, d->Dim_Liste - 1);
      EXPECT_EQ(ui->messages.size(), 1);
      continue;
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_EQ(back->Dim_Liste, d->Dim_Liste);
    if (back->Dim_Liste != d->Dim_Liste) continue;
    const Ref<Objet_Dessin> o = back->Liste_Objet[index];
    const Objet_Dessin& object = *o;
    ASSERT_TRUE(typeid(object) == typeid(Objet_Rect));
    EXPECT_EQ(o->isRempli, c.filled);
    EXPECT_EQ(!o->mType_Texture().isNil(), c.texture);
    EXPECT_TRUE(o->mType_Hatch().isNil());
    EXPECT_EQ(o->CLine, c.colour);
    if (c.texture) {
      EXPECT_EQ(o->mType_Texture()->PasdeduplicationX, 2);
      EXPECT_EQ(o->mType_Texture()->PasdeduplicationY, 3);
    }
  }
}

// Bytes no number holds, put at random into the numbers of a whole drawing
// (one to three bytes at a time, the seed fixed): each change is told, or
// was in a number nothing reads, so that the drawing saves as it did.
TEST_F(DocumentFileTest, RandomBytesInTheNumbersOfAWholeDrawingAreTold) {
  Ref<WDessin> d = RichDrawing();
  d->drawing.Nb_groupe = 0;
  d->Renum_Decompos_Groupe();
  ASSERT_TRUE(SaveAs(*d, DocPath("first.twkd")));
  // The drawing as it saves once opened: what a silent change must give.
  ASSERT_TRUE(SaveAs(*Open(DocPath("first.twkd"), false), DocPath("whole.twkd")));
  const QByteArray whole = ReadAll(DocPath("whole.twkd"));
  // Where the numbers are: every field (TAB-separated where a line has a
  // TAB, else blank-separated) that reads whole as a number. The printer
  // setup at the end is no number.
  std::vector<std::pair<qsizetype, qsizetype>> numbers;  // start, length
  {
    const qsizetype setup = whole.lastIndexOf('\n', whole.size() - 2) + 1;
    qsizetype line = 0;
    while (line < setup) {
      const qsizetype end = whole.indexOf('\n', line);
      const QByteArrayView text = QByteArrayView(whole).sliced(line, end - line);
      const char separator = text.contains('\t') ? '\t' : ' ';
      qsizetype from = 0;
      for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != separator) continue;
        const QByteArrayView field = text.sliced(from, i - from);
        qsizetype numberEnd = 0;
        Numbers::Val(field, numberEnd);
        if (!field.isEmpty() && numberEnd == field.size())
          numbers.emplace_back(line + from, i - from);
        from = i + 1;
      }
      line = end + 1;
    }
  }
  ASSERT_GT(numbers.size(), 100u);
  // Any byte but those a number is made of, a field's separators and the
  // line ends.
  QByteArray stray;
  for (int b = 0; b < 256; ++b)
    if (!QByteArray("0123456789.+-eE \t\r\n").contains(static_cast<char>(b)))
      stray += static_cast<char>(b);
  std::mt19937 random(20240611);
  for (int flip = 0; flip < 10; ++flip) {
    const auto [start, length] = numbers[random() % numbers.size()];
    const qsizetype at = start + static_cast<qsizetype>(random() % length);
    const qsizetype count = std::min<qsizetype>(1 + random() % 3, start + length - at);
    QByteArray changed = whole;
    for (qsizetype k = 0; k < count; ++k) changed[at + k] = stray[random() % stray.size()];
    SCOPED_TRACE((QByteArray("at ") + QByteArray::number(at) + ": " +
                  whole.mid(start, length).toPercentEncoding() + " became " +
                  changed.mid(start, length).toPercentEncoding())
                     .toStdString());
    WriteAll(DocPath("flipped.twkd"), changed);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("flipped.twkd"));
    if (back->file.Read_Incomplete) {
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_TRUE(
          ui->messages[0].startsWith(DocDamageMessage("flipped.twkd", back->Dim_Liste, {})));
      continue;
    }
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_TRUE(SaveAs(*back, DocPath("again.twkd")));
    EXPECT_EQ(ReadAll(DocPath("again.twkd")), whole);
  }
}

// A picture held in the drawing that does not decode whole (a line of it
// given twice, Base64 that is no picture, a PDF that is none) shows as the
// stand-in: the user is told, and a save keeps the data as it was read.
TEST_F(DocumentFileTest, APictureThatCannotBeReadWholeIsTold) {
  Ref<WDessin> d = NewDrawing(true);
  QImage image(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>(std::make_shared<Picture>(image)), 200, 200, 400,
                                      300, QString());
  ASSERT_TRUE(SaveAs(*d, DocPath("picture.twkd")));
  const QByteArray whole = ReadAll(DocPath("picture.twkd"));
  const qsizetype from = whole.indexOf("String_Picture\n") + 15;
  const qsizetype to = whole.indexOf("The_End\n");
  const QList<QByteArray> data = whole.mid(from, to - from - 1).split('\n');
  ASSERT_GE(data.size(), 4);
  auto withData = [&](const QByteArray& marker, const QByteArray& lines) {
    return whole.left(whole.indexOf("String_Picture\n")) + marker + "\n" + lines + "\n" +
           whole.mid(to);
  };
  QList<QByteArray> doubled = data;
  doubled.insert(2, data[2]);
  const QByteArray noPicture =
      TextEncoding::EncodeBase64("These bytes are no picture at all.", "\n");
  const char* const bitmap =
      "A picture it holds cannot be read whole: a stand-in shows in its place, and a save keeps "
      "the picture's data as it was.";
  // The bytes a file's block of a picture's data decodes to.
  auto decoded = [](const QByteArray& file) {
    for (const char* marker : {"String_Picture\n", "String_Pdf\n"}) {
      const qsizetype at = file.indexOf(marker);
      if (at < 0) continue;
      const qsizetype from = at + qstrlen(marker);
      return TextEncoding::DecodeBase64(file.mid(from, file.indexOf("The_End\n", from) - from));
    }
    return QByteArray();
  };
  struct Case {
    const char* what;
    QByteArray text;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"one line given twice", withData("String_Picture", doubled.join('\n')), bitmap},
      {"one line left out", withData("String_Picture", (data.mid(0, 2) + data.mid(3)).join('\n')),
       bitmap},
      {"Base64 that is no picture", withData("String_Picture", noPicture), bitmap},
      // The stand-in of a PDF picture keeps its PDF.
      {"Base64 that is no PDF", withData("String_Pdf", noPicture),
       "A picture taken from a PDF cannot be read: a stand-in shows in its place, and a save "
       "keeps the PDF as it was."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(DocPath("damaged.twkd"), c.text);
    ui->messages.clear();
    Ref<WDessin> back = Open(DocPath("damaged.twkd"));
    ASSERT_EQ(back->Dim_Liste, 1);
    auto picture = back->Liste_Objet[1].as<Objet_Picture>();
    ASSERT_TRUE(picture && picture->MPict);
    EXPECT_NE(picture->MPict->image().size(), image.size());
    EXPECT_EQ(ui->messages, QStringList{DocDamageMessage("damaged.twkd", 1, {c.told})});
    ASSERT_TRUE(SaveAs(*back, DocPath("saved again.twkd")));
    const QByteArray kept = decoded(ReadAll(DocPath("saved again.twkd")));
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept, decoded(c.text));
  }
  // The picture as written reads whole, without a word.
  ui->messages.clear();
  Ref<WDessin> back = Open(DocPath("picture.twkd"));
  ASSERT_EQ(back->Dim_Liste, 1);
  EXPECT_EQ(back->Liste_Objet[1].as<Objet_Picture>()->MPict->image().pixel(7, 5),
            image.pixel(7, 5));
  EXPECT_TRUE(ui->messages.isEmpty());
}

// Counts, indices, sizes and codes of a whole drawing given values beyond
// any a writer writes (2^31, 2^63, -1, -2^63, 1e308): each is told, or the
// drawing opens as if the field were whole and saves either as the file
// was or as it was before the change; nothing crashes.
TEST_F(DocumentFileTest, FieldsBeyondTheirRangeAreToldOrHarmless) {
  Ref<WDessin> d = RichDrawing();
  d->drawing.Nb_groupe = 0;
  d->Renum_Decompos_Groupe();
  ASSERT_TRUE(SaveAs(*d, DocPath("first.twkd")));
  ASSERT_TRUE(SaveAs(*Open(DocPath("first.twkd"), false), DocPath("whole.twkd")));
  const QByteArray whole = ReadAll(DocPath("whole.twkd"));
  const QList<QByteArray> lines = whole.split('\n');
  Ref<WDessin> opened = Open(DocPath("whole.twkd"), false);
  const std::vector<qsizetype> starts = DocRecordStarts(*opened);
  const qsizetype layers = starts.back();
  const qsizetype settings = layers + 1 + opened->drawing.Tab_Layers.Count();
  const qsizetype layouts = settings + 17;
  const qsizetype views = layouts + 2 + opened->drawing.Layers_Layout.Count();
  auto record = [&](const QByteArray& type) {
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
      if (lines[starts[i]] == type) return std::make_pair(starts[i], starts[i + 1]);
    ADD_FAILURE() << "no record " << type.toStdString();
    return std::make_pair(qsizetype{0}, qsizetype{0});
  };
  struct Field {
    const char* what;
    qsizetype line;
    qsizetype field;  // counted from 1, by TAB in a line with one, else by blank
  };
  const auto [polygon, afterPolygon] = record("7");
  const auto [texture, afterTexture] = record("10");
  const auto [text, afterText] = record("5");
  const std::vector<Field> fields = {
      {"the object count", 2, 1},
      {"a polygon's colour index", polygon + 3, 1},
      {"a polygon's opacity", polygon + 3, 2},
      {"a polygon's point count", polygon + 6, 1},
      {"a polygon's layer", afterPolygon - 1, 1},
      {"a texture's stroke count", texture + 4, 1},
      {"a text's size", text + 1, 1},
      {"a text's style", text + 8, 1},
      {"a text's alignment", text + 9, 1},
      {"a text's layer", afterText - 1, 1},
      {"the layer count", layers, 1},
      {"a layer's colour", layers + 1, 3},
      {"a layer's first object", layers + 2, 7},
      {"a layer's object count", layers + 2, 8},
      {"a layer's opacity", layers + 2, 11},
      {"the grid step", settings, 1},
      {"the grid divisions", settings, 7},
      {"the grid colour", settings, 8},
      {"the display mode", settings, 11},
      {"the unit", settings + 1, 1},
      {"the angle unit", settings + 2, 1},
      {"the decimals", settings + 3, 1},
      {"the fraction's denominator", settings + 4, 1},
      {"the dimension text size", settings + 6, 3},
      {"the dimension decimals", settings + 14, 1},
      {"the drawing's width", settings + 15, 1},
      {"the page count across", settings + 15, 6},
      {"the working time", settings + 16, 5},
      {"the layout count", layouts, 1},
      {"a layout's active layer", layouts + 1, 2},
      {"a layout's last index", layouts + 1, 3},
      {"a layout's layer", layouts + 1, 4},
      {"the active layout", views - 1, 1},
      {"the view count", views, 1},
      {"a view's zoom", views + 4, 1},
  };
  for (const Field& f : fields) {
    for (const char* value :
         {"2147483648", "9223372036854775808", "-1", "-9223372036854775808", "1e+308"}) {
      SCOPED_TRACE(std::string(f.what) + " given " + value + ": " +
                   lines[f.line].left(80).toStdString());
      QList<QByteArray> changedLines = lines;
      const char separator = lines[f.line].contains('\t') ? '\t' : ' ';
      QList<QByteArray> parts = lines[f.line].split(separator);
      ASSERT_LE(f.field, parts.size());
      if (parts[f.field - 1] == value) continue;
      parts[f.field - 1] = value;
      changedLines[f.line] = parts.join(separator);
      const QByteArray changed = changedLines.join('\n');
      WriteAll(DocPath("beyond.twkd"), changed);
      ui->messages.clear();
      Ref<WDessin> back = Open(DocPath("beyond.twkd"));
      for (const QString& m : ui->messages) EXPECT_FALSE(m.startsWith("Crash!"));
      if (back->file.Read_Incomplete) {
        EXPECT_EQ(ui->messages.size(), 1);
        continue;
      }
      EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
      ASSERT_TRUE(SaveAs(*back, DocPath("again.twkd")));
      const QByteArray again = ReadAll(DocPath("again.twkd"));
      // Saved as opened, a number in the writer's own form (2^63 as
      // 9.223372036854776e+18), or as before the change.
      if (again == whole) continue;
      const QList<QByteArray> a = again.split('\n');
      ASSERT_EQ(a.size(), changedLines.size());
      for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == changedLines[i]) continue;
        const QList<QByteArray> x = a[i].split(separator), y = changedLines[i].split(separator);
        // A negative colour index without its custom colour is passed on
        // and draws black; a save writes it as that custom colour: black's
        // standard index, the opacity and no text.
        if (i == f.line && f.line == polygon + 3 && Numbers::Val(QByteArrayView(value)) < 0 &&
            x.size() == 3 && y.size() == 2 && x[2].isEmpty() && x[1] == y[1] &&
            x[0] == QByteArray::number(Module1::RGBColorToPalette(QColor(Qt::black))))
          continue;
        bool same = x.size() == y.size();
        for (qsizetype k = 0; same && k < x.size(); ++k)
          same = x[k] == y[k] ||
                 Numbers::Val(QByteArrayView(x[k])) == Numbers::Val(QByteArrayView(y[k]));
        EXPECT_TRUE(same) << "saved line " << i + 1 << " as " << a[i].left(80).toStdString()
                          << ", opened " << changedLines[i].left(80).toStdString();
      }
    }
  }
}
