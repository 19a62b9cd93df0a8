// Attribute changes on the selection: the setters each command builds on,
// applying one object's attributes to the others, and arrow heads.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TPointille.h"
#include "document/DocumentEdit.h"
#include "document/DrawingView.h"
#include "document/TextFontCommands.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "objects/StyledText.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// Runs f on every selected object, in selection order.
template <class F>
void ForSelected(WDessin& d, F f) {
  // Selection slots count from 1 and hold indexes into Liste_Objet; with nothing selected f never
  // runs. The bound and the slots are read again at each turn, so f must not change the selection.
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) f(*d.Liste_Objet[d.Liste_Selected[i]]);
}

// The end of an attribute change on the selection: the pointer, and the
// edit the change was made in records one step the picture follows.
void Finish(DocumentEdit& edit) {
  edit.doc().Update_Mouse_Cursor();
  edit.Selection_Touched();
}

// The edit of an attribute change; without record, its caller's edit
// records the step.
unsigned AttributeEdit(bool record) {
  // Without undo or repaint of their own, several setters can run inside one outer edit, as in
  // Apply_Attributes, and still end as a single step.
  return record ? DocumentEdit::Default : DocumentEdit::NoUndo | DocumentEdit::NoRepaint;
}

// A colour as the document stores it: the dark appearance exchanges black
// and white only on screen, never in a text's RTF or the editor.
QColor StoredColour(std::int64_t colour, const QString& colourText, std::int64_t opacity) {
  // The flag is global, so it is put back by a destructor: after returnColor has run with it off,
  // and also if that call throws.
  struct LightAppearance {
    bool dark = Module1::g_IsDarkMode;
    LightAppearance() { Module1::g_IsDarkMode = false; }
    ~LightAppearance() { Module1::g_IsDarkMode = dark; }
  } light;
  return Module1::returnColor(colour, colourText, opacity);
}

// Every run of the text takes the colour; its other styles stay.
void RecolourText(Objet_String& text, const QColor& colour) {
  StyledText st;
  // If the stored RTF does not load, the text starts again from UniformRTF, and the runs it had
  // are not kept.
  if (!st.SetRTFData(text.mRTFData)) st.SetRTFData(text.UniformRTF());
  st.SetTextColor(0, static_cast<long>(st.Text().size()), colour);
  text.mRTFData = st.RTFData();
  text.fl_doCalcul = true;
}

}  // namespace

// --- Setters on the selection ----------------------------------------------------

void WDessin::ColorLine_Change(std::int64_t colour, const QString& colourText, bool record) {
  Guarded("WDessin:ColorLine_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    if (NbSelected < 1) return;
    // While the text editor is open the colour goes to the editor alone: the return below leaves
    // every selected object as it was. That is also why the edit is told Changed here, not
    // Selection_Touched.
    if (view_->EditField1Visible()) {
      // The editor's selected characters; the text follows at the commit.
      TextFontCommands::RestyleEditor(*this, [&](StyledText& shown, long start, long length) {
        shown.SetTextColor(start, length, StoredColour(colour, colourText, 100));
      });
      view_->RefreshEditField1();
      if (record) {
        edit.Changed();
        Update_Mouse_Cursor();
      }
      return;
    }
    ForSelected(*this, [&](Objet_Dessin& o) {
      if (auto* text = dynamic_cast<Objet_String*>(&o)) {
        // Opaque in the RTF: the text's line opacity applies as it is drawn.
        RecolourText(*text, StoredColour(colour, colourText, 100));
        o.CLine = colour;
        o.hexColorLine = colourText;
      } else if (colour == -1) {
        // A CLine of -1 means that the colour is the one written in hexColorLine, so the two
        // fields are set together. In the other branch the text is cleared and the number counts.
        o.CLine = -1;
        o.hexColorLine = colourText;
      } else {
        o.hexColorLine.clear();
        const std::int64_t l = o.Num_Layer;
        // A layer with Fl_Color set imposes its own colour: asked for 5 on such a layer whose
        // Couleur is 3, the object stores 3. An object whose layer number is out of range keeps
        // the colour asked for.
        const bool layerColour =
            l >= 0 && l <= drawing.Tab_Layers.LastIndex() && drawing.Tab_Layers[l]->Fl_Color;
        o.CLine = layerColour ? drawing.Tab_Layers[l]->Couleur : colour;
      }
      o.Mark_StrokeBase();
    });
    if (record) Finish(edit);
  });
}

void WDessin::ColorFond_Change(std::int64_t colour, const QString& colourText, bool record) {
  Guarded("WDessin:ColorFond_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    if (NbSelected < 1) return;
    ForSelected(*this, [&](Objet_Dessin& o) {
      // Stored as given for every kind of object: unlike the line colour, the fill has no layer
      // override.
      o.CFond = colour;
      o.hexColorBack = colourText;
    });
    if (record) Finish(edit);
  });
}

void WDessin::EpaisseurTrait_Change(double width, bool record) {
  Guarded("WDessin:EpaisseurTrait_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    // Not above 0 (NaN included): no width to give.
    if (!(width > 0) || NbSelected < 1) return;
    ForSelected(*this, [&](Objet_Dessin& o) {
      // Texts are passed over because their Ep_Trait holds the font size, as Change_Font sets it;
      // a line width written there would resize them.
      if (!dynamic_cast<Objet_String*>(&o)) o.Ep_Trait = width;
    });
    if (record) Finish(edit);
  });
}

void WDessin::Pointille_Change(bool dashed, bool record) {
  Guarded("WDessin:Pointille_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    if (NbSelected < 1) return;
    // The dash lengths come from the palette's current pattern, copied once for the whole
    // selection. With no palette or no pattern the list stays empty and is passed on that way.
    std::vector<double> values;
    if (Module1::mAttribut_Palette && Module1::mAttribut_Palette->DottedLine)
      values = Module1::mAttribut_Palette->DottedLine->valeurs.vec();
    ForSelected(*this, [&](Objet_Dessin& o) { o.APointille(dashed, values); });
    if (record) Finish(edit);
  });
}

void WDessin::Rempli_Change(bool filled, bool record) {
  Guarded("WDessin:Rempli_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    if (NbSelected < 1) return;
    ForSelected(*this, [&](Objet_Dessin& o) {
      o.isRempli = filled;
      // Arcs alone have their bounds worked out again, and after the assignment, so that Min_Max
      // sees the new fill state.
      if (dynamic_cast<Objet_Arc*>(&o)) o.Min_Max();
    });
    if (record) Finish(edit);
  });
}

// Both opacity setters record their own step each time; having no record argument, they cannot
// join a caller's edit as the setters above do.
void WDessin::Transparency_Fond_Change(std::int64_t value) {
  Guarded("WDessin:Transparency_Fond_Change", [&] {
    DocumentEdit edit(*this);
    if (NbSelected < 1) return;
    ForSelected(*this, [&](Objet_Dessin& o) { o.TrFond = value; });
    Finish(edit);
  });
}

void WDessin::Transparency_Line_Change(std::int64_t value) {
  Guarded("WDessin:Transparency_Line_Change", [&] {
    DocumentEdit edit(*this);
    if (NbSelected < 1) return;
    ForSelected(*this, [&](Objet_Dessin& o) {
      o.TrLine = value;
      // The whole text takes the line colour at the new opacity, whatever
      // colours its runs had.
      if (auto* text = dynamic_cast<Objet_String*>(&o))
        RecolourText(*text, StoredColour(text->CLine, text->hexColorLine, value));
      o.Mark_StrokeBase();
    });
    Finish(edit);
  });
}

void WDessin::Pointille_Object(std::int64_t index, const std::vector<double>& values) {
  Guarded("WDessin:Pointille_Object", [&] {
    // Valid indexes run from 1 to Dim_Liste; slot 0 carries gesture flags, not a drawn object. No
    // edit is opened here, so undo and repaint are left to the caller.
    if (index < 1 || index > Dim_Liste) return;
    Liste_Objet[index]->APointille(true, values);
  });
}

std::int64_t WDessin::Object_ColorLine(std::int64_t index) {
  // An index out of range gives 0, which a caller cannot tell from a stored colour of 0. A result
  // of -1 sends the caller to hexColorLine.
  if (index < 1 || index > Dim_Liste) return 0;
  return Liste_Objet[index]->CLine;
}

void WDessin::Lock_Selection() {
  Guarded("WDessin:Lock_Selection", [&] {
    DocumentEdit edit(*this);
    ForSelected(*this, [](Objet_Dessin& o) { o.isLocked = true; });
    edit.Selection_Touched();
  });
}

void WDessin::UnLock_Selection() {
  Guarded("WDessin:UnLock_Selection", [&] {
    DocumentEdit edit(*this);
    ForSelected(*this, [](Objet_Dessin& o) { o.isLocked = false; });
    edit.Selection_Touched();
  });
}

void WDessin::Change_Font(std::int64_t index, const QString& font, std::int64_t size, bool bold,
                          bool italic, bool underline) {
  Guarded("WDessin:Change_Font", [&] {
    // The index has to name an existing Objet_String: nothing is checked here, and
    // Apply_Attributes tests the type before it calls. No edit is opened either, so the step
    // belongs to the caller.
    auto text = Liste_Objet[index].cast<Objet_String>();
    text->mFont = font;
    text->Font_As_Named.clear();
    text->Ep_Trait = static_cast<double>(size);
    text->Option1 = Objet_String::Option1OfStyle(bold, italic, underline);
    // Runs once font, size and style are all in place, and the bounds come after it, so both work
    // from the new values.
    text->CreateST();
    text->Min_Max();
    Update_Menus_Font();
  });
}

// --- Applying attributes -----------------------------------------------------------

void WDessin::Apply_Attributes() {
  if (NbSelected < 2) return;
  const bool done = Guarded("WDessin:Apply_Attributes", false, [&] {
    DocumentEdit edit(*this);
    // The last object selected is the model, and the others take its attributes. The setters below
    // run over the whole selection, model included.
    const Ref<Objet_Dessin> model = Liste_Objet[Liste_Selected[NbSelected]];
    if (model.as<Objet_Picture>()) {
      Services::instance().Beep();
      return true;
    }
    ColorLine_Change(model->CLine, model->CLine == -1 ? model->hexColorLine.str() : "&c000000",
                     false);
    if (auto text = model.as<Objet_String>()) {
      bool bold = false, italic = false, underline = false;
      // Unpacks the style number into the three flags that Change_Font packs again: 6 gives bold
      // and underline, 9 gives all three. Any number not listed, 8 among them, counts as plain.
      switch (text->Option1) {
        case 2: bold = true; break;
        case 3: italic = true; break;
        case 4: underline = true; break;
        case 5: bold = italic = true; break;
        case 6: bold = underline = true; break;
        case 7: italic = underline = true; break;
        case 9: bold = italic = underline = true; break;
        default: break;
      }
      const std::int64_t size = Numbers::ToInt64(text->Ep_Trait);
      // Stops one short of the model: with three objects selected, slots 1 and 2 are visited and
      // slot 3 is the model. Selected objects that are not texts are skipped.
      for (std::int64_t i = 1; i <= NbSelected - 1; ++i) {
        const std::int64_t index = Liste_Selected[i];
        if (auto other = Liste_Objet[index].as<Objet_String>()) {
          Change_Font(index, text->mFont, size, bold, italic, underline);
          other->Option2 = text->Option2;
        }
      }
    } else {
      EpaisseurTrait_Change(model->Ep_Trait, false);
      Pointille_Change(model->isPointille, false);
    }
    if (model.as<Objet_Line>() || model.as<Objet_Arc>()) {
      const Attribut_Palette* palette = Module1::mAttribut_Palette;
      // The arrow heads come from the attribute palette, not from the model; without a palette an
      // empty arrow is passed for both ends.
      ArrowLeft_Change(palette ? palette->ArrowBegin : Ref<TArrow>(), false);
      ArrowRight_Change(palette ? palette->ArrowEnd : Ref<TArrow>(), false);
    }
    // Arcs and texts get here too, so an arc as model passes on arrows and fill alike. A line or a
    // texture as model leaves the others' fill alone.
    if (!model.as<Objet_Line>() && !model.as<Objet_Texture>()) {
      Rempli_Change(model->isRempli, false);
      ColorFond_Change(model->CFond, model->CFond == -1 ? model->hexColorBack.str() : "&c000000",
                       false);
    }
    Update_Mouse_Cursor();
    // The one record of the whole command: every setter above was called with record false, so a
    // single undo takes all of it back.
    edit.Selection_Touched();
    return true;
  });
  if (!done) {
    // Some objects may have changed before the failure: the drawing counts
    // as modified so that closing still offers to save it.
    file.Fl_Fichiermodifie = true;
    view_->SetDocumentEdited(true);
  }
}

void WDessin::ArrowLeft_Change(const Ref<TArrow>& arrow, bool record) {
  Guarded("WDessin:ArrowLeft_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    if (NbSelected < 1) return;
    // The two flags pick the end to change: true, false for the left arrow, and the reverse in
    // ArrowRight_Change.
    ForSelected(*this, [&](Objet_Dessin& o) { o.AArrow(arrow, true, false); });
    if (record) Finish(edit);
  });
}

void WDessin::ArrowRight_Change(const Ref<TArrow>& arrow, bool record) {
  Guarded("WDessin:ArrowRight_Change", [&] {
    DocumentEdit edit(*this, AttributeEdit(record));
    if (NbSelected < 1) return;
    ForSelected(*this, [&](Objet_Dessin& o) { o.AArrow(arrow, false, true); });
    if (record) Finish(edit);
  });
}
