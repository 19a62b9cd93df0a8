/*
 * Forwards to a QLabel it does not own.
 */
#include "platform/TextLabel.h"

#include <QtWidgets/QLabel>

QString TextLabel::Text() const { return widget_->text(); }
void TextLabel::SetText(const QString& text) { widget_->setText(text); }
// update() would wait for the event loop.
void TextLabel::Refresh() { widget_->repaint(); }
