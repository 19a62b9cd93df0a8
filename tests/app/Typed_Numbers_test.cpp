// Numbers typed into the fields that took them with the point alone or
// refused them without the rule: each takes what the rule reads, or refuses
// it with the rule's words and changes nothing; and a refused number's
// message, closing, leaves what was typed beside it in the dialog.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <optional>
#include <string>

#include "app/AppFixture.h"
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "dxf/DialogDXF.h"
#include "objects/Objet_Texture.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/DialogLayersWindow.h"
#include "platform/Numbers.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/Hatches.h"

namespace {

QString RuleWords(const QString& typed) {
  return QString(
             "\"%1\" was not taken: a number has one decimal sign, a point or a comma, and no "
             "digit groups.")
      .arg(typed);
}

class TypedNumbersTest : public DrawingAppFixture {
 protected:
  std::int64_t Rect() {
    TestSupport::Building(*doc)->Add_Rect(100, 100, 300, 220,
                                          ObjectStyle{.width = 1, .lineColour = 7});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
    return doc->Dim_Liste;
  }
  long Steps() const { return doc->drawing.Array_UndoData.Count(); }

  // Action > Textures... with one field typed and OK; a window kept open
  // is cancelled. The scale the texture was laid at (found by laying the
  // same texture again at a scale), or nothing when nothing was made.
  std::optional<double> TextureTyped(const char* field, const QString& typed) {
    const std::int64_t r = Rect();
    doc->Deselect_All(false);
    doc->Selectionne_Objet(r, false);
    const std::int64_t objects = doc->Dim_Liste;
    services->onModal = [&](QDialog& box) {
      box.show();
      auto* f = box.findChild<QLineEdit*>(field);
      f->selectAll();
      QTest::keyClicks(f, typed);
      box.findChild<QPushButton*>("PushButton1")->click();
      if (box.isVisible()) box.findChild<QPushButton*>("PushButton2")->click();
    };
    Choose("ActionTextures");
    services->onModal = nullptr;
    if (doc->Dim_Liste == objects) return std::nullopt;
    const auto made = doc->Liste_Objet[doc->Dim_Liste].as<Objet_Texture>();
    if (!made) return std::nullopt;
    const std::vector<double> xs = made->Tabx.vec();
    // The same rectangle laid at 1, 2, 2.25 and 2.5: the one that gives the
    // same strokes.
    for (const double scale : {1.0, 2.0, 2.25, 2.5}) {
      doc->Deselect_All(false);
      doc->Selectionne_Objet(r, false);
      Hatches::Texture_Selection(*doc, Module1::Tab_Textures[0], scale);
      const auto again = doc->Liste_Objet[doc->Dim_Liste].as<Objet_Texture>();
      if (again && again->Tabx.vec() == xs) return scale;
    }
    return -1;
  }
};

}  // namespace

// A table of locale, field and text: the value taken, or the rule's words
// and nothing changed.
TEST_F(TypedNumbersTest, EachFieldTakesWhatTheRuleReadsOrRefusesWithItsWords) {
  Attribut_PaletteWindow* attributes = Attribut_PaletteWindow::Existing();
  ASSERT_NE(attributes, nullptr);
  attributes->ShowWindow();
  attributes->palette()->Expand();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(attributes, TestSupport::kWaitLimitMs));
  const auto confirm = [&](const char* name, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(attributes->Control(name));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  };

  using Field = std::function<std::optional<double>(const QString&)>;
  const Field textureScale = [&](const QString& t) { return TextureTyped("TextField1", t); };
  const Field textureLines = [&](const QString& t) -> std::optional<double> {
    Module1::Epaisseur_Hachure = 1;
    if (!TextureTyped("EditField4", t)) return std::nullopt;
    return Module1::Epaisseur_Hachure;
  };
  const Field opacity = [&](const QString& t) -> std::optional<double> {
    const std::int64_t r = Rect();
    doc->Deselect_All(false);
    doc->Selectionne_Objet(r, false);
    const std::int64_t before = doc->Liste_Objet[r]->TrLine;
    confirm("Tr_L_TextField", t);
    const std::int64_t after = doc->Liste_Objet[r]->TrLine;
    if (after == before) return std::nullopt;
    return static_cast<double>(after);
  };
  const Field patternScale = [&](const QString& t) -> std::optional<double> {
    const std::int64_t r = Rect();
    doc->Liste_Objet[r]->Affecte_Hatch(Module1::Tab_Hachure[2], 0.5);
    doc->Deselect_All(false);
    doc->Selectionne_Objet(r, false);
    const double before = doc->Liste_Objet[r]->textureScale();
    confirm("scale_TextField", t);
    // Refused, the narrow field shows the number from its start, selected.
    QApplication::processEvents();
    auto* e = qobject_cast<QLineEdit*>(attributes->Control("scale_TextField"));
    if (!Numbers::FromTyped(t)) {
      EXPECT_EQ(e->selectedText(), t);
      EXPECT_EQ(e->cursorPosition(), 0);
    }
    const double after = doc->Liste_Objet[r]->textureScale();
    if (after == before) return std::nullopt;
    return after;
  };
  const Field dxfScale = [&](const QString& t) -> std::optional<double> {
    DialogDXF options;
    options.EditField1 = t;
    if (!options.PushButton1_Pressed()) return std::nullopt;
    return DialogDXF::Scale_Of(t);
  };

  const struct {
    const char* locale;
    const char* field;
    const Field* read;
    const char* typed;
    std::optional<double> taken;
  } cases[] = {
      {"en_US", "Textures: Scale", &textureScale, "2,5", 2.5},
      {"en_US", "Textures: Scale", &textureScale, "2.25", 2.25},
      {"de_DE", "Textures: Scale", &textureScale, "2.250", std::nullopt},
      {"de_DE", "Textures: Scale", &textureScale, "2,25", 2.25},
      {"fr_FR", "Textures: Scale", &textureScale, "2,5", 2.5},
      {"en_US", "Textures: Lines", &textureLines, "1,500", std::nullopt},
      {"tr_TR", "Textures: Lines", &textureLines, "1.500", std::nullopt},
      {"de_DE", "Textures: Lines", &textureLines, "1,5", 1.5},
      {"en_US", "Attributes: opacity", &opacity, "1,500", std::nullopt},
      {"de_DE", "Attributes: opacity", &opacity, "40,5", 40},
      {"de_DE", "Attributes: pattern scale", &patternScale, "2.250", std::nullopt},
      {"en_US", "Attributes: pattern scale", &patternScale, "2,25", 2.25},
      {"en_US", "Attributes: pattern scale", &patternScale, "1,500", std::nullopt},
      {"en_US", "DXF options: scale", &dxfScale, "1,500", std::nullopt},
      {"de_DE", "DXF options: scale", &dxfScale, "1.500", std::nullopt},
      {"de_DE", "DXF options: scale", &dxfScale, "1,5", 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.field + " \"" + c.typed + "\"");
    TestSupport::ScopedLocale locale(c.locale);
    services->messages.clear();
    const std::int64_t objects = doc->Dim_Liste;
    const long steps = Steps();
    const std::optional<double> taken = (*c.read)(c.typed);
    if (c.taken) {
      ASSERT_TRUE(taken.has_value());
      EXPECT_DOUBLE_EQ(*taken, *c.taken);
      EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("\n").toStdString();
    } else {
      EXPECT_FALSE(taken.has_value());
      EXPECT_EQ(services->messages, QStringList{RuleWords(c.typed)});
      // The rectangle the case made and nothing else; no step but its own.
      EXPECT_LE(doc->Dim_Liste, objects + 1);
      EXPECT_LE(Steps(), steps + 1);
    }
  }
  EXPECT_FALSE(Crashed());
}

// The layers window's scale cell: a number read two ways is refused by the
// rule, told once, the cell showing the layer's scale and its editor what
// was typed; one the rule reads is the layer's new scale.
TEST_F(TypedNumbersTest, TheLayersScaleCellTellsTheRuleOnce) {
  QAction* item = ItemOf(window, "WindowsLayers");
  if (item->isChecked()) item->trigger();
  item->trigger();
  DialogLayersWindow* layers = DialogLayersWindow::Existing();
  ASSERT_NE(layers, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, TestSupport::kWaitLimitMs));
  doc->drawing.Tab_Layers[0]->Scale = 50;
  Module1::mDialogLayers->Affiche_Layers();
  QApplication::processEvents();
  QWindow* w = layers->windowHandle();
  const auto type = [&](const QString& text) {
    LayersTable* list = layers->List();
    const QRect r = list->visualRect(list->model()->index(0, 2));
    QTest::mouseClick(w, Qt::LeftButton, {}, list->viewport()->mapTo(layers, r.center()));
    QApplication::processEvents();
    QTest::keyClick(w, Qt::Key_F2);
    QApplication::processEvents();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    for (QChar ch : text) QTest::keyClick(w, ch.toLatin1());
    QTest::keyClick(w, Qt::Key_Return);
    QApplication::processEvents();
  };
  const struct {
    const char* locale;
    const char* typed;
    double scale;
    QString message;
  } cases[] = {{"en_US", "1,500", 50, RuleWords("1,500")},
               {"de_DE", "1.500", 50, RuleWords("1.500")},
               {"de_DE", "-5", 50, "Enter a value > 0!"},
               {"de_DE", "12,5", 12.5, QString()},
               {"en_US", "200", 200, QString()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    TestSupport::ScopedLocale locale(c.locale);
    const double before = doc->drawing.Tab_Layers[0]->Scale;
    services->messages.clear();
    // While the message is up the pointer leaves the window and the list
    // loses the focus, as they do on a desktop: each writes the window back.
    services->duringMessage = [&] {
      Module1::mDialogLayers->ListBox1_FocusLost();
      Module1::mDialogLayers->Event_MouseExit(true);
    };
    type(c.typed);
    Module1::mDialogLayers->ListBox1_FocusLost();
    services->duringMessage = nullptr;
    EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, c.scale);
    EXPECT_EQ(services->messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(layers->List()->Text(0, 2),
              Numbers::ShowLocal(c.message.isEmpty() ? c.scale : before));
    // A refused scale is back in the cell's editor as typed, selected, with
    // the keys, to mend; Escape leaves it.
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (c.message.isEmpty() || c.message == "Enter a value > 0!") {
      if (editor) QTest::keyClick(editor, Qt::Key_Escape);
      continue;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(layers->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), QString(c.typed));
    EXPECT_EQ(editor->selectedText(), QString(c.typed));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(doc->drawing.Tab_Layers[0]->Scale, c.scale);
    // The next case's click picks the cell afresh.
    layers->List()->setCurrentIndex(QModelIndex());
  }
  layers->hide();
  EXPECT_FALSE(Crashed());
}

// A number refused keeps the dialog open at its field; while its message is
// up the dialog loses the activation to it, and gets it back when it
// closes, as on a desktop. That return is no new showing: what was typed
// beside the refused number stays, and the caret stays at the refused one.
TEST_F(TypedNumbersTest, TheReturnFromTheRulesMessageKeepsWhatWasTyped) {
  const std::int64_t r = Rect();
  doc->Selectionne_Objet(r, false);
  const struct {
    const char* item;
    const char* good;
    const char* goodText;
    const char* refused;
  } cases[] = {{"ActionParallels", "EditField4", "0,3", "EditField2"},
               {"ActionMoveandDuplicate", "EditField3", "0,3", "EditField2"},
               {"EditLinesthickness", "EditField1", "2,5", "EditField1"}};
  TestSupport::ScopedLocale locale("de_DE");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    services->messages.clear();
    QWidget other;
    services->onModal = [&](QDialog& box) {
      box.show();
      QApplication::setActiveWindow(&box);
      QApplication::processEvents();
      auto fields = box.findChildren<QLineEdit*>(c.refused);
      ASSERT_FALSE(fields.isEmpty());
      // Line thickness: the first row good, the second refused.
      QLineEdit* refused = fields.size() > 1 ? fields[1] : fields[0];
      QLineEdit* good = box.findChildren<QLineEdit*>(c.good)[0];
      good->setFocus();
      good->selectAll();
      QTest::keyClicks(good, c.goodText);
      refused->setFocus();
      refused->selectAll();
      QTest::keyClicks(refused, "2.250");
      services->duringMessage = [&] {
        other.show();
        QApplication::setActiveWindow(&other);
      };
      box.findChild<QPushButton*>("PushButton1")->click();
      services->duringMessage = nullptr;
      other.hide();
      QApplication::setActiveWindow(&box);
      QApplication::processEvents();
      EXPECT_TRUE(box.isVisible());
      EXPECT_EQ(good->text(), c.goodText);
      EXPECT_EQ(refused->text(), "2.250");
      EXPECT_EQ(box.focusWidget(), refused);
      box.findChild<QPushButton*>("PushButton2")->click();
    };
    Choose(c.item);
    services->onModal = nullptr;
    EXPECT_EQ(services->messages, QStringList{RuleWords("2.250")});
  }
  EXPECT_FALSE(Crashed());
}
