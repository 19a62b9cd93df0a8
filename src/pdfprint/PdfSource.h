// A PDF file opened for reading its pages: page count, each page's shown box
// (the crop box within the media box) and turn, and the qpdf document that
// the content walker reads. qpdf repairs what it can of a damaged file; its
// warnings come to the user as the document's warning dialog, at most once
// per opening unless the user asks for them to go on.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QPDF;

struct PdfPageBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // Top > Bottom, page space
};

class PdfSource {
 public:
  PdfSource();
  ~PdfSource();
  PdfSource(const PdfSource&) = delete;
  PdfSource& operator=(const PdfSource&) = delete;

  // Opens a file (or bytes); false with GetErrorMessage when qpdf refuses it
  // (not a PDF, encrypted with a password we do not have, beyond repair).
  bool OpenImportFile(const QString& path, const QString& password = QString());
  bool OpenImportBuffer(const QByteArray& data, const QString& description = "buffer",
                        const QString& password = QString());
  void CloseImportFile();
  bool IsOpen() const;
  QString GetErrorMessage() const { return error_; }

  // Pages counted from 1; 0 when nothing is open.
  int GetInPageCount() const;
  // The displayed box of page n: its crop box (the media box without one),
  // cut to the media box, corners in order. A zero box when n is no page.
  PdfPageBox GetInBBox(int n) const;
  // The page's turn in degrees, 0, 90, 180 or 270.
  int GetOrientation(int n) const;

  // The warnings qpdf gave since the file was opened, oldest first.
  QStringList Warnings() const;
  // Shows the warnings gathered since the last call through the document's
  // warning dialog (Continue, Ignore warnings, cancel). False when the user
  // cancels. Quiet once the user chose to ignore warnings.
  bool ReportWarnings();
  bool IgnoreWarnings = false;

  // The qpdf document, for the content walker; null when nothing is open.
  QPDF* Document() const;

  // A one-page PDF of width × height points whose page content is content
  // and which offers content again as the form /Fm0 (for tests and fuzzing).
  static QByteArray MakeContentPdf(const QByteArray& content, double width = 595,
                                   double height = 842);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  QString error_;
  int reported_ = 0;
};
