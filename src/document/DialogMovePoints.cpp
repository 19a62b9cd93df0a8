#include "document/DialogMovePoints.h"

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"

DialogMovePoints& DialogMovePoints::Instance() {
  static DialogMovePoints prompt;
  return prompt;
}

// The window is built anew for each showing from what the prompt keeps,
// which shows what a window kept hidden between uses would show.
DialogMovePoints::DialogMovePoints()
    : ModalPrompt({.name = "DialogMovePoints",
                   .title = Translation::dc_MovePoints(),
                   .size = {250, 100},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {47, 65, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {144, 65, 70, 20}}) {}
