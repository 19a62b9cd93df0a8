// The count dialog of File > Open recent: how many recent files the list
// keeps, 0 to 50. One instance, kept between uses. It has no Cancel button:
// Escape and the window's close request leave the count as it was.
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

 private:
  Dialog_NbFilesOpenR();
  void Event_Opening();
  void Event_Activated();
};
