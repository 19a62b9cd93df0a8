// The library palette's lists over folders and libraries that grow: a
// symbol's name of megabytes shows cut and is kept whole, a click in a
// folder of many libraries tells the tree of the rows it changes only, and
// a symbol's deletion writes back the lines it did not touch as they were
// read, after a question whose default is to keep the symbol.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include "core/Module1.h"
#include "document/Layer.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "palettes/Pallet_LibraryWindow.h"
#include "platform/AsWritten.h"
#include "support/Building.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

// A library of one line per symbol, written by the program.
QByteArray LibraryListsFile(const QStringList& names) {
  Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
  while (d->drawing.Tab_Layers.Count() < names.size()) d->New_Layer(false, true);
  for (long k = 0; k < names.size(); ++k) {
    d->drawing.Tab_Layers[k]->NameLayer = names[k];
    d->drawing.Actif_Layer = k;
    TestSupport::Building(*d)->Add_Line(100, 50 + k, 280, 130, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  d->drawing.Actif_Layer = 0;
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  EXPECT_TRUE(DocumentFile::Write_Document(*d, out, false));
  return out.data();
}

void LibraryListsWrite(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

class LibraryListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("root");
    root = dir.filePath("root");
    state.initial_folder = root;
  }
  QTreeWidgetItem* Top() const { return window->tree()->topLevelItem(0); }
  void Open() {
    window.reset();
    window = std::make_unique<Pallet_LibraryWindow>(state);
    window->TreeReset(true);
  }
  QTreeWidgetItem* Row(const QString& name) const {
    for (int i = 0; i < Top()->childCount(); ++i)
      if (Top()->child(i)->text(0) == name) return Top()->child(i);
    return nullptr;
  }

  QTemporaryDir dir;
  QString root;
  ScopedServices ui;
  Pallet_Library state;
  std::unique_ptr<Pallet_LibraryWindow> window;
};

TEST_F(LibraryListsTest, ASymbolNamedWithMegabytesShowsCutAndStaysWhole) {
  const QString huge = QString(1 << 20, QChar('n')) + "end";
  LibraryListsWrite(QDir(root).filePath("Big.twkd"), LibraryListsFile({"Door", huge}));
  Open();
  window->tree()->setCurrentItem(Row("Big"));
  ASSERT_EQ(window->symbols()->count(), 2);
  QListWidgetItem* row = window->symbols()->item(1);
  EXPECT_EQ(row->text(), AsWritten::Name(huge));
  EXPECT_LE(row->text().size(), AsWritten::NameShown);
  EXPECT_EQ(state.ListBox2[1], huge);
  EXPECT_EQ(state.Library_WDessin->drawing.Tab_Layers[1]->NameLayer, huge);

  // An edit left as it showed keeps the whole name; a name typed is taken.
  window->symbols()->setCurrentRow(1);
  row->setText(AsWritten::Name(huge));
  EXPECT_EQ(state.Library_WDessin->drawing.Tab_Layers[1]->NameLayer, huge);
  row->setText("Window");
  EXPECT_EQ(state.Library_WDessin->drawing.Tab_Layers[1]->NameLayer, "Window");
  EXPECT_EQ(window->symbols()->item(1)->text(), "Window");
  EXPECT_EQ(state.ListBox2[1], "Window");
}

TEST_F(LibraryListsTest, AClickInAFolderOfManyLibrariesChangesTheRowsItMustOnly) {
  const QByteArray bytes = LibraryListsFile({"Door", "Stair"});
  int made = 0;
  const auto clicks = [&](int n) -> std::int64_t {
    for (; made < n; ++made)
      LibraryListsWrite(QDir(root).filePath(QString("L%1.twkd").arg(made, 5, 10, QChar('0'))),
                        bytes);
    Open();
    EXPECT_EQ(Top()->childCount(), n);
    std::int64_t told = 0;
    QObject::connect(window->tree()->model(), &QAbstractItemModel::dataChanged, [&] { ++told; });
    for (const int k : {0, n / 2, n - 1}) {
      QTreeWidgetItem* item = Top()->child(k);
      window->tree()->setCurrentItem(item);
      EXPECT_TRUE(item->flags() & Qt::ItemIsEditable) << k;
      EXPECT_EQ(state.mfolder, item->data(0, Pallet_LibraryWindow::PathRole).toString());
    }
    EXPECT_FALSE(Top()->child(0)->flags() & Qt::ItemIsEditable);
    return told;
  };
  const std::int64_t few = clicks(200);
  const std::int64_t many = clicks(800);
  // Each click takes the flag from one row and gives it to another.
  EXPECT_LE(few, 6);
  EXPECT_LE(many, 6);
}

TEST_F(LibraryListsTest, DeletingASymbolAsksWithCancelFirstAndKeepsUntouchedLinesAsRead) {
  // The settings as another writer left them: a zoom of 0, a height the
  // reader leaves to the objects, a dimension line without its pattern.
  QByteArray bytes = LibraryListsFile({"Door", "Stair", "Chair"});
  QList<QByteArray> lines = bytes.split('\n');
  qsizetype layers = -1;
  for (qsizetype i = 1; i < lines.size() && layers < 0; ++i)
    if (lines[i].startsWith("Door\t")) layers = i - 1;
  ASSERT_GT(layers, 0);
  const qsizetype settings = layers + 4;
  const qsizetype dimension = settings + 7;
  const qsizetype display = settings + 15;
  ASSERT_TRUE(lines[dimension].startsWith("15 ")) << lines[dimension].toStdString();
  lines[dimension] = "15";
  lines[display] = "400 300 0 0 0 1 0";
  lines[display + 1] = "0 0 0 0 0 1";
  bytes = lines.join('\n');
  const QString path = QDir(root).filePath("Lib.twkd");
  LibraryListsWrite(path, bytes);
  Open();
  window->tree()->setCurrentItem(Row("Lib"));
  ASSERT_EQ(state.ListBox2.size(), 3);
  ASSERT_FALSE(state.LibraryDamaged());
  state.ListBox2_SelectionChanged(1);

  // The question's default keeps the symbol.
  state.BevelButton3_Pressed();
  ASSERT_EQ(ui->questions.size(), 1);
  EXPECT_EQ(ui->questions.last(), "Deletes the symbol \"Stair\" and its objects.");
  EXPECT_EQ(state.ListBox2.size(), 3);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
  f.close();

  ui->answers = {0};
  state.BevelButton3_Pressed();
  EXPECT_EQ(state.ListBox2, (QStringList{"Door", "Chair"}));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> written = f.readAll().split('\n');
  qsizetype at = -1;
  for (qsizetype i = 1; i < written.size() && at < 0; ++i)
    if (written[i].startsWith("Door\t")) at = i - 1;
  ASSERT_GT(at, 0);
  EXPECT_TRUE(written[at + 2].startsWith("Chair\t"));
  // From the settings on, every line is the one read.
  EXPECT_EQ(written.mid(at + 3), lines.mid(settings));
}

}  // namespace
