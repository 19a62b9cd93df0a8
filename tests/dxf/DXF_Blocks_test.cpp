// Blocks and their insertions: the BLOCKS section and the INSERT readers
// through whole imports, and the expansion of blocks built by hand for the
// kinds whose block readers come later: placement, grids, nesting, the
// guards against cycles and huge grids, colours, and what a step that makes
// nothing leaves alone.
#include "DXF_Blocks_Fixture.h"

namespace {

TEST_F(DxfBlockImport, ALineIsPlacedFromTheBasePointScaledAndMovedToTheInsertionPoint) {
  const struct {
    double xo, yo;
    Ends line;
    double x, y;
    QByteArray xScale, yScale;
    Ends expected;
  } cases[] = {
      {0, 0, {0, 0, 10, 0}, 100, 50, "1", "1", {100, -50, 110, -50}},
      {0, 0, {0, 0, 10, 0}, 100, 50, "-1", "1", {100, -50, 90, -50}},
      {5, 5, {5, 5, 15, 5}, 0, 0, "1", "1", {0, 0, 10, 0}},
      {5, 5, {5, 5, 5, 7}, 0, 0, "1", "3", {0, 0, 0, -6}},
  };
  for (const auto& c : cases) {
    BlockDxf blocks;
    blocks.Block("B", c.xo, c.yo).BLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2).EndBlk();
    BlockDxf insert;
    insert.Insert("b", c.x, c.y, {{41, c.xScale}, {42, c.yScale}});
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Ends got = Unshifted(*d->Liste_Objet[1]);
    EXPECT_DOUBLE_EQ(got.x1, c.expected.x1);
    EXPECT_DOUBLE_EQ(got.y1, c.expected.y1);
    EXPECT_DOUBLE_EQ(got.x2, c.expected.x2);
    EXPECT_DOUBLE_EQ(got.y2, c.expected.y2);
    EXPECT_TRUE(d->Liste_Objet[1]->isGrouped);
    ExpectFinished(*d);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfBlockImport, AGridOfCellsIsCopiedRowColumnObjectInOneGroupOnTheInsertsLayer) {
  BlockDxf blocks;
  blocks.Block("FOUR").BLine(0, 0, 1, 0).BLine(0, 1, 1, 1).BLine(0, 2, 1, 2).BLine(0, 3, 1, 3);
  blocks.EndBlk();
  for (const char* xScale : {"1", "2"}) {
    BlockDxf insert;
    insert.Insert("FOUR", 0, 0, {{41, xScale}, {70, "3"}, {44, "10"}, {71, "2"}, {45, "5"}}, "A");
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 24);
    const double offsets[][2] = {{0, 0}, {10, 0}, {20, 0}, {0, -5}, {10, -5}, {20, -5}};
    const double scale = QByteArray(xScale).toDouble();
    const std::int64_t group = d->Liste_Objet[1]->Num_Group[0];
    for (int cell = 0; cell < 6; ++cell) {
      for (int j = 0; j < 4; ++j) {
        const Objet_Dessin& o = *d->Liste_Objet[cell * 4 + j + 1];
        const Ends e = Unshifted(o);
        EXPECT_DOUBLE_EQ(e.x1, offsets[cell][0]) << cell << " " << j;
        EXPECT_DOUBLE_EQ(e.x2, offsets[cell][0] + scale) << cell << " " << j;
        EXPECT_DOUBLE_EQ(e.y1, offsets[cell][1] - j) << cell << " " << j;
        EXPECT_EQ(d->drawing.Tab_Layers[o.Num_Layer]->NameLayer, "A");
        ASSERT_EQ(o.Num_Group.Count(), 1);
        EXPECT_EQ(o.Num_Group[0], group);
      }
    }
    ExpectFinished(*d);
  }
}

// A block's entity on a layer of its own that is off comes in on that
// layer, hidden; one on layer "0" or on a shown layer of its own comes in on
// the insertion's layer, as every copy does: wherever the layers stand in
// the file's table (the last of it is the first of the drawing's), and
// whether the table names a layer "0" or not.
TEST_F(DxfBlockImport, ABlocksEntityOnALayerThatIsOffStaysHidden) {
  const std::vector<QByteArray> orders[] = {
      {"0", "A", "OFF", "FROZEN", "SHOWN"}, {"0", "A", "SHOWN", "FROZEN", "OFF"},
      {"0", "A", "SHOWN", "OFF", "FROZEN"}, {"OFF", "FROZEN", "SHOWN", "A", "0"},
      {"A", "SHOWN", "FROZEN", "OFF"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(QByteArrayList(order.begin(), order.end()).join(' ').toStdString());
    BlockDxf f;
    f.Section("TABLES").Table("LAYER");
    for (const QByteArray& name : order) {
      if (name == "OFF")
        f.Layer(name, -3);
      else if (name == "FROZEN")
        f.Layer(name, 2, "CONTINUOUS", 1);
      else
        f.Layer(name, name == "A" ? 5 : name == "SHOWN" ? 4 : 7);
    }
    f.EndTable().EndSection();
    f.Section("BLOCKS");
    // The hidden lines between the shown ones, inside the page.
    f.Block("B").Line("SHOWN", 0, 0, 1, 0).Line("OFF", 0, 1, 1, 1);
    f.Line("FROZEN", 0, 2, 1, 2).Line("0", 0, 3, 1, 3);
    f.EndBlk().EndSection();
    f.Section("ENTITIES");
    f.Insert("B", 10, 10, {}, "A").EndSection();
    const QString path = dir.filePath("hidden-in-block.dxf");
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 4);
    std::map<double, QString> layerAt;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      const Objet_Dessin& o = *d->Liste_Objet[i];
      const Layer& layer = *d->drawing.Tab_Layers[static_cast<long>(o.Num_Layer)];
      layerAt[Unshifted(o).y1] = layer.NameLayer + (layer.Fl_Visible ? "" : " hidden");
    }
    EXPECT_EQ(layerAt, (std::map<double, QString>{
                           {-10, "A"}, {-11, "OFF hidden"}, {-12, "FROZEN hidden"}, {-13, "A"}}));
    ExpectFinished(*d);
    CloseDrawings();
  }
}

TEST_F(DxfBlockImport, EachInsertIsAGroupOfItsOwnAndATurnedOneTurnsAboutItsPoint) {
  BlockDxf blocks;
  blocks.Block("L").BLine(0, 0, 10, 0).BLine(0, 0, 0, 2).EndBlk();
  BlockDxf inserts;
  inserts.Insert("L", 0, 0, {{50, "90"}}).Insert("L", 100, 0);
  WDessin* d = Import(blocks.Text(), inserts.Text());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 4);
  // Turned a quarter counter-clockwise in the file, up on the screen.
  const Ends e = Unshifted(*d->Liste_Objet[1]);
  EXPECT_NEAR(e.x1, 0, 1e-9);
  EXPECT_NEAR(e.y1, 0, 1e-9);
  EXPECT_NEAR(e.x2, 0, 1e-9);
  EXPECT_NEAR(e.y2, -10, 1e-9);
  EXPECT_EQ(d->Liste_Objet[1]->Num_Group[0], d->Liste_Objet[2]->Num_Group[0]);
  EXPECT_EQ(d->Liste_Objet[3]->Num_Group[0], d->Liste_Objet[4]->Num_Group[0]);
  EXPECT_NE(d->Liste_Objet[1]->Num_Group[0], d->Liste_Objet[3]->Num_Group[0]);
  ExpectFinished(*d);
}

TEST_F(DxfBlockImport, ANestedBlockLandsAsIfInsertedAloneAndOncePerCellOfTheOuterGrid) {
  BlockDxf blocks;
  blocks.Block("B").BLine(0, 0, 4, 0).BLine(1, 1, 1, 3).EndBlk();
  blocks.Block("A").Insert("B", 10, 5, {{41, "2"}, {42, "3"}, {50, "30"}}).EndBlk();
  BlockDxf alone;
  alone.Insert("B", 110, 205, {{41, "2"}, {42, "3"}, {50, "30"}});
  WDessin* direct = Import(blocks.Text(), alone.Text());
  ASSERT_NE(direct, nullptr);
  ASSERT_EQ(direct->Dim_Liste, 2);
  Ends expected[2];
  for (int i = 0; i < 2; ++i) expected[i] = Unshifted(*direct->Liste_Objet[i + 1]);

  BlockDxf outer;
  outer.Insert("A", 100, 200);
  WDessin* nested = Import(blocks.Text(), outer.Text());
  ASSERT_NE(nested, nullptr);
  ASSERT_EQ(nested->Dim_Liste, 2);
  for (int i = 0; i < 2; ++i) {
    const Ends got = Unshifted(*nested->Liste_Objet[i + 1]);
    EXPECT_NEAR(got.x1, expected[i].x1, 1e-9);
    EXPECT_NEAR(got.y1, expected[i].y1, 1e-9);
    EXPECT_NEAR(got.x2, expected[i].x2, 1e-9);
    EXPECT_NEAR(got.y2, expected[i].y2, 1e-9);
    // One group, entered once: ungrouping frees every copy.
    ASSERT_EQ(nested->Liste_Objet[i + 1]->Num_Group.Count(), 1);
  }
  EXPECT_EQ(nested->Liste_Objet[1]->Num_Group[0], nested->Liste_Objet[2]->Num_Group[0]);
  ExpectFinished(*nested);

  BlockDxf grid;
  grid.Insert("A", 100, 200, {{70, "2"}, {44, "1000"}, {71, "2"}, {45, "1000"}});
  WDessin* cells = Import(blocks.Text(), grid.Text());
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->Dim_Liste, 8);
  const double shifts[][2] = {{0, 0}, {1000, 0}, {0, -1000}, {1000, -1000}};
  for (int cell = 0; cell < 4; ++cell) {
    for (int i = 0; i < 2; ++i) {
      const Ends got = Unshifted(*cells->Liste_Objet[cell * 2 + i + 1]);
      EXPECT_NEAR(got.x1, expected[i].x1 + shifts[cell][0], 1e-9) << cell;
      EXPECT_NEAR(got.y1, expected[i].y1 + shifts[cell][1], 1e-9) << cell;
    }
  }
  ExpectFinished(*cells);
}

TEST_F(DxfBlockImport, CyclesDeepChainsAndHugeGridsEndWithTheirMessageAndKeepWhatWasMade) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  // A block that inserts itself: its other objects are copied.
  {
    BlockDxf blocks;
    blocks.Block("SELF").BLine(0, 0, 1, 0).Insert("self", 5, 5).BLine(0, 0, 0, 1).EndBlk();
    BlockDxf insert;
    insert.Insert("SELF", 0, 0);
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 2);
    ExpectFinished(*d);
  }
  // A and B insert each other.
  {
    BlockDxf blocks;
    blocks.Block("A").BLine(0, 0, 1, 0).Insert("B", 0, 0).EndBlk();
    blocks.Block("B").BLine(0, 0, 0, 1).Insert("A", 0, 0).EndBlk();
    BlockDxf insert;
    insert.Insert("A", 0, 0);
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_EQ(Count("more than 32 deep, left out: 1"), 1);
    ExpectFinished(*d);
  }
  // A chain 40 blocks deep: the first 32 levels are made.
  {
    BlockDxf blocks;
    for (int i = 0; i < 40; ++i) {
      blocks.Block("C" + QByteArray::number(i)).BLine(0, 0, 1, 0);
      blocks.Insert("C" + QByteArray::number(i + 1), 0, 0).EndBlk();
    }
    BlockDxf insert;
    insert.Insert("C0", 0, 0);
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, MaxNesting);
    EXPECT_EQ(Count("more than 32 deep, left out: 1"), 1);
    ExpectFinished(*d);
  }
  // A billion rows and columns of one line, of an empty block and of a line
  // whose every cell but the first lies beyond what a drawing holds: the
  // first fills the drawing, and is told with what it left out, and the
  // line after it as left out; the empty one makes nothing and is not
  // walked; the far one is cut once it has given nothing for as long. The
  // line after the last two is read.
  for (const char* name : {"ONE", "EMPTY", "FAR"}) {
    SCOPED_TRACE(name);
    BlockDxf blocks;
    blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk().Block("EMPTY").EndBlk();
    const bool far = QByteArray(name) == "FAR";
    const QByteArray spacing = far ? "1e300" : "2";
    BlockDxf insert;
    insert.Insert(far ? "ONE" : name, 0, 0,
                  {{70, "1e9"}, {71, "1e9"}, {44, spacing}, {45, spacing}});
    insert.Line("0", 0, 0, 5, 5);
    // At the import's own cap; its time is measured in the benchmark.
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    const QString max = QLocale().toString(g_state.Max_Objects);
    if (QByteArray(name) == "ONE") {
      EXPECT_EQ(d->Dim_Liste, g_state.Max_Objects);
      EXPECT_EQ(Count("Entities left out, whole or in part, at the limit of " + max +
                      " " DXF_OBJECTS_BOUND ":\r    LINE: 1\r"),
                1);
      EXPECT_EQ(Count("Insertions of blocks cut at the limit of " + max +
                      " " DXF_OBJECTS_BOUND ":\r    \"ONE\" at (0, 0), 1,000,000,000 columns by "
                      "1,000,000,000 rows: 1,000,000,000,000,000,000 copies, "
                      "999,999,999,998,000,000 left out"),
                1)
          << services->messages.join('|').toStdString();
      EXPECT_EQ(Count("INSERT"), 0);
    } else if (far) {
      EXPECT_EQ(d->Dim_Liste, 2);
      EXPECT_EQ(Count("Insertions of blocks cut after " + max +
                      " cells and block objects that gave nothing to draw: 1"),
                1);
      EXPECT_EQ(Count("at the limit"), 0);
    } else {
      EXPECT_EQ(d->Dim_Liste, 1);
      EXPECT_EQ(g_state.Expansion_Work, 0);
      EXPECT_EQ(Count("Insertions"), 0);
    }
    ExpectFinished(*d);
  }
  EXPECT_FALSE(Crashed());
}

// An insertion that passes a bound makes what fits and is told once, by
// block, place and grid, with the copies it would have made and those it
// left out: at the objects the reading makes, the entities after it as left
// out; at the points copies hold, every later insertion too, the first
// few by name.
TEST_F(DxfBlockImport, ACutInsertionIsToldOnceWithTheCopiesItLeftOut) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  BlockDxf blocks;
  blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk();
  blocks.Block("E").Raw(
      "0\nELLIPSE\n8\n0\n10\n2\n20\n2\n30\n0\n11\n3\n21\n1\n31\n0\n40\n0.5\n41\n0\n42\n"
      "6.283185307179586\n");
  blocks.EndBlk();
  {
    BlockDxf entities;
    entities.Insert("ONE", 5, 7, {{70, "1000"}, {71, "1000"}, {44, "2"}, {45, "2"}});
    entities.Line("0", 0, 0, 5, 5);
    duringOptions = [] { g_state.Max_Objects = 1000; };
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 1000);
    EXPECT_EQ(
        Count("Entities left out, whole or in part, at the limit of 1,000 " DXF_OBJECTS_BOUND
              ":\r    LINE: 1\rInsertions of blocks cut at the limit of 1,000 " DXF_OBJECTS_BOUND
              ":\r    \"ONE\" at (5, 7), 1,000 columns by 1,000 rows: "
              "1,000,000 copies, 999,000 left out"),
        1)
        << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("INSERT"), 0);
    ExpectFinished(*d);
    CloseDrawings();
  }
  {
    BlockDxf entities;
    entities.Insert("E", 0, 0, {{70, "1000"}, {71, "1000"}, {44, "10"}, {45, "10"}});
    for (int i = 0; i < 11; ++i) entities.Insert("E", 0, 20 * i, {{70, "10"}, {71, "10"}});
    duringOptions = [] { g_state.Max_Copy_Points = 20000; };
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    // The copies hold what the bound lets through, and one copy more at most.
    std::int64_t points = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) points += Copy_Size(*d->Liste_Objet[i]);
    EXPECT_EQ(points, g_state.Copy_Points);
    EXPECT_GE(points, 20000);
    EXPECT_LT(points - Copy_Size(*d->Liste_Objet[1]), 20000);
    EXPECT_EQ(
        Count(QString("Insertions of blocks cut at the limit of 20,000 points the copies of "
                      "blocks hold between them:\r    \"E\" at (0, 0), 1,000 columns by 1,000 "
                      "rows: 1,000,000 copies, %1 left out\r    \"E\" at (0, 0), 10 columns by "
                      "10 rows: 100 copies, 100 left out\r    \"E\" at (0, 20), 10 columns by "
                      "10 rows: 100 copies, 100 left out")
                  .arg(QLocale().toString(1000000 - d->Dim_Liste))),
        1)
        << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("    2 more, leaving out 200 copies"), 1);
    EXPECT_EQ(Count("at the limit"), 1);
    ExpectFinished(*d);
  }
}

// A long expansion serves the reading's stop and progress as the reading
// does between its pairs: the window shows the insertion's share made, and
// Escape pressed at a step stops the reading there, keeping what was made,
// the insertion not told as cut.
TEST_F(DxfBlockImport, TheReadingsStopAndProgressAreServedWhileAnInsertionIsMade) {
  BlockDxf blocks;
  blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk();
  BlockDxf entities;
  entities.Insert("ONE", 0, 0, {{70, "300"}, {71, "300"}, {44, "2"}, {45, "2"}});
  entities.Line("0", 0, 0, 5, 5);
  for (const int stopAt : {0, 5}) {
    SCOPED_TRACE(stopAt);
    int steps = 0;
    QStringList shown;
    WorkStop::Stepped() = [&](WorkStop& work) {
      ++steps;
      if (DXFReading::Exists()) shown << DXFReading::Instance().Label2.Text();
      if (steps == stopAt) {
        ASSERT_TRUE(work.Window());
        QTest::keyClick(work.Window(), Qt::Key_Escape);
      }
    };
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), entities.Text());
    WorkStop::Stepped() = nullptr;
    ASSERT_NE(d, nullptr);
    if (stopAt == 0) {
      EXPECT_EQ(d->Dim_Liste, 90001);
      // A step for every 256 looks at cells and objects, at least.
      EXPECT_GE(steps, 2 * 90000 / 256);
      EXPECT_TRUE(shown.contains("INSERT 50%")) << shown.join('|').toStdString();
      EXPECT_FALSE(g_state.Reading_Stopped);
    } else {
      EXPECT_EQ(steps, stopAt);
      EXPECT_GT(d->Dim_Liste, 0);
      EXPECT_LE(d->Dim_Liste, stopAt * 256);
      EXPECT_TRUE(g_state.Reading_Stopped);
      EXPECT_EQ(Count("Insertions"), 0);
      EXPECT_EQ(Count("LINE"), 0);
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}

// A block's text is measured once for all its copies: a grid of 900 cells
// measures it as often as one of a single cell.
TEST_F(DxfBlockImport, TheCopiesOfATextAreNotMeasuredAgain) {
  BlockDxf blocks;
  blocks.Block("T").Raw("0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nRoom 101\n").EndBlk();
  std::int64_t widths[2] = {0, 0};
  std::int64_t layouts[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const QByteArray cells = i == 0 ? "1" : "30";
    BlockDxf entities;
    entities.Insert("T", 0, 0, {{70, cells}, {71, cells}, {44, "20"}, {45, "20"}});
    const std::int64_t w = Graphics::Widths_Measured();
    const std::int64_t l = Objet_String::Layouts_Measured();
    WDessin* d = Import(blocks.Text(), entities.Text());
    widths[i] = Graphics::Widths_Measured() - w;
    layouts[i] = Objet_String::Layouts_Measured() - l;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, i == 0 ? 1 : 900);
    const auto* first = dynamic_cast<const Objet_String*>(d->Liste_Objet[1].get());
    const auto* last = dynamic_cast<const Objet_String*>(d->Liste_Objet[d->Dim_Liste].get());
    ASSERT_TRUE(first && last);
    EXPECT_EQ(last->Texte, "Room 101");
    EXPECT_DOUBLE_EQ(last->Max_x - last->Min_x, first->Max_x - first->Min_x);
    EXPECT_DOUBLE_EQ(last->Max_y - last->Min_y, first->Max_y - first->Min_y);
    ExpectFinished(*d);
    CloseDrawings();
  }
  EXPECT_GT(widths[0], 0);
  EXPECT_EQ(widths[1], widths[0]);
  EXPECT_EQ(layouts[1], layouts[0]);
}

// A nested insertion stands alike in every cell of the grid around it but
// for where: what its copies measured in one cell serves the others. Texts
// under single insertions, each turned and scaled its own way, and a
// dimension's text, in a grid of 30 cells measure as often as in one, and
// each cell's copies are the first cell's moved by the grid's spacing.
TEST_F(DxfBlockImport, ACopyUnderANestedInsertionIsMeasuredOnceForTheCellsAroundIt) {
  const QByteArray text = "0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nRoom 101\n";
  const QByteArray mtext =
      "0\nMTEXT\n8\n0\n10\n0\n20\n4\n30\n0\n40\n1\n41\n30\n71\n1\n1\nNorth\\Pwing\n";
  struct Case {
    const char* name;
    QByteArray inner;     // the blocks the grid's block holds
    QByteArray grid;      // the grid's block "S", holding them
    std::int64_t copies;  // in one cell
  };
  BlockDxf texts;
  texts.Block("T").Raw(text + mtext).EndBlk();
  BlockDxf turned;
  turned.Block("S")
      .Insert("T", 0, 0, {{41, "1.5"}, {42, "1.5"}, {50, "30"}})
      .Insert("T", 40, 0, {{41, "0.5"}, {42, "2"}, {50, "-75"}})
      .Insert("T", 0, 40, {{41, "-1"}, {42, "1"}})
      .EndBlk();
  BlockDxf dimension;
  dimension.Block("*D1")
      .BLine(0, 0, 10, 0)
      .Raw("0\nTEXT\n8\n0\n10\n5\n20\n1\n30\n0\n40\n2\n1\n10.00\n")
      .EndBlk();
  BlockDxf dimensions;
  dimensions.Block("S");
  for (int i = 0; i < 3; ++i)
    dimensions.Pair(0, "DIMENSION").Pair(8, "0").Pair(2, "*D1").Pair(10, 12 * i).Pair(20, 0);
  dimensions.EndBlk();
  const Case cases[] = {
      {"texts under turned and scaled insertions", texts.Text(), turned.Text(), 6},
      {"a dimension's text", dimension.Text(), dimensions.Text(), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t widths[2] = {0, 0};
    std::int64_t layouts[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const QByteArray cells = i == 0 ? "1" : "6";
      const QByteArray rows = i == 0 ? "1" : "5";
      BlockDxf entities;
      entities.Insert("S", 0, 0, {{70, cells}, {71, rows}, {44, "200"}, {45, "300"}});
      const std::int64_t w = Graphics::Widths_Measured();
      const std::int64_t l = Objet_String::Layouts_Measured();
      WDessin* d = Import(c.inner + c.grid, entities.Text());
      widths[i] = Graphics::Widths_Measured() - w;
      layouts[i] = Objet_String::Layouts_Measured() - l;
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, i == 0 ? c.copies : 30 * c.copies);
      // The last cell (column 6, row 5) against the first, in drawing
      // units (Y down).
      for (std::int64_t k = 1; i == 1 && k <= c.copies; ++k) {
        const Objet_Dessin& first = *d->Liste_Objet[k];
        const Objet_Dessin& last = *d->Liste_Objet[d->Dim_Liste - c.copies + k];
        EXPECT_EQ(typeid(last), typeid(first));
        for (long p = 0; p < first.LPointsX.Count(); ++p) {
          EXPECT_NEAR(last.LPointsX[p], first.LPointsX[p] + 5 * 200, 1e-9);
          EXPECT_NEAR(last.LPointsY[p], first.LPointsY[p] - 4 * 300, 1e-9);
        }
        const auto* a = dynamic_cast<const Objet_String*>(&first);
        const auto* b = dynamic_cast<const Objet_String*>(&last);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a) {
          EXPECT_EQ(b->Texte, a->Texte);
          EXPECT_DOUBLE_EQ(b->angle, a->angle);
          EXPECT_EQ(b->mRTFData, a->mRTFData);
        }
      }
      ExpectFinished(*d);
      CloseDrawings();
    }
    EXPECT_GT(layouts[0], 0);
    EXPECT_EQ(widths[1], widths[0]);
    EXPECT_EQ(layouts[1], layouts[0]);
  }
}

// The bound on what blocks keep leaves out a block that would pass it,
// whole, and nothing else: the blocks after it that fit are kept, the
// entities are read, and the definition and its insertions are told.
TEST_F(DxfBlockImport, ABlockPastTheBoundIsLeftOutWholeAndTheRestIsRead) {
  BlockDxf blocks;
  blocks.Block("A").BLine(0, 0, 1, 0).BLine(0, 0, 0, 1).BLine(0, 0, 1, 1).EndBlk();
  blocks.Block("BIG");
  for (int i = 0; i < 8; ++i) blocks.BLine(i, 0, i, 1);
  blocks.EndBlk();
  blocks.Block("UNUSED");
  for (int i = 0; i < 8; ++i) blocks.BLine(i, 0, i, 2);
  blocks.EndBlk();
  blocks.Block("C").BLine(0, 0, 2, 0).BLine(0, 0, 0, 2).EndBlk();
  BlockDxf entities;
  entities.Insert("A", 0, 0).Insert("BIG", 10, 0).Insert("C", 20, 0).Insert("BIG", 30, 0);
  entities.Line("0", 0, 5, 5, 5);
  duringOptions = [] { g_state.Max_Block_Objects = 5; };
  WDessin* d = Import(blocks.Text(), entities.Text());
  ASSERT_NE(d, nullptr);
  // A's three lines, C's two and the line.
  EXPECT_EQ(d->Dim_Liste, 6);
  EXPECT_EQ(Count("Block definitions left out at the limit of 5 objects kept for blocks: 2\r"
                  "Insertions of those blocks, left out: 2"),
            1)
      << services->messages.join('|').toStdString();
  EXPECT_EQ(Count("limit"), 1);
  ExpectFinished(*d);
}

// A file of dimensions each with its own block: what the drawing holds is
// bounded by the drawing's own limit, not by the work of the expansions;
// each limit met is told as what it is.
TEST_F(DxfBlockImport, DimensionsEachWithTheirOwnBlockComeInUpToTheLimits) {
  BlockDxf blocks, entities;
  for (int i = 0; i < 20; ++i) {
    const QByteArray name = "*D" + QByteArray::number(i);
    blocks.Block(name);
    for (int k = 0; k < 4; ++k) blocks.BLine(10 * i, k, 10 * i + 5, k);
    blocks.EndBlk();
    entities.Pair(0, "DIMENSION").Pair(8, "0").Pair(2, name).Pair(10, 10 * i).Pair(20, 0);
  }
  const struct {
    std::int64_t maxObjects, maxBlockObjects, objects;
    const char* told;
  } cases[] = {
      // 20 dimensions of 4 lines, within both: no word of a limit.
      {100, 100, 80, "limit"},
      // The thirteenth dimension fills the drawing with two of its lines,
      // and the seven after it find it full.
      {50, 100, 50,
       "Entities left out, whole or in part, at the limit of 50 " DXF_OBJECTS_BOUND ":\r"
       "    DIMENSION: 7\r"
       "Insertions of blocks cut at the limit of 50 " DXF_OBJECTS_BOUND ":\r"
       "    \"*D12\" at (0, 0): 4 copies, 2 left out"},
      // The blocks of the first ten are kept.
      {100, 40, 40,
       "Block definitions left out at the limit of 40 objects kept for blocks: 10\r"
       "Insertions of those blocks, left out: 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxObjects);
    services->messages.clear();
    duringOptions = [&] {
      g_state.Max_Objects = c.maxObjects;
      g_state.Max_Block_Objects = c.maxBlockObjects;
    };
    WDessin* d = Import(blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.objects);
    EXPECT_EQ(Count(QString::fromLatin1(c.told)), c.objects == 80 ? 0 : 1)
        << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("Insertions of blocks cut"), c.objects == 50 ? 1 : 0);
    ExpectFinished(*d);
    CloseDrawings();
  }
}

TEST_F(DxfBlockImport, CountsOfNoneOrBelowMakeNothing) {
  BlockDxf blocks;
  blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk();
  for (const char* count : {"0", "-3", "-1e30"}) {
    BlockDxf insert;
    // Against a huge count of the other side too, which must end at once.
    insert.Insert("ONE", 0, 0, {{70, count}, {50, "30"}})
        .Insert("ONE", 0, 0, {{71, count}})
        .Insert("ONE", 0, 0, {{70, "1e15"}, {71, count}})
        .Insert("ONE", 0, 0, {{70, count}, {71, "1e15"}});
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 0) << count;
    ExpectFinished(*d);
  }
}

TEST_F(DxfBlockImport, EachImportFindsItsOwnBlocksFirstOfANameWinning) {
  BlockDxf first;
  first.Block("P").BLine(0, 0, 1, 0).EndBlk().Block("Q").BLine(0, 0, 2, 0).EndBlk();
  WDessin* d1 = Import(first.Text(), BlockDxf().Insert("Q", 0, 0).Text());
  ASSERT_NE(d1, nullptr);
  ASSERT_EQ(d1->Dim_Liste, 1);
  EXPECT_DOUBLE_EQ(Unshifted(*d1->Liste_Objet[1]).x2, 2);
  // As many blocks, other names; the later "r" loses to the first "R".
  BlockDxf second;
  second.Block("R").BLine(0, 0, 3, 0).EndBlk().Block("r").BLine(0, 0, 4, 0).EndBlk();
  WDessin* d2 = Import(second.Text(), BlockDxf().Insert("r", 0, 0).Insert("Q", 0, 0).Text());
  ASSERT_NE(d2, nullptr);
  ASSERT_EQ(d2->Dim_Liste, 1);
  EXPECT_DOUBLE_EQ(Unshifted(*d2->Liste_Objet[1]).x2, 3);
}

TEST_F(DxfBlockImport, ColoursComeFromTheInsertWhenTheBlockObjectLeavesThemOpen) {
  const struct {
    QByteArray insertColour;  // empty: none
    QByteArray lineColour;    // empty: none
    std::int64_t expected;
  } cases[] = {
      {"3", "1", 3}, {"", "256", 5},    {"", "0", 5},  {"", "", 5},
      {"", "2", 2},  {"256", "256", 5}, {"0", "0", 5},
  };
  for (const auto& c : cases) {
    BlockDxf blocks;
    blocks.Block("B");
    if (c.lineColour.isEmpty())
      blocks.BLine(0, 0, 1, 0);
    else
      blocks.BLine(0, 0, 1, 0, {{62, c.lineColour}});
    blocks.EndBlk();
    BlockDxf insert;
    if (c.insertColour.isEmpty())
      insert.Insert("B", 0, 0, {}, "A");
    else
      insert.Insert("B", 0, 0, {{62, c.insertColour}}, "A");
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->CLine, c.expected)
        << c.insertColour.toStdString() << " " << c.lineColour.toStdString();
  }
}

// The colours of the copies, in list order: each one's line colour and
// its text ("-1 &h10A040"), and a fill's beside it.

std::string CopyColours(const WDessin& d) {
  QStringList all;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    QString one = QString("%1 %2").arg(o.CLine).arg(o.hexColorLine.str()).trimmed();
    if (o.isRempli)
      one += " fill " + QString("%1 %2").arg(o.CFond).arg(o.hexColorBack.str()).trimmed();
    all << one;
  }
  return all.join(", ").toStdString();
}

// A true colour (420) given in a block, on an insertion, on a nested
// insertion or on the insertion's layer comes into each copy as an
// entity's own does: the table's entry of that value, else the colour
// itself. Numbers alone keep their rule; MTEXT's colour codes are read.
TEST_F(DxfBlockImport, TrueColoursComeThroughEveryCopy) {
  // 1089600 is #10A040, which the table lacks; 255 is its blue (5);
  // 16777215 white, the table's 0. "\c" gives red in its lowest byte.
  const QByteArray kCircle = "0\nCIRCLE\n8\n0\n420\n1089600\n10\n0\n20\n0\n40\n1\n";
  const QByteArray kArc = "0\nARC\n8\n0\n420\n1089600\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n";
  const QByteArray kPolyline =
      "0\nLWPOLYLINE\n8\n0\n420\n1089600\n90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n";
  const QByteArray kSolid =
      "0\nSOLID\n8\n0\n420\n1089600\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n";
  const QByteArray kText = "0\nTEXT\n8\n0\n420\n1089600\n10\n0\n20\n0\n40\n1\n1\nab\n";
  const auto mtext = [](const QByteArray& colour, const QByteArray& text) {
    return "0\nMTEXT\n8\n0\n" + colour + "10\n0\n20\n0\n40\n1\n1\n" + text + "\n";
  };
  const auto block = [](const QByteArray& name, const QByteArray& entities) {
    return BlockDxf().Block(name).Raw(entities).EndBlk().Text();
  };
  const auto insert = [](const QByteArray& name, const QByteArray& layer,
                         std::initializer_list<std::pair<int, QByteArray>> more) {
    return BlockDxf().Insert(name, 0, 0, more, layer).Text();
  };
  const QByteArray line = BlockDxf().BLine(0, 0, 1, 0, {{420, "1089600"}}).Text();
  const QByteArray white = BlockDxf().BLine(0, 0, 1, 0, {{62, "1"}, {420, "16777215"}}).Text();
  const QByteArray blue = BlockDxf().BLine(0, 0, 1, 0, {{420, "255"}}).Text();
  const QByteArray byBlock = BlockDxf().BLine(0, 0, 1, 0, {{62, "0"}}).Text();
  const QByteArray byLayer = BlockDxf().BLine(0, 0, 1, 0, {{62, "256"}}).Text();
  const QByteArray red = BlockDxf().BLine(0, 0, 1, 0, {{62, "1"}}).Text();
  const QByteArray nested = "0\nINSERT\n8\n0\n2\nI\n10\n0\n20\n0\n420\n1089600\n";
  const QByteArray nestedPlain = "0\nINSERT\n8\n0\n2\nI\n10\n0\n20\n0\n";
  const struct {
    const char* what;
    QByteArray blocks, entities;
    const char* expected;
  } cases[] = {
      {"a line's own, under an insertion of a number", block("B", line + white + blue),
       insert("B", "A", {{62, "3"}}), "3, 3, 3"},
      {"a line's own, white and the table's blue", block("B", line + white + blue),
       insert("B", "A", {}), "-1 &h10A040, 0, 5"},
      {"every kind of copy", block("B", kCircle + kArc + kPolyline + kSolid + kText),
       insert("B", "A", {}),
       "-1 &h10A040, -1 &h10A040, -1 &h10A040, -1 &h10A040 fill -1 &h10A040, -1 &h10A040"},
      {"by block, by layer and a number under an insertion's own",
       block("B", byBlock + byLayer + red), insert("B", "A", {{62, "2"}, {420, "1089600"}}),
       "-1 &h10A040, -1 &h10A040, -1 &h10A040"},
      {"white given by an insertion", block("B", byBlock + red),
       insert("B", "A", {{420, "16777215"}}), "0, 0"},
      {"a layer's own colour under an insertion of none", block("B", byBlock + byLayer + red),
       insert("B", "TC", {}), "-1 &h123456, -1 &h123456, 1"},
      {"a nested insertion's, the outer of none", block("I", byBlock) + block("O", nested),
       insert("O", "A", {}), "-1 &h10A040"},
      {"the outer's own over the nested one's", block("I", byBlock) + block("O", nested),
       insert("O", "A", {{62, "3"}}), "3"},
      {"the outer's through a nested one of none",
       block("I", byBlock + red) + block("O", nestedPlain), insert("O", "TC", {}),
       "-1 &h123456, 1"},
      {"a block's texts and their codes",
       block("B", mtext("62\n0\n", "a\\c4235280;b") + mtext("62\n0\n", "{\\C1;ab}") +
                      mtext("420\n1089600\n", "ab") + mtext("62\n0\n", "ab")),
       insert("B", "A", {{62, "3"}}), "3, 3, 3, 3"},
      {"a block's texts and their codes, the insertion of none",
       block("B", mtext("62\n0\n", "a\\c4235280;b") + mtext("62\n0\n", "{\\C1;ab}") +
                      mtext("420\n1089600\n", "ab") + mtext("62\n0\n", "ab")),
       insert("B", "TC", {}), "-1 &h10A040, 1, -1 &h10A040, -1 &h123456"},
      {"a dimension's own", block("*D1", byBlock + red),
       "0\nDIMENSION\n8\nA\n2\n*D1\n420\n1089600\n70\n0\n", "-1 &h10A040, -1 &h10A040"},
      {"a dimension's white", block("*D1", byBlock),
       "0\nDIMENSION\n8\nA\n2\n*D1\n420\n16777215\n70\n0\n", "0"},
      {"the drawing's own texts and their codes", "",
       mtext("62\n5\n", "a\\c4235280;b") + mtext("420\n1089600\n", "ab") +
           mtext("420\n1089600\n", "{\\C1;a}b") + mtext("", "\\c16777215;ab"),
       "-1 &h10A040, -1 &h10A040, 1, 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BlockDxf f;
    f.Section("TABLES")
        .Table("LAYER")
        .Layer("0", 7)
        .Layer("A", 5)
        .Raw("0\nLAYER\n2\nTC\n70\n0\n62\n3\n420\n1193046\n6\nCONTINUOUS\n")
        .EndTable()
        .EndSection();
    f.Section("BLOCKS").Raw(c.blocks).EndSection();
    f.Section("ENTITIES").Raw(c.entities).EndSection();
    const QString path = dir.filePath(QString("true%1.dxf").arg(++files));
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CopyColours(*d), c.expected);
    // No colour code is shown.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      if (const auto* t = dynamic_cast<const Objet_String*>(d->Liste_Objet[i].get())) {
        EXPECT_EQ(t->Texte, "ab");
      }
    }
    // Saved and opened again, each copy keeps its colour.
    const QString saved = dir.filePath(QString("saved%1.dxf").arg(files));
    Fl_AllLayers = true;
    ASSERT_TRUE(DXF_Write_File(*d, saved));
    const std::string before = CopyColours(*d);
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(saved));
    ASSERT_NE(Module1::FDessin, nullptr);
    EXPECT_EQ(CopyColours(*Module1::FDessin), before);
    CloseDrawings();
  }
  // A fill's strokes go out as a block and its insertion: they come back as
  // one texture, in their colour.
  WDessin* d = Import("", BlockDxf().BLine(0, 0, 1, 0, {{62, "3"}}).Text());
  ASSERT_NE(d, nullptr);
  auto strokes = Objet_Dessin::Make<Objet_Texture>();
  strokes->Tabx = CheckedArray<double>({10.0, 30.0, 10.0, 30.0});
  strokes->Taby = CheckedArray<double>({20.0, 20.0, 40.0, 40.0});
  strokes->LPointsX = CheckedArray<double>({10.0, 30.0});
  strokes->LPointsY = CheckedArray<double>({20.0, 40.0});
  TestSupport::Building(*d)->Add_StoredObject(
      strokes, ObjectStyle{.width = 1, .lineColour = -1, .lineHex = "&h10A040"});
  strokes->Min_Max();
  const QString saved = dir.filePath("strokes.dxf");
  ASSERT_TRUE(DXF_Write_File(*d, saved));
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(saved));
  ASSERT_NE(Module1::FDessin, nullptr);
  EXPECT_EQ(CopyColours(*Module1::FDessin), "3, -1 &h10A040");
  EXPECT_EQ(KindsOf(*Module1::FDessin), "Line Texture");
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfBlockImport, TheBlocksSectionPassesOverWhatItCannotReadAndSurvivesDamage) {
  const QByteArray damaged[] = {
      // An unknown kind, then a line: the line is read, the kind counted.
      BlockDxf().Block("B").Raw("0\n3DFACE\n10\n1\n").BLine(0, 0, 1, 0).EndBlk().Text(),
      // No ENDBLK before the section ends.
      BlockDxf().Block("B").BLine(0, 0, 1, 0).Text(),
      // A block header cut short, and pairs before any BLOCK.
      BlockDxf().Pair(999, "x").Pair(0, "BLOCK").Pair(2, "B").Raw("10\n").Text(),
  };
  const std::int64_t least[] = {2, 1, 0};
  for (int i = 0; i < 3; ++i) {
    WDessin* d = Import(damaged[i], BlockDxf().Insert("B", 0, 0).Line("0", 0, 0, 3, 3).Text());
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->Dim_Liste, least[i]) << i;
    ExpectFinished(*d);
  }
  EXPECT_GE(Count("3DFACE: 1"), 1);
  EXPECT_FALSE(Crashed());
}

// An attribute definition is not told as not read where each insertion's
// ATTRIB shows it (whatever follows its flags, an embedded text's among
// them), nor where it is hidden; a constant one, which no ATTRIB shows, is.
TEST_F(DxfBlockImport, OnlyTheAttributeDefinitionsNoAttributeShowsAreToldNotRead) {
  auto attdef = [](const QByteArray& tag, const QByteArray& flags) {
    return BlockDxf()
        .Pair(0, "ATTDEF")
        .Pair(8, "0")
        .Pair(10, "0")
        .Pair(20, "0")
        .Pair(40, "1")
        .Pair(1, "default")
        .Pair(3, "prompt")
        .Pair(2, tag)
        .Pair(70, flags)
        .Pair(101, "Embedded Object")
        .Pair(70, "2")
        .Text();
  };
  BlockDxf blocks;
  blocks.Block("DOOR").BLine(0, 0, 1, 0).Raw(attdef("NUMBER", "0") + attdef("SECRET", "3"));
  blocks.BLine(0, 0, 0, 1).EndBlk();
  blocks.Block("LABEL").Raw(attdef("MAKER", "2")).BLine(0, 0, 2, 0).EndBlk();
  BlockDxf entities;
  entities.Insert("DOOR", 10, 10, {{66, "1"}})
      .Pair(0, "ATTRIB")
      .Pair(8, "0")
      .Pair(10, "10")
      .Pair(20, "10")
      .Pair(40, "1")
      .Pair(1, "D12")
      .Pair(2, "NUMBER")
      .Pair(0, "SEQEND");
  entities.Insert("LABEL", 0, 0);
  WDessin* d = Import(blocks.Text(), entities.Text());
  ASSERT_NE(d, nullptr);
  // Both lines of the door, its number, and the label's line.
  EXPECT_EQ(d->Dim_Liste, 4);
  std::int64_t texts = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
    if (const auto* t = dynamic_cast<const Objet_String*>(d->Liste_Objet[i].get())) {
      EXPECT_EQ(t->Texte, "D12");
      ++texts;
    }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(Count("Entities not read:\r    ATTDEF: 1"), 1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

namespace {

// The points another reader gives of the ELLIPSE entities of a file, in
// file units from each one's centre: 41 along each from its start parameter
// to its end; and the kinds of the file's entities.
struct EzdxfCurves {
  QStringList kinds;
  std::vector<std::vector<std::pair<double, double>>> ellipses;
};
EzdxfCurves EzdxfEllipses(const QString& path) {
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, json, math, ezdxf\n"
                "d = ezdxf.readfile(sys.argv[1])\n"
                "out = {'kinds': [], 'ellipses': []}\n"
                "for e in d.modelspace():\n"
                "  out['kinds'].append(e.dxftype())\n"
                "  if e.dxftype() != 'ELLIPSE': continue\n"
                "  s, t = e.dxf.start_param, e.dxf.end_param\n"
                "  if t <= s: t += 2 * math.pi\n"
                "  ps = [s + (t - s) * k / 40 for k in range(41)]\n"
                "  c = e.dxf.center\n"
                "  out['ellipses'].append([[v.x - c.x, v.y - c.y] for v in e.vertices(ps)])\n"
                "print(json.dumps(out))",
                path});
  EXPECT_TRUE(TestSupport::WaitProcess(python));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  EzdxfCurves c;
  for (const QJsonValue& k : o["kinds"].toArray()) c.kinds << k.toString();
  for (const QJsonValue& e : o["ellipses"].toArray()) {
    c.ellipses.emplace_back();
    for (const QJsonValue& p : e.toArray())
      c.ellipses.back().emplace_back(p.toArray()[0].toDouble(), p.toArray()[1].toDouble());
  }
  return c;
}

}  // namespace

// A block arc inserted with unequal scales is the arc of an ellipse, as the
// file draws it: every point the copy draws, taken back through the
// insertion (point, turn, scales, mirrors), lies on the block's circle
// within the block arc's angles, close to the next, from one of its ends to
// the other. Where the turn leaves the ellipse's axes level or upright it
// is an elliptic arc, which saves as an ELLIPSE another reader draws along
// the same curve; a turn between them makes a polygon along it (the
// drawing's arcs keep their axes level), its corners on the curve.
TEST_F(DxfBlockImport, AnArcInsertedWithUnequalScalesIsAnArcOfTheEllipseTheFileDraws) {
  const struct {
    double sx, sy, rotation, start, end;
    bool arc;
    // The turn of a block the arc's block is inserted in, when not 0.
    double outer = 0;
  } cases[] = {
      // 3.3 by 6.6, turned by 30°.
      {1, 2, 30, 10, 100, false},   {1, 2, 0, 20, 250, true},       {-1, 2, 0, 20, 250, true},
      {1, -2, 0, 300, 45, true},    {-1.5, -0.5, 0, 300, 45, true}, {2, 1, 90, 10, 200, true},
      {2, 0.5, 180, 10, 200, true}, {-0.5, 3, -90, 100, 80, true},  {1, 2, 0, 0, 360, true},
      {-2, 1, 270, 120, 60, true},  {3, 1, 45, 0, 360, false},      {0.25, -4, 137, 200, 10, false},
      {1, 2, 0, 10, 200, true, 90}, {1, 2, 0, 10, 200, false, 30},  {2, -1, 60, 10, 200, true, 30},
  };
  const double r = 3.3, cx = 1, cy = -2, bx = 0.5, by = 0.25, ix = 10, iy = 20;
  const bool ezdxf = DxfExportCheck::EzdxfPresent();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.rotation << " " << c.start
                                    << " " << c.end << " " << c.outer);
    const double sweep = c.end > c.start ? c.end - c.start : c.end - c.start + 360;
    const bool whole = sweep == 360;
    // A file point taken back into the block, from the block circle's
    // centre: its distance and its angle past the block arc's start.
    auto back = [&](double fx, double fy) {
      const double a = -(c.rotation + c.outer) / 57.29577951308232;
      const double x = fx - ix, y = fy - iy;
      const double u = (x * std::cos(a) - y * std::sin(a)) / c.sx + bx - cx;
      const double v = (x * std::sin(a) + y * std::cos(a)) / c.sy + by - cy;
      const double past = std::fmod(std::atan2(v, u) * 57.29577951308232 - c.start + 720, 360);
      return std::pair{std::hypot(u, v), past};
    };
    auto expectOnTheArc = [&](const std::vector<std::pair<double, double>>& points) {
      ASSERT_GE(points.size(), 3u);
      std::vector<double> past;
      for (const auto& [fx, fy] : points) {
        const auto [distance, angle] = back(fx, fy);
        EXPECT_NEAR(distance, r, 1e-9 * r);
        past.push_back(angle);
        EXPECT_TRUE(whole || angle <= sweep + 1e-6 || angle >= 360 - 1e-6) << angle;
      }
      for (std::size_t k = 0; k + 1 < past.size(); ++k) {
        const double step = std::abs(past[k + 1] - past[k]);
        EXPECT_LE(std::min(step, 360 - step), 12) << k;
      }
      if (whole) return;
      // From one end to the other, either way round.
      const auto end = [&](double a) { return std::min(std::abs(a - sweep), 360 - a); };
      const double first = std::min(past.front(), 360 - past.front());
      const double last = std::min(past.back(), 360 - past.back());
      EXPECT_TRUE((first < 1e-6 && end(past.back()) < 1e-6) ||
                  (last < 1e-6 && end(past.front()) < 1e-6))
          << past.front() << " " << past.back();
    };
    [&] {
      BlockDxf blocks;
      blocks.Block("B", bx, by);
      blocks.Pair(0, "ARC").Pair(8, "0").Pair(10, cx).Pair(20, cy).Pair(40, r);
      blocks.Pair(50, c.start).Pair(51, c.end);
      blocks.EndBlk();
      // Inserted in a turned block at its base point, or at the point itself.
      BlockDxf inner;
      inner.Insert("B", c.outer != 0 ? 0 : ix, c.outer != 0 ? 0 : iy,
                   {{41, QByteArray::number(c.sx, 'g', 17)},
                    {42, QByteArray::number(c.sy, 'g', 17)},
                    {50, QByteArray::number(c.rotation, 'g', 17)}});
      BlockDxf entities;
      if (c.outer != 0) {
        blocks.Block("OUTER").Raw(inner.Text()).EndBlk();
        entities.Insert("OUTER", ix, iy, {{50, QByteArray::number(c.outer, 'g', 17)}});
      } else {
        entities.Raw(inner.Text());
      }
      WDessin* d = Import(blocks.Text(), entities.Text());
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, 1);
      const Ref<Objet_Dessin> copy = d->Liste_Objet[1];
      EXPECT_EQ(copy.as<Objet_Arc>() != nullptr, c.arc);
      const Ref<Objet_Dessin> drawn =
          copy.as<Objet_Arc>() ? Ref<Objet_Dessin>(Geometrie::DoConvertArcToPolygon(copy)) : copy;
      ASSERT_TRUE(drawn.as<Objet_Polygon>());
      std::vector<std::pair<double, double>> points;
      for (long k = 0; k < drawn->LPointsX.Count(); ++k)
        points.emplace_back(drawn->LPointsX[k] + XoDXF, -(drawn->LPointsY[k] + YoDXF));
      expectOnTheArc(points);
      if (!c.arc || !ezdxf) return;
      // Saved, an ELLIPSE of the same curve about the same centre.
      const double x0 = copy->LPointsX[0] + XoDXF, y0 = -(copy->LPointsY[0] + YoDXF);
      const QString path = dir.filePath("saved.dxf");
      Fl_AllLayers = true;
      ASSERT_TRUE(DXF_Write_File(*d, path));
      const double k = Coef_Ech;
      const EzdxfCurves saved = EzdxfEllipses(path);
      EXPECT_EQ(saved.kinds, QStringList{"ELLIPSE"});
      ASSERT_EQ(saved.ellipses.size(), 1u);
      std::vector<std::pair<double, double>> read;
      for (const auto& [x, y] : saved.ellipses[0]) read.emplace_back(x0 + x / k, y0 + y / k);
      expectOnTheArc(read);
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// --- Blocks built by hand ------------------------------------------------------------

class DxfExpansion : public DxfDrawingTest {
 protected:
  void SetUp() override {
    DxfDrawingTest::SetUp();
    Reset_Insert_Counts();
    TabBlock.clear();
  }
  void TearDown() override {
    TabBlock.clear();
    DxfDrawingTest::TearDown();
  }

  DXF_Block& AddBlock(const QString& name, double xo = 0, double yo = 0) {
    auto b = Ref<DXF_Block>::make();
    b->Name = name;
    b->xo = xo;
    b->yo = yo;
    TabBlock.Append(b);
    return *b;
  }
  template <class T>
  static Ref<T> Points(std::initializer_list<double> xs, std::initializer_list<double> ys) {
    auto o = Objet_Dessin::Make<T>();
    o->LPointsX = CheckedArray<double>(xs);
    o->LPointsY = CheckedArray<double>(ys);
    o->CLine = 256;
    return o;
  }
  static Insertion At(const QString& name, double x, double y, double sx = 1, double sy = 1) {
    Insertion ins;
    ins.BlockName = name;
    ins.X_Insert = x;
    ins.Y_Insert = y;
    ins.XScale = sx;
    ins.YScale = sy;
    ins.Insert_Color = 4;
    return ins;
  }
  const Objet_Dessin& Last() const { return *drawing->Liste_Objet[drawing->Dim_Liste]; }
};

TEST_F(DxfExpansion, CirclesBecomeOvalsStretchedByTheScales) {
  AddBlock("C").LObjet.Append(Points<Objet_Oval>({10, 2}, {5, 2}));
  const struct {
    double sx;
    double x1, y1, x2, y2;
  } cases[] = {{1, 108, -57, 112, -53}, {2, 116, -57, 124, -53}, {-1, 92, -57, 88, -53}};
  for (const auto& c : cases) {
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("C", 100, 50, c.sx)); });
    ASSERT_NE(dynamic_cast<const Objet_Oval*>(&Last()), nullptr);
    // The box keeps its corners in order, smallest first.
    EXPECT_EQ(Last().Min_x, std::min(c.x1, c.x2));
    EXPECT_EQ(Last().Min_y, c.y1);
    EXPECT_EQ(Last().Max_x, std::max(c.x1, c.x2));
    EXPECT_EQ(Last().Max_y, c.y2);
    EXPECT_EQ(Last().CLine, 4);
  }
}

TEST_F(DxfExpansion, ArcsTurnTheirWayUnderMirroringScales) {
  // Unequal scales make an arc of an ellipse, each radius scaled by its
  // axis's scale.
  const struct {
    double start, end, radius, sx, sy;
    double s, w, rx, ry;
  } cases[] = {
      {0, 90, 1, 1, 1, 360, -90, 1, 1},    {0, 90, 1, -1, 1, 270, -90, 1, 1},
      {0, 90, 1, 1, -1, 450, -90, 1, 1},   {0, 90, 1, -1, -1, 540, -90, 1, 1},
      {350, 10, 1, 1, 1, 10, -20, 1, 1},   {200, 300, 1, -1, 1, 120, -100, 1, 1},
      {0, 90, 2, -3, 0.5, 270, -90, 6, 1}, {30, 30, 1, 1, 1, 330, 0, 1, 1},
  };
  const auto turn = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
  for (const auto& c : cases) {
    TabBlock.clear();
    AddBlock("A").LObjet.Append(Points<Objet_Arc>({0, c.radius, c.end}, {0, c.start, 0}));
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("A", 0, 0, c.sx, c.sy)); });
    const auto* arc = dynamic_cast<const Objet_Arc*>(&Last());
    ASSERT_NE(arc, nullptr);
    // The arc keeps its start within a turn.
    EXPECT_NEAR(turn(arc->LPointsY[1]), turn(c.s), 1e-9) << c.start << " " << c.sx << " " << c.sy;
    EXPECT_NEAR(arc->LPointsX[2], c.w, 1e-9) << c.start << " " << c.sx << " " << c.sy;
    EXPECT_EQ(arc->LPointsX[1], c.rx);
    EXPECT_EQ(arc->LPointsY[2], c.ry);
  }
}

TEST_F(DxfExpansion, TextSizesAreWholeNumbersOfTheScaledHeight) {
  const struct {
    double height, sy;
    double size;
  } cases[] = {// Mirrored, a text keeps its height (it reads upright).
               {2.5, 1, 3},
               {10, 2, 28},
               {0, 1, 1},
               {10, -1, 14},
               {1e300, 1e300, 1}};
  for (const auto& c : cases) {
    TabBlock.clear();
    auto text = Points<Objet_String>({0, 0}, {0, 0});
    text->Texte = "T";
    text->Ep_Trait = c.height;
    AddBlock("T").LObjet.Append(text);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("T", 0, 0, 1, c.sy)); });
    const auto* t = dynamic_cast<const Objet_String*>(&Last());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Ep_Trait, c.size) << c.height;
  }
  EXPECT_EQ(CalculTailleTexte(0), 1);
  EXPECT_EQ(CalculTailleTexte(12), 12);
}

// A text carried by mirrored, unequally scaled or sheared axes lies along
// its baseline as carried, at the height across it; a mirror cannot be
// shown, so a mirrored text reads upright the other way along it, aligned
// at its other end.
TEST_F(DxfExpansion, ATextLiesAlongItsCarriedBaselineAndReadsUprightUnderAMirror) {
  const struct {
    double sx, sy, shear, angle;
    std::int64_t option;
    double angleOut;
    std::int64_t optionOut;
    double size;
  } cases[] = {
      {1, 1, 0, 30, 0, 30, 0, 14},     {-1, 1, 0, 0, 0, 0, 2, 14},    {1, -1, 0, 0, 2, 180, 0, 14},
      {-1, 1, 0, -30, 1, 30, 1, 14},   {2, 1, 0, -90, 0, 270, 0, 28}, {1, 1, 1, 0, 0, 0, 0, 14},
      {-2, -2, 0, -45, 0, 135, 0, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.shear << " " << c.angle);
    TabBlock.clear();
    auto text = Points<Objet_String>({0, 0}, {0, 0});
    text->Texte = "T";
    text->Ep_Trait = 10;
    text->angle = c.angle;
    text->Option2 = c.option;
    AddBlock("T").LObjet.Append(text);
    Insertion ins = At("T", 0, 0, c.sx, c.sy);
    ins.Shear = c.shear;
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
    const auto* t = dynamic_cast<const Objet_String*>(&Last());
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->angle, c.angleOut, 1e-9);
    EXPECT_EQ(t->Option2, c.optionOut);
    EXPECT_EQ(t->Ep_Trait, c.size);
  }
}

TEST_F(DxfExpansion, AManySidedClosedPolygonBecomesAnOvalAndAFewSidedOneStays) {
  const struct {
    int points;
    bool closed;
    bool oval;
  } cases[] = {{24, true, true}, {16, false, false}};
  for (const auto& c : cases) {
    TabBlock.clear();
    auto p = Objet_Dessin::Make<Objet_Polygon>();
    CheckedArray<double> xs, ys;
    for (int k = 0; k < c.points; ++k) {
      xs.Append(10 * std::cos(k * 2 * M_PI / c.points));
      ys.Append(10 * std::sin(k * 2 * M_PI / c.points));
    }
    if (c.closed) {
      xs.Append(xs[0]);
      ys.Append(ys[0]);
    }
    p->LPointsX = xs;
    p->LPointsY = ys;
    AddBlock("P").LObjet.Append(p);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("P", 100, 0)); });
    EXPECT_EQ(dynamic_cast<const Objet_Oval*>(&Last()) != nullptr, c.oval) << c.points;
    EXPECT_TRUE(Last().isGrouped);
  }
  EXPECT_TRUE(d().Index_Consistent());
}

TEST_F(DxfExpansion, HatchFillStrokesArePlacedLikePoints) {
  auto fill = Objet_Dessin::Make<Objet_Texture>();
  fill->Tabx = CheckedArray<double>({10, 30});
  fill->Taby = CheckedArray<double>({20, 25});
  AddBlock("H", 10, 20).LObjet.Append(fill);
  Coef_Ech = 2;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("H", 100, 50, 2, -1)); });
  const auto* t = dynamic_cast<const Objet_Texture*>(&Last());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Tabx[0], 50);
  EXPECT_EQ(t->Tabx[1], 70);
  EXPECT_EQ(t->Taby[0], -25);
  EXPECT_EQ(t->Taby[1], -22.5);
  EXPECT_EQ(t->CLine, 7);
}

TEST_F(DxfExpansion, StepsThatMakeNothingLeaveTheObjectsBeforeThemAlone) {
  TestSupport::Building(d())->Add_Line(1, 2, 3, 4, ObjectStyle{.lineColour = 2});
  DXF_Block& b = AddBlock("B");
  auto hatch = Points<Objet_String>({5, 0}, {0, 0});
  hatch->mFont = hatch->Texte = "Def_Hachure_Tarnwick_QV";
  auto unknown = Points<Objet_String>({0, 1}, {0, 1});
  unknown->mFont = "Insert_DXFBlock";
  unknown->Texte = "NOWHERE";
  b.LObjet.Append(hatch);
  b.LObjet.Append(unknown);
  b.LObjet.Append(Points<Objet_Rect>({0, 1}, {0, 1}));
  Insertion ins = At("B", 0, 0);
  ins.Nb_Columns = 2;
  ins.Column_Spacing = 10;
  ins.Rotation = 45;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
  ASSERT_EQ(d().Dim_Liste, 1);
  const Objet_Dessin& line = *d().Liste_Objet[1];
  EXPECT_EQ(line.LPointsX[0], 1);
  EXPECT_EQ(line.LPointsY[1], 4);
  EXPECT_TRUE(line.Num_Group.empty());
  EXPECT_FALSE(line.isGrouped);
  EXPECT_EQ(d().NbSelected, 0);
}

TEST_F(DxfExpansion, AHatchDefinitionReplacesTheCopyBeforeItInEveryCell) {
  DXF_Block& b = AddBlock("H");
  b.LObjet.Append(Points<Objet_Oval>({0, 5}, {0, 5}));
  auto hatch = Points<Objet_String>({1, 0}, {0, 0});
  hatch->mFont = "def_hachure_tarnwick_qv";
  hatch->Texte = "DEF_HACHURE_TARNWICK_QV";
  b.LObjet.Append(hatch);
  Insertion ins = At("H", 0, 0);
  ins.Nb_Columns = 2;
  ins.Column_Spacing = 100;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
  ASSERT_EQ(d().Dim_Liste, 2);
  for (std::int64_t i = 1; i <= 2; ++i) {
    const auto* t = dynamic_cast<const Objet_Texture*>(d().Liste_Objet[i].get());
    ASSERT_NE(t, nullptr) << i;
    EXPECT_TRUE(t->isGrouped);
  }
  EXPECT_LT(d().Liste_Objet[1]->Max_x, 10);
  EXPECT_GT(d().Liste_Objet[2]->Min_x, 90);
  EXPECT_EQ(d().NbSelected, 0);
  for (std::int64_t i = 1; i <= d().Dim_Liste; ++i) EXPECT_FALSE(d().Liste_Objet[i]->isSelected);
}

TEST_F(DxfExpansion, CopiesWhoseCoordinatesNoDrawingHoldsAreCountedNotMade) {
  AddBlock("B").LObjet.Append(Points<Objet_Line>({0, 1e200}, {0, 0}));
  AddBlock("N").LObjet.Append(Points<Objet_Line>({0, 1}, {0, 0}));
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("B", 0, 0, 1e200, 1)); });
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("N", 1e300, 0, 1e300, 1)); });
  EXPECT_EQ(d().Dim_Liste, 0);
  EXPECT_EQ(g_state.Copies_Out_Of_Range, 2);
}

// What an insertion makes is counted before any copy is made, nested
// blocks included and the nested inserts the expansion leaves out left out,
// and it is what the expansion then makes; a count past the largest number
// is that number.
TEST_F(DxfExpansion, AnInsertionsCopiesAreCountedBeforeAnyIsMade) {
  const auto nested = [](const QString& name) {
    auto p = Points<Objet_String>({0, 1}, {0, 1});
    p->mFont = "Insert_DXFBlock";
    p->Texte = name;
    return p;
  };
  const auto line = [](double y) { return Points<Objet_Line>({0, 1}, {y, y}); };
  DXF_Block& b = AddBlock("B");
  for (int i = 0; i < 3; ++i) b.LObjet.Append(line(i));
  DXF_Block& a = AddBlock("A");
  a.LObjet.Append(line(0));
  a.LObjet.Append(Points<Objet_Oval>({0, 5}, {0, 5}));
  auto hatch = Points<Objet_String>({1, 0}, {0, 0});
  hatch->mFont = hatch->Texte = "Def_Hachure_Tarnwick_QV";
  a.LObjet.Append(hatch);
  a.LObjet.Append(nested("b"));
  a.LObjet.Append(nested("A"));
  a.LObjet.Append(nested("MISSING"));
  a.LObjet.Append(nested(""));
  DXF_Block& c = AddBlock("C");
  c.LObjet.Append(nested("A"));
  c.LObjet.Append(nested("A"));
  // Two blocks that insert each other, and a chain deeper than a nesting
  // is followed.
  AddBlock("P").LObjet.Append(line(0));
  TabBlock[TabBlock.LastIndex()]->LObjet.Append(nested("Q"));
  AddBlock("Q").LObjet.Append(line(1));
  TabBlock[TabBlock.LastIndex()]->LObjet.Append(nested("P"));
  for (int i = 0; i < 40; ++i) {
    DXF_Block& k = AddBlock(QString("K%1").arg(i));
    k.LObjet.Append(line(i));
    k.LObjet.Append(nested(QString("K%1").arg(i + 1)));
  }
  const struct {
    const char* block;
    std::int64_t columns, rows, copies;
  } cases[] = {
      {"B", 3, 2, 18}, {"A", 1, 1, 5}, {"C", 4, 3, 120}, {"P", 2, 1, 4}, {"K0", 1, 1, MaxNesting}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.block);
    TestSupport::Building::Run(d(), [&] {
      DocumentEdit edit(d());
      edit.Truncate(0);
    });
    Insertion ins = At(k.block, 0, 0);
    ins.Nb_Columns = k.columns;
    ins.Nb_Rows = k.rows;
    ins.Column_Spacing = 10;
    ins.Row_Spacing = 10;
    EXPECT_EQ(Planned_Copies(ins), k.copies);
    EXPECT_EQ(d().Dim_Liste, 0);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
    EXPECT_EQ(d().Dim_Liste, k.copies);
  }
  Insertion huge = At("B", 0, 0);
  huge.Nb_Columns = huge.Nb_Rows = 1000000000;
  EXPECT_EQ(Planned_Copies(huge), 3000000000000000000);
  huge.BlockName = "C";
  EXPECT_EQ(Planned_Copies(huge), std::numeric_limits<std::int64_t>::max());
}

// Each copy holds what its block object gives it, and no more memory than a
// small multiple of its points: an ellipse is sampled once for a grid, and
// its copies keep lists no longer than their points.
TEST_F(DxfExpansion, ACopyHoldsNoMoreThanASmallMultipleOfItsPoints) {
  Block_Ellipse curve{
      .cx = 2, .cy = 2, .a = 40, .b = 20, .turn = 0.3, .start = 0, .sweep = 6.283185307179586};
  const Ref<Objet_Polygon> sampled = Sample_Block_Ellipse(curve, 1);
  ASSERT_TRUE(sampled);
  DXF_Block& e = AddBlock("E");
  e.LObjet.Append(sampled);
  e.Ellipses.insert(sampled.get(), {sampled, curve});
  Insertion ins = At("E", 0, 0);
  ins.Nb_Columns = ins.Nb_Rows = 20;
  ins.Column_Spacing = ins.Row_Spacing = 100;
  const std::size_t before = mallinfo2().uordblks;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
  const double held = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
  ASSERT_EQ(d().Dim_Liste, 400);
  const std::int64_t points = d().Liste_Objet[1]->LPointsX.Count();
  EXPECT_GT(points, 50);
  std::int64_t total = 0;
  for (std::int64_t i = 1; i <= d().Dim_Liste; ++i) {
    EXPECT_EQ(d().Liste_Objet[i]->LPointsX.Count(), points);
    total += Copy_Size(*d().Liste_Objet[i]);
  }
  EXPECT_EQ(total, g_state.Copy_Points);
  // A point is two doubles; an object, its index entry and its list place
  // a few hundred bytes.
  EXPECT_LE(held, 400.0 * (16.0 * static_cast<double>(points) + 1024));
}

TEST_F(DxfExpansion, TheCopyColourRule) {
  const struct {
    std::int64_t block, insert, expected;
  } cases[] = {{5, -3, 3}, {256, 5, 5}, {0, 4, 4}, {1, 5, 1}, {256, 0, 7}, {0, 0, 7}, {256, -2, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(Copy_Colour(c.block, c.insert), c.expected) << c.block << " " << c.insert;
  EXPECT_EQ(Copy_Width(0.5, 0), 0.5);
  EXPECT_EQ(Copy_Width(2, 0.35), 0.35);
}

}  // namespace
