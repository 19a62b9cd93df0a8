/*
 * Sets up the rotate prompt's title, size, buttons and opening steps through ModalPrompt; the
 * typed angle and the chosen centre stay in its fields for the command to read.
 */
#include "document/DialogRotate.h"

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

DialogRotate::DialogRotate()
    : ModalPrompt({.name = "DialogRotate",
                   .title = Translation::dc_MRotate(),
                   .size = {280, 184},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Own, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {60, 153, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {150, 153, 70, 20}}) {}
