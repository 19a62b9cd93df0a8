#include "core/TypedReading.h"

#include "platform/Numbers.h"
#include "platform/Services.h"

TypedReading::~TypedReading() {
  if (tell_ && !refused_.isEmpty()) Tell(refused_);
}

void TypedReading::Tell(const QStringList& refused) {
  Services& ui = Services::instance();
  ui.Beep();
  ui.ShowMessage(Message(refused));
}

QString TypedReading::Message(const QStringList& refused) {
  QStringList quoted;
  for (const QString& text : refused) quoted.append("\"" + text.trimmed() + "\"");
  return QString("%1 %2 not taken: %3.")
      .arg(quoted.join(", "), refused.size() == 1 ? "was" : "were", Numbers::TypedRule());
}

void TypedReading::Refuse(const QString& text) {
  if (!refused_.contains(text)) refused_.append(text);
}

double TypedReading::Leading(const QString& text, double kept) {
  if (const std::optional<double> v = Numbers::ValTyped(text)) return *v;
  Refuse(text);
  return kept;
}

bool TypedReading::Read(const QString& text, double& value) {
  const std::optional<double> v = Numbers::ValTyped(text);
  if (v)
    value = *v;
  else
    Refuse(text);
  return v.has_value();
}

std::optional<double> TypedReading::Whole(const QString& text, std::optional<double> kept) {
  if (const std::optional<double> v = Numbers::WholeTyped(text)) return v;
  // Not a number at all is the caller's to tell; a number read two ways is
  // refused here.
  if (Numbers::FromTyped(text)) return std::nullopt;
  Refuse(text);
  return kept;
}
