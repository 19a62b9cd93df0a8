// The count dialog of File > Open recent: how many recent files the list
// keeps, 0 to 50. One instance, kept between uses; it has no cancel path.
#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Dialog_NbFilesOpenR : public QDialog {
 public:
  static constexpr int DesignWidth = 256;
  static constexpr int DesignHeight = 94;

  // The instance, made on first use.
  static Dialog_NbFilesOpenR& Instance();

  // Stores the typed count, adjusts the list and its submenu, and hides.
  void PushButton1_Pressed();

  QPushButton* PushButton1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* TextField1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override {}  // no close box and no Cancel: left only through OK

 private:
  Dialog_NbFilesOpenR();
  void Event_Opening();
  void Event_Activated();
};
