/*
 * Strips outer whitespace and one closing ellipsis from a caption.
 */
#include "platform/WindowTitle.h"

QString WindowTitle::FromCaption(const QString& caption) {
  QString title = caption.trimmed();
  if (title.endsWith(QStringLiteral("...")))
    title.chop(3);
  else if (title.endsWith(QChar(0x2026)))
    title.chop(1);
  // Trimmed again because "Open ..." leaves "Open " after the chop.
  return title.trimmed();
}
