// The numbers a dialog or palette takes from its fields at one OK or Return,
// read as every typed number is (Numbers::ValTyped and WholeTyped). A number
// they refuse, as one that could be meant otherwise than it reads ("1,500",
// "2,5,7"), keeps the value the field had; when the reading ends, everything
// refused is told in one message, after a beep. A silent reading (a preview
// that follows each key) tells nothing.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class TypedReading {
 public:
  explicit TypedReading(bool tell = true) : tell_(tell) {}
  ~TypedReading();
  TypedReading(const TypedReading&) = delete;
  TypedReading& operator=(const TypedReading&) = delete;

  // The leading number of text, 0 when it starts with none; kept when the
  // text is refused.
  double Leading(const QString& text, double kept);
  // Leading into value, which stays as it was when the text is refused;
  // false then.
  bool Read(const QString& text, double& value);
  // The whole text as one number; nothing when it is none, kept when the
  // text is refused for a number that could be meant otherwise.
  std::optional<double> Whole(const QString& text, std::optional<double> kept = std::nullopt);
  // Whether a text of this reading was refused.
  bool Refused() const { return !refused_.isEmpty(); }

  // What the message tells, of the texts refused.
  static QString Message(const QStringList& refused);
  // The beep and that message, where a number was refused.
  static void Tell(const QStringList& refused);

 private:
  void Refuse(const QString& text);
  bool tell_;
  QStringList refused_;
};
