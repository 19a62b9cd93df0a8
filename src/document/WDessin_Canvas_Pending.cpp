// Operations the canvas handlers reach that do not act yet (cutting,
// parallels, rotation, dimensions, paste special, text editing), and the
// key handler's arrow nudge, Escape and tool letters. An operation
// that cannot act ends the press itself, so no release is awaited.
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

namespace {

// Ends the press at once: nothing follows it.
bool EndPress(WDessin& d) {
  d.MMouseDown = 0;
  Module1::fl_MouseDown = false;
  return false;
}

}  // namespace

bool WDessin::DoToolDecoupe() { return EndPress(*this); }
bool WDessin::DoToolScissors() { return EndPress(*this); }
bool WDessin::DoToolParallel() { return false; }

bool WDessin::DoToolRotation(double, double) {
  Fl_ToolRotation = 0;
  Fl_Create = false;
  return EndPress(*this);
}

bool WDessin::InitToolCot_R_D() { return EndPress(*this); }
void WDessin::Fini_CoteSimple() { Fl_CoteS = false; }

void WDessin::Fini_Cote_Angulaire() {
  Fl_Cote_Angulaire = false;
  Fl_Create = false;
  Module1::fl_MouseDown = false;
}

void WDessin::Continue_CoteLineaire() {}
void WDessin::Ferme_EditField_NoStyled() {}
void WDessin::DoDuplicCircular(double, double) {}
bool WDessin::ClicWithText() { return EndPress(*this); }

void WDessin::KeyPressed(const QString& key) {
  Guarded("WDessin:KeyPressed", [&] {
    // The arrow nudge and Escape of the key handler; the window's other keys
    // come with it. Keys the window does not use choose tools by their letters.
    if (key.size() == 1 && key.at(0).unicode() == 27) {
      // Escape leaves the press, then goes back to the arrow, or with the
      // arrow already chosen deselects everything.
      MMouseDown = 0;
      Fl_Create = false;
      Module1::fl_MouseDown = false;
      Drop_Lasso_Outline();
      Fl_LiveSelection = false;
      Liste_Objet[0]->isModif = false;
      Fl_ObjetModif = false;
      Objet_Drag = 0;
      Fl_KeyOptionDown = false;
      if (ToolSupport::Tool() != 0)
        ToolSupport::Palette().DoSelectTools(0);
      else
        Deselect_All(true);
      WP_Coef_Zoom = -1;
      UpdateWPictAndRedraw();
      Update_Mouse_Cursor();
      return;
    }
    if (key.size() == 1 && (key.at(0).unicode() == 8 || key.at(0).unicode() == 127) &&
        !view_->EditField1Visible() && No_action_en_cours()) {
      // Backspace and Delete delete the selection, unless a text is typed
      // or a shape is being built.
      if (NbSelected > 0) Liste_Clear(true);
      return;
    }
    if (key == QLatin1String("=")) {
      // Command and "=" zoom in, as the Window menu's item does.
      const Keys::Modifiers m = Services::instance().CurrentModifiers();
      if (m.command && !m.control) {
        DoZoomIn(2, true);
        return;
      }
    }
    const bool arrow = key.size() == 1 && key.at(0).unicode() >= 28 && key.at(0).unicode() <= 31;
    if (!arrow) {
      if (!view_->EditField1Visible() && Module1::mTools_Palette)
        Module1::mTools_Palette->KeyPressed(key);
      return;
    }
    const Keys::Modifiers m = Services::instance().CurrentModifiers();
    if (m.control || m.command || m.shift || key.size() != 1) return;
    if (view_->EditField1Visible() || Fl_Arc || Fl_Polygone || MMouseDown != 0 || NbSelected <= 0)
      return;
    double dx = 0;
    double dy = 0;
    switch (key.at(0).unicode()) {
      case 28:
        dx = -dMoveArrow;
        code_KeyDown = 123;
        break;
      case 29:
        dx = dMoveArrow;
        code_KeyDown = 124;
        break;
      case 30:
        dy = -dMoveArrow;
        code_KeyDown = 126;
        break;
      case 31:
        dy = dMoveArrow;
        code_KeyDown = 125;
        break;
      default: return;
    }
    for (std::int64_t i = 1; i <= NbSelected; ++i) Liste_Objet[Liste_Selected[i]]->Deplace(dx, dy);
  });
}

void WDessin::Affiche_Attributs_String(std::int64_t) {}
void WDessin::EditString(double) {}

// Until the plain text editor exists, a leader's text stays as it was made
// and the gesture ends as one undo step, as closing the editor ends it.
void WDessin::EditString_NoStyled(double) {
  Guarded("WDessin:EditString_NoStyled", [&] {
    Fl_Create = false;
    NumStringEdit = 0;
    ToolSupport::AppendUndo(*this);
    UpdateWPictAndRedraw();
  });
}
