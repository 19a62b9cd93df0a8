// Edit > Arrows..., Dashes..., Line thickness... and Text sizes...: the
// table editors opened from the menu bar and answered by the test's hand,
// the tables compared field by field, and the menus that list them rebuilt.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include "app/AppFixture.h"
#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "document/Text_Palette.h"
#include "document/WDessin.h"
#include "objects/ArrowDrawing.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "support/Building.h"
#include "support/DialogHand.h"
#include "support/TestSupport.h"

using DialogHand::Control;
using DialogHand::Text;
using DialogHand::Type;

namespace {

// Each test puts the user's part into services->onModal, and Choose then opens the editor, whose
// dialog that lambda works by control name. The lambda has to be set before Choose. What came of
// it is read once Choose returns, from the Module1 tables, from the messages and beeps of
// services, and from the menus and palettes that list the tables.
class LineEditorsAppTest : public DrawingAppFixture {
 protected:
  // A press on a dialog's drawn area, where a user clicks it.
  static void Click(const QDialog& box, const char* name, QPoint at) {
    QTest::mouseClick(Control(box, name), Qt::LeftButton, {}, at);
  }
  // Reads the captions from the menu bar afresh at each call, so a list taken after an editor has
  // ended shows the rebuilt menu.
  QStringList TextSizeMenu() const {
    QStringList rows;
    for (QAction* a : MenuBar::Item("TextSize")->menu()->actions()) rows << a->text();
    return rows;
  }
};

TEST_F(LineEditorsAppTest, ArrowsPicksACellAndApplyStoresItWhileTheDialogStays) {
  // The entry as text lets one comparison after the dialog cover all that Fichier_Texte writes.
  const QString entry0 = Module1::Tab_Fleche[0]->Fichier_Texte();
  bool ended = false;
  services->onModal = [&](QDialog& box) {
    QObject::connect(&box, &QDialog::finished, &box, [&] { ended = true; });
    EXPECT_TRUE(Control(box, "Canvas1")->isVisibleTo(&box));
    EXPECT_EQ(Text(box, "dim1EditField"), Numbers::Str(Module1::Tab_Fleche[0]->Longueur1));
    // The 55 is a marker that is never applied: a pick that loads an entry overwrites it, a click
    // that picks nothing leaves it.
    Type(box, "dim1EditField", "55");
    // The edge of the second cell lies between x 24 and x 25: the first click leaves the marker
    // standing, the next one loads entry 1 in its place.
    Click(box, "Canvas1", {24, 10});
    EXPECT_EQ(Text(box, "dim1EditField"), "55");
    Click(box, "Canvas1", {25, 10});
    EXPECT_EQ(Text(box, "dim1EditField"), Numbers::Str(Module1::Tab_Fleche[1]->Longueur1));
    DialogHand::Press(box, "RB_arrow");
    EXPECT_EQ(Control<QLabel>(box, "dim1Label")->text(), "Dim1 =");
    Type(box, "dim1EditField", "12");
    Type(box, "dim2EditField", "6");
    Type(box, "angleEditField", "30");
    // The count is a whole number and its fraction is cut, not rounded: 2.9 is stored as 2.
    Type(box, "nombreEditField", "2.9");
    DialogHand::Press(box, "PushButton1");
    EXPECT_FALSE(ended);
    DialogHand::Press(box, "PushButton3");
    EXPECT_TRUE(ended);
  };
  Choose("EditArrow");
  const TArrow& head = *Module1::Tab_Fleche[1];
  EXPECT_EQ(head.Type, 2);
  EXPECT_EQ(head.Longueur1, 12);
  EXPECT_EQ(head.Longueur2, 6);
  EXPECT_EQ(head.Angle, 30);
  EXPECT_EQ(head.Nombre, 2);
  EXPECT_EQ(Module1::Tab_Fleche[0]->Fichier_Texte(), entry0);

  // The palette's end-arrow menu shows the new head.
  Module1::mAttribut_Palette->fl_ObjectWithArrow = true;
  QImage listed;
  // Stands in for the user at the popup: it keeps the icon of the item whose data is 1, the index
  // of the edited head, and returns null so that nothing is chosen.
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint&) -> QAction* {
    for (QAction* a : menu.actions())
      if (a->data().toLongLong() == 1) listed = a->icon().pixmap(QSize(60, 20)).toImage();
    return nullptr;
  };
  Module1::mAttribut_Palette->CDottedLine_MouseDown(130, 142);
  // The chooser is static and holds a reference to the local image, so it must not outlive this
  // test.
  PopupMenu::Chooser = nullptr;
  // The expected icon goes through the same QIcon and 60 by 20 pixmap as the menu's, so that the
  // two images can be compared pixel for pixel.
  TArrow copy;
  copy.Affecte_avec(&head);
  const QImage want = QIcon(QPixmap::fromImage(ArrowDrawing::DoIcon1(copy, false, true)))
                          .pixmap(QSize(60, 20))
                          .toImage();
  // The image stays null when no item carries the data 1, which tells a missing row from a wrongly
  // drawn one.
  EXPECT_FALSE(listed.isNull());
  EXPECT_TRUE(listed == want);

  // In grades 45 degrees show as 50 with one decimal.
  doc->file.w_Data_Prefs->unite_Angle = 3;
  // The fourth value is the angle in degrees; shown in grades it is 45 * 400 / 360 = 50.
  Module1::Tab_Fleche[0]->Affecte(2, 10, 5, 45, false, 1, 0);
  services->onModal = [&](QDialog& box) {
    EXPECT_EQ(Text(box, "angleEditField"), "50.0");
    DialogHand::Press(box, "PushButton3");
  };
  Choose("EditArrow");
  // The table keeps degrees whatever unit is shown, and closing without Apply does not write the
  // 50 back.
  EXPECT_EQ(Module1::Tab_Fleche[0]->Angle, 45);
  EXPECT_FALSE(Crashed());
}

// A number that could be read two ways is refused at Apply with its
// message: nothing stored, the dialog stays; one decimal sign, either, is
// taken.
TEST_F(LineEditorsAppTest, AnArrowNumberReadTwoWaysIsRefusedAtApply) {
  // In this locale the comma separates digit groups, so "1,500" could mean 1500 or 1.5.
  TestSupport::ScopedLocale english("en_US");
  const QString entry0 = Module1::Tab_Fleche[0]->Fichier_Texte();
  services->onModal = [&](QDialog& box) {
    bool ended = false;
    QObject::connect(&box, &QDialog::finished, &box, [&] { ended = true; });
    for (const char* typed : {"1,500", "2,5,7"}) {
      Type(box, "dim1EditField", typed);
      DialogHand::Press(box, "PushButton1");
      EXPECT_FALSE(ended) << typed;
      EXPECT_EQ(Module1::Tab_Fleche[0]->Fichier_Texte(), entry0) << typed;
    }
    Type(box, "dim1EditField", "1,5");
    DialogHand::Press(box, "PushButton1");
    DialogHand::Press(box, "PushButton3");
  };
  services->messages.clear();
  Choose("EditArrow");
  // Comparing the whole list also shows that "1,5" raised no message.
  EXPECT_EQ(services->messages,
            (QStringList{"\"1,500\" was not taken: a number has one decimal sign, a point or a "
                         "comma, and no digit groups.",
                         "\"2,5,7\" was not taken: a number has one decimal sign, a point or a "
                         "comma, and no digit groups."}));
  EXPECT_EQ(Module1::Tab_Fleche[0]->Longueur1, 1.5);
  EXPECT_FALSE(Crashed());
}

TEST_F(LineEditorsAppTest, DashesAppliesChecksAndCommitsOnClose) {
  services->onModal = [&](QDialog& box) {
    bool ended = false;
    QObject::connect(&box, &QDialog::finished, &box, [&] { ended = true; });
    // Pairs of LField and EField, row by row: 10/5, 0/7, blank/blank, 3/3. Apply drops the row
    // with a zero and the blank one, so 3/3 moves up to row 1 and row 2 shows empty.
    const char* rows[] = {"10", "5", "0", "7", "", "", "3", "3"};
    for (int i = 0; i < 4; ++i) {
      Type(box, "LField", rows[2 * i], i);
      Type(box, "EField", rows[2 * i + 1], i);
    }
    Type(box, "TextField1", "a b");
    // The blank is gone from the name as soon as it is typed, before Apply.
    EXPECT_EQ(Text(box, "TextField1"), "ab");
    DialogHand::Press(box, "PushButton1");
    EXPECT_EQ(Text(box, "LField", 1), "3");
    EXPECT_EQ(Text(box, "LField", 2), "");
    // All empty: refused, the pattern stays and is shown again.
    for (int i = 0; i < 4; ++i) {
      Type(box, "LField", "", i);
      Type(box, "EField", "", i);
    }
    DialogHand::Press(box, "PushButton1");
    // The count covers the dialog so far, so the first Apply dropped its incomplete rows without a
    // beep.
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(Text(box, "LField", 0), "10");
    EXPECT_FALSE(ended);
    // Applied again, then Close commits what is shown.
    Type(box, "LField", "10", 0);
    Type(box, "EField", "5", 0);
    Type(box, "LField", "3", 1);
    Type(box, "EField", "3", 1);
    Type(box, "TextField1", "a b");
    DialogHand::Press(box, "PushButton1");
    DialogHand::Press(box, "PushButton3");
  };
  Choose("EditDottedlines");
  EXPECT_EQ(services->messages.count("Some value must be greater than zero!"), 1);
  EXPECT_EQ(Module1::Tab_Pointille[0]->valeurs.vec(), (std::vector<double>{10, 5, 3, 3}));
  EXPECT_EQ(Module1::Tab_Pointille[0]->Name, "ab");
  EXPECT_FALSE(Crashed());
}

// A length read two ways is refused at Apply and at a pick of another
// row: what was typed stays, selected, with the keys in its field.
TEST_F(LineEditorsAppTest, ADashLengthRefusedKeepsWhatWasTypedWithTheKeys) {
  TestSupport::ScopedLocale english("en_US");
  const std::vector<double> before = Module1::Tab_Pointille[0]->valeurs.vec();
  services->onModal = [&](QDialog& box) {
    // Keyboard focus needs a shown, active window, and the checks below depend on where it lands.
    box.show();
    QApplication::setActiveWindow(&box);
    Type(box, "LField", "4", 0);
    Type(box, "EField", "1,500", 1);
    const auto field = [&](const char* name, int i) {
      return Control<QLineEdit>(box, name, i);
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt == 0 ? "Apply" : "another row");
      // The focus starts in another field each time, so finding it in the refused one proves that
      // the refusal moved it.
      field("LField", 0)->setFocus();
      // The click is at y = 3 * 15 + 5 = 50, in the row of index 3, away from the pattern being
      // edited.
      if (attempt == 0)
        DialogHand::Press(box, "PushButton1");
      else
        Click(box, "Canvas1", {40, 3 * 15 + 5});
      QLineEdit* refused = field("EField", 1);
      EXPECT_EQ(refused->text(), "1,500");
      EXPECT_EQ(refused->selectedText(), "1,500");
      EXPECT_EQ(box.focusWidget(), refused);
      // The valid 4 stays too: a refusal does not reload the other fields from the table.
      EXPECT_EQ(Text(box, "LField", 0), "4");
    }
    DialogHand::Press(box, "PushButton2");
  };
  services->messages.clear();
  Choose("EditDottedlines");
  // One message for each attempt; the Cancel that follows adds none, though the refused text is
  // still in its field.
  EXPECT_EQ(services->messages.count(
                "\"1,500\" was not taken: a number has one decimal sign, a point or a comma, and "
                "no digit groups."),
            2);
  EXPECT_EQ(Module1::Tab_Pointille[0]->valeurs.vec(), before);
  EXPECT_FALSE(Crashed());
}

// Cancel, as Escape, ends the dialog with every pattern as it found them,
// also one stored when another row was picked.
TEST_F(LineEditorsAppTest, DashesCancelPutsEveryPatternBack) {
  std::vector<QString> before;
  for (long i = 0; i <= 9; ++i) before.push_back(Module1::Tab_Pointille[i]->Fichier_Texte());
  services->onModal = [&](QDialog& box) {
    Type(box, "LField", "40", 0);
    Type(box, "EField", "20", 0);
    DialogHand::Press(box, "PushButton1");
    Click(box, "Canvas1", {60, 20});  // the second row: the first stored
    // The table itself already holds the new lengths here, so Cancel has to put the old ones back
    // and not merely drop what is in the fields.
    EXPECT_EQ(Module1::Tab_Pointille[0]->valeurs[0], 40);
    EXPECT_EQ(Module1::Tab_Pointille[0]->valeurs[1], 20);
    // This goes to the second pattern and is never applied; the comparison of all ten patterns
    // covers it as well.
    Type(box, "LField", "8", 0);
    DialogHand::Press(box, "PushButton2");
  };
  Choose("EditDottedlines");
  std::vector<QString> after;
  for (long i = 0; i <= 9; ++i) after.push_back(Module1::Tab_Pointille[i]->Fichier_Texte());
  EXPECT_EQ(after, before);
  EXPECT_FALSE(Crashed());
}

TEST_F(LineEditorsAppTest, LineThicknessStoresTheRowsAndTheWidthMenuListsThem) {
  // The default of 0.75 set below is the entry of index 2, which is why the radio button of index
  // 2 is expected to be checked.
  Module1::Tab_LSize.vec() = {0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 9.5};
  Module1::g_Data_Prefs->s_DLSize = 0.75;
  TestSupport::Building(*doc)->Add_Line(10, 10, 80, 40, ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  doc->Select_All();
  bool cancelLeft = false;
  services->onModal = [&](QDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Line thickness...");
    EXPECT_TRUE(Control<QAbstractButton>(box, "RB_defaultSize", 2)->isChecked());
    // Controls are indexed from 0 but the row labels count from 1.
    EXPECT_EQ(Control<QLabel>(box, "Label_number", 8)->text(), "9");
    // The positions are read while the dialog is open, since the box is at hand only inside the
    // lambda.
    cancelLeft = Control(box, "PushButton2")->x() < Control(box, "PushButton1")->x();
    // Text that is no number costs one beep and leaves its entry at 1, while the valid 0.3 in row
    // 0 is still stored by the same press.
    Type(box, "EditField1", "abc", 3);
    Type(box, "EditField1", "0.3", 0);
    DialogHand::Press(box, "PushButton1");
  };
  Choose("EditLinesthickness");
  EXPECT_TRUE(cancelLeft);
  // All objects were selected before Choose; the editor leaves none selected.
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(services->beeps, 1);
  EXPECT_EQ(Module1::Tab_LSize.vec(),
            (std::vector<double>{0.3, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 9.5}));
  EXPECT_EQ(Module1::g_Data_Prefs->s_DLSize, 0.75);
  const Attribut_Palette& palette = *Module1::mAttribut_Palette;
  EXPECT_EQ(Numbers::FromTyped(palette.PopupMenu1.Rows[0]), "0.3");
  EXPECT_EQ(palette.LSize, 0.75);
  EXPECT_FALSE(Crashed());
}

TEST_F(LineEditorsAppTest, TextSizesRoundAndCancelStillRebuildsTheSizeMenu) {
  services->onModal = [&](QDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Text sizes...");
    // Text sizes are whole numbers and are rounded: 10.6 becomes 11.
    Type(box, "EditField1", "10.6", 0);
    DialogHand::Press(box, "PushButton1");
  };
  Choose("EditTextSizes");
  EXPECT_EQ(Module1::Tab_TSize[0], 11);
  EXPECT_EQ(TextSizeMenu().value(0), "11");
  ASSERT_NE(Module1::mText_Palette, nullptr);
  // The text palette keeps its own list of the sizes, which has to follow the table just as the
  // menu bar's does.
  EXPECT_EQ(Module1::mText_Palette->PopupMenu2.Rows.at(0), "11");

  // Cancel stores nothing; the menu is rebuilt from the table all the same.
  Module1::Tab_TSize[1] = 77;
  services->onModal = [&](QDialog& box) {
    Type(box, "EditField1", "13", 0);
    DialogHand::Press(box, "PushButton2");
  };
  Choose("EditTextSizes");
  // The 13 typed before Cancel was not stored, so the 11 of the first dialog remains.
  EXPECT_EQ(Module1::Tab_TSize[0], 11);
  EXPECT_EQ(TextSizeMenu().value(1), "77");
  EXPECT_EQ(Module1::mText_Palette->PopupMenu2.Rows.at(1), "77");
  EXPECT_FALSE(Crashed());
}

}  // namespace
