/*
 * Holds the texture chooser's rules while DialogHost runs its window: swatch and field handlers
 * update the state and queue in repaints what must be redrawn. The line width is the exception,
 * since typing writes it straight to Module1. Cancelling therefore has to pass through
 * PushButton2_Pressed, which restores it.
 */
#include "document/TextureChooser.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <array>
#include <functional>
#include <optional>

#include "core/Module1.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "document/DialogHost.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

void DialogTexture::Event_Opening() {
  PushButton1_Caption = Module1::fl_EditHT ? Translation::dc_Edit() : Translation::dc_OKButton();
  STex = 0;
  // Kept as a number rather than read back from the field's text, so Cancel restores the exact
  // width.
  openingWidth_ = Module1::Epaisseur_Hachure;
  EditField4 = Numbers::ShowLocal(Module1::Epaisseur_Hachure);
}

bool DialogTexture::CTab_T_MouseDown(std::int64_t index) {
  // An index of -1 or 36 changes nothing and queues no repaint. Going from swatch 0 to 5 queues 0,
  // 5 and Preview.
  if (index < 0 || index >= SwatchCount) return false;
  const std::int64_t previous = STex;
  STex = index;
  repaints.push_back(static_cast<int>(previous));
  repaints.push_back(static_cast<int>(index));
  repaints.push_back(Preview);
  return false;
}

void DialogTexture::CTab_T_DoublePressed() { IsOK = true; }

void DialogTexture::TextField1_TextChanged(const QString& text) {
  TextField1 = text;
  repaints.push_back(Preview);
}

void DialogTexture::EditField4_TextChanged(const QString& text) {
  EditField4 = text;
  // A width that could be read two ways keeps the last one the preview drew
  // with; OK tells it.
  if (const std::optional<double> v = Numbers::ValTyped(text)) Module1::Epaisseur_Hachure = *v;
  repaints.push_back(Preview);
}

void DialogTexture::PushButton1_Pressed() { IsOK = true; }

void DialogTexture::PushButton2_Pressed() {
  IsOK = false;
  Module1::Epaisseur_Hachure = openingWidth_;
}

double DialogTexture::PreviewScale() const {
  const double s = Numbers::ValTyped(TextField1).value_or(0);
  return s > 0 ? s : 1;
}

void DialogTexture::ShowModal() {
  IsOK = false;
  repaints.clear();
  Event_Opening();
  // No window: as if cancelled.
  if (!DialogHost::Run(*this)) PushButton2_Pressed();
}
