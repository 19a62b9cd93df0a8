// The small window that tells the user a DXF file is being read: which part
// of it (and how much of the file is read), and how to stop. The reader
// shows it when a file's reading starts and writes into its labels as it
// goes; the finishing pass writes its own steps and closes it. It offers no
// control: Escape, or Ctrl with the period, asks the reading to stop (the
// reading's own stop, platform/WorkStop.h). One instance at a time,
// application-modal; closing it discards it.
#pragma once

#include <QtCore/QPointer>

#include "document/ProgressWindow.h"
#include "platform/TextLabel.h"

class WorkStop;

class DXFReading : public ProgressWindow<DXFReading> {
 public:
  static constexpr int DesignWidth = 231;
  static constexpr int DesignHeight = 70;

  // Shows the window without waiting, in front and active, so that the
  // stop keys reach it.
  void Show();

  // The part of the file being read, in Label2, and the share of the file
  // read (0 to 1, shown after it; below 0 shows none).
  void Set_Section(const QString& text);
  const QString& Section() const { return section_; }
  void Set_Share(double share);
  // The reading it shows, whose stop its keys and its closing ask.
  void Stopped_By(WorkStop& work);

  // The window comes to the front: the wait cursor.
  void Event_Activated();

  TextLabel Label1;
  TextLabel Label2;
  TextLabel Label3;
  // The name of the file being read; it lies below the window's lower edge.
  TextLabel Label4;

 protected:
  void changeEvent(QEvent* event) override;
  // No close box; Escape, or the window closed, asks the reading to stop
  // instead of closing.
  void reject() override;

 private:
  friend class ProgressWindow<DXFReading>;
  DXFReading();
  ~DXFReading() override;
  void Show_Label2();

  QString section_;
  double share_ = -1;
  QPointer<WorkStop> work_;
};
