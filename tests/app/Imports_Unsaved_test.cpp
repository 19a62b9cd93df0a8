// What an import makes in a new untitled drawing is unsaved work like any
// other: File > PDF > Extract, a DXF or property-list file opened, DXF or
// drawing text pasted from the clipboard. Ctrl+W and Ctrl+Q
// ask about it, also once what was done to it is undone back to the import.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include "app/AppFixture.h"
#include "fileformat/DocumentFile.h"
#include "support/Building.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

namespace {

using ImportsUnsavedTest = DrawingAppFixture;

QByteArray LineDxf() {
  QByteArray text;
  auto pair = [&](int code, const QByteArray& value) {
    text += QByteArray::number(code) + "\n" + value + "\n";
  };
  pair(0, "SECTION");
  pair(2, "HEADER");
  pair(9, "$ACADVER");
  pair(1, "AC1015");
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  pair(0, "LINE");
  pair(8, "0");
  pair(10, "0");
  pair(20, "0");
  pair(11, "100");
  pair(21, "50");
  pair(0, "ENDSEC");
  pair(0, "EOF");
  return text;
}

}  // namespace

TEST_F(ImportsUnsavedTest, WhatAnImportMadeIsAskedAboutAtCloseAndQuit) {
  const QString root = TestSupport::UserFoldersRoot();
  PdfFixtures::Page page;
  page.content = "2 w 0 0 1 RG 0 0 m 100 50 l S 1 0 0 rg 10 10 100 50 re f";
  const QString pdf = QDir(root).filePath("plan.pdf");
  WriteTestFile(pdf, PdfFixtures::Make({page}));
  const QString dxf = QDir(root).filePath("site.dxf");
  WriteTestFile(dxf, LineDxf());
  QByteArray native;
  {
    TestSupport::Building(*doc)->Add_Line(0, 0, 100, 50, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(1);
    QBuffer out(&native);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DocumentFile::Write_Document(*doc, out, false));
    doc->file.Fl_Fichiermodifie = false;
  }
  // The DXF options window taken as it comes.
  auto acceptOptions = [](QDialog& box) {
    if (auto* field = box.findChild<QLineEdit*>("EditField1"))
      QTest::keyClick(field, Qt::Key_Return);
  };
  struct Case {
    const char* what;
    std::function<void()> import;
  };
  const std::vector<Case> cases = {
      {"File > PDF > Extract from a pdf...",
       [&] {
         services->files = {pdf};
         MenuBar::Dispatch("FileExtractDF");
       }},
      {"a DXF file opened",
       [&] {
         services->onModal = acceptOptions;
         services->files = {dxf};
         MenuBar::Dispatch("FileOpen");
         services->onModal = nullptr;
       }},
      {"a property list opened",
       [&] {
         services->files = {QString(TARNWICK_FIXTURES) + "/plist/t.plist"};
         MenuBar::Dispatch("FileOpen");
       }},
      {"DXF text pasted",
       [&] {
         QGuiApplication::clipboard()->setText(QString::fromUtf8(LineDxf()));
         services->onModal = acceptOptions;
         services->answers = {0};
         App().Event_Activated();
         services->onModal = nullptr;
       }},
      {"drawing text pasted",
       [&] {
         QGuiApplication::clipboard()->setText(QString::fromUtf8(native));
         services->answers = {0};
         App().Event_Activated();
       }},
  };
  // The quit below closes the drawing the fixture made, which asks nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1::FDessin = nullptr;
    c.import();
    WDessin* made = Module1::FDessin;
    ASSERT_NE(made, nullptr);
    ASSERT_GT(made->Dim_Liste, 0);
    EXPECT_TRUE(made->file.MyFile.isNil());
    EXPECT_TRUE(made->file.Fl_Fichiermodifie);
    auto* win = dynamic_cast<WDessinWindow*>(&made->view());
    ASSERT_NE(win, nullptr);
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win, TestSupport::kWaitLimitMs));

    // Ctrl+W asks; Cancel keeps the window.
    services->questions.clear();
    services->answers = {1};
    QTest::keyClick(win->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(services->questions.size(), 1);
    EXPECT_TRUE(win->isVisible());

    // A change undone back to the import: still what the import made,
    // unsaved.
    const long steps = made->drawing.Array_UndoData.LastIndex();
    made->Select_All();
    QTest::keyClick(win->windowHandle(), Qt::Key_Backspace);
    ASSERT_LT(made->Dim_Liste, 1);
    while (made->drawing.Array_UndoData.LastIndex() > steps)
      QTest::keyClick(win->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_GT(made->Dim_Liste, 0);
    EXPECT_TRUE(made->file.Fl_Fichiermodifie);

    // Ctrl+Q asks too; Cancel stops the quit.
    services->questions.clear();
    services->answers = {1};
    QTest::keyClick(win->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(services->questions.isEmpty());
    EXPECT_TRUE(win->isVisible());

    // Don't save closes it.
    QPointer<WDessinWindow> closing = win;
    services->answers = {2};
    QTest::keyClick(win->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
  }
  EXPECT_FALSE(Crashed());
}
