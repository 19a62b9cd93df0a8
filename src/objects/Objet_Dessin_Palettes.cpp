// The base object's share of the attribute palette display.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"

// Copies the base fields into the shared palette and leaves the display flag set on return, so a
// caller must finish with EndAttributeDisplay, as ShowAttributes does.
void Objet_Dessin::Affiche_Attributs() {
  // While the flag is set the palette's own change handlers, which fire as
  // the controls below change, write nothing back into the drawing.
  Module1::fl_AfficheAttributs = true;
  Attribut_Palette& p = Attribut_Palette::Current();
  p.LColor = CLine;
  p.hexColorLine = hexColorLine;
  p.Tr_L_TextField.Text = QString::number(TrLine);
  p.LineColor.Invalidate();
  // Text and picture objects leave the palette's line size as it was.
  if (!dynamic_cast<Objet_String*>(this) && !dynamic_cast<Objet_Picture*>(this))
    p.SetLSize(Ep_Trait);
  p.FColor = CFond;
  p.hexColorBack = hexColorBack;
  p.FondColor.Invalidate();
  p.Tr_F_TextField.Text = QString::number(TrFond);
  p.CheckBox1.Value = isRempli;
  if (isPointille)
    p.DottedLine->Affecte(SPointille->valeurs.vec());
  else
    p.SetContinuousLine();
  // Arrow heads, the second check box and the fill pattern go back to neutral values here, so
  // nothing from the object shown before lingers.
  p.ArrowBegin->Affecte_avec(static_cast<const TArrow*>(nullptr));
  p.ArrowEnd->Affecte_avec(static_cast<const TArrow*>(nullptr));
  p.fl_ObjectWithArrow = false;
  p.CDottedLine.Invalidate();
  p.CheckBox2.Value = false;
  p.mType_Hatch = nullptr;
  p.mType_Texture = nullptr;
  p.scale_TextField.Text = Numbers::ShowLocal(textureScale());
  p.epHT_TextField.Text = Numbers::ShowLocal(ep_Hatch());
  p.FondTexture.Invalidate();
}

// The base part runs first, so ownPart can overwrite the neutral values it leaves; an empty
// ownPart shows the base attributes alone.
void Objet_Dessin::ShowAttributes(const char* origin, const std::function<void()>& ownPart) {
  Guarded(origin, [&] {
    Objet_Dessin::Affiche_Attributs();
    if (ownPart) ownPart();
  });
  // Lowered only after ownPart, whose control changes must be ignored too.
  EndAttributeDisplay();
}

void Objet_Dessin::EndAttributeDisplay() { Module1::fl_AfficheAttributs = false; }
