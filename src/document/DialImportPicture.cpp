/*
 * Lays out a prompt whose two equally wide buttons are both answers; with no cancel button among
 * them, backing out is left to Escape, which the class records separately from the answer.
 */
#include "document/DialImportPicture.h"

#include "core/Translation.h"

DialImportPicture::DialImportPicture()
    : ModalPrompt({.name = "DialImportPicture",
                   .title = Translation::dc_ImportedPicture(),
                   .size = {520, 193},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale},
                   .caption1 = Translation::dc_ByRefButton(),
                   .bounds1 = {66, 160, 170, 20},
                   .caption2 = Translation::dc_InFileButton(),
                   .bounds2 = {292, 160, 170, 20},
                   .arrowOnEnter = false}) {}
