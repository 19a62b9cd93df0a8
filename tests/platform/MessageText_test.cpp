// A message's text as its box lays it out: a name's hyphen never ends a
// line, long runs still break after their separators, and what is copied
// from the box is the text as written.
#include "platform/MessageText.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace {

// The lines a box of that width breaks the shown text into, as a word-
// wrapping label does.
QStringList LinesAt(const QString& shown, int width) {
  QTextLayout layout(shown, QApplication::font("QMessageBox"));
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << shown.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

const QString kModels = "/home/drafter/.local/share/Tarnwick/CompositeLines/";

}  // namespace

// At every width a name's hyphen joins its two sides on one line, in a
// long path and in a short run alike; a long path still breaks, after its
// separators.
TEST(MessageText, ANamesHyphenNeverEndsALine) {
  const struct {
    const char* what;
    QString text;
    QString name;
  } cases[] = {
      {"a model file's path",
       kModels + "CompositeLine-1\rIts name is not one a model file takes.", "CompositeLine-1"},
      {"a name in quotes", "The file \"plan-north.twkd\" was changed on disk.", "plan-north.twkd"},
      {"a hyphen before letters, in a long path", kModels + "CompositeLine-x", "CompositeLine-x"},
  };
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = MessageText::Breakable(c.text);
    const qsizetype at = c.name.indexOf('-');
    for (int width = metrics.horizontalAdvance(c.name) + 2; width <= 600; width += 7) {
      const QStringList lines = LinesAt(shown, width);
      bool whole = false;
      for (const QString& line : lines) {
        const QString written = MessageText::Written(line, c.text);
        EXPECT_FALSE(written.trimmed().endsWith(c.name.left(at + 1)))
            << width << ": " << lines.join(" | ").toStdString();
        whole = whole || written.contains(c.name);
      }
      EXPECT_TRUE(whole) << width << ": " << lines.join(" | ").toStdString();
      if (c.text.startsWith(kModels) && width < metrics.horizontalAdvance(kModels)) {
        EXPECT_GT(lines.size(), 1) << width;
      }
    }
    EXPECT_EQ(MessageText::Written(shown, c.text), c.text);
  }
}

// What is shown differs from what was given by the marks alone; a text that
// holds such marks of its own keeps them, and its hyphens, as given.
TEST(MessageText, WhatIsShownGivesBackWhatWasWritten) {
  const QString own = QString("a-b") + QChar(0x2011) + "c" + QChar(0x200B) + "d";
  for (const QString& text :
       {QString("no hyphen"), QString("- a dash at a word's start, a hyphen-ated word -"),
        kModels + "CompositeLine-1", QString(300, '-'), own}) {
    SCOPED_TRACE(text.left(60).toStdString());
    EXPECT_EQ(MessageText::Written(MessageText::Breakable(text), text).remove(QChar(0x200B)),
              QString(text).remove(QChar(0x200B)));
  }
  EXPECT_EQ(MessageText::Breakable("- a hyphen-ated -"),
            QString("- a hyphen") + QChar(0x2011) + "ated -");
  EXPECT_EQ(MessageText::Breakable(own), own);
}

// Copied from the box with its keys, the text is the name as written.
TEST(MessageText, CopyingFromTheBoxGivesTheNameAsWritten) {
  const QString text = kModels + "CompositeLine-1";
  QLabel label(MessageText::Breakable(text));
  label.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  MessageText::CopiesAsWritten(label, text);
  label.show();
  label.setFocus();
  label.setSelection(0, static_cast<int>(label.text().size()));
  ASSERT_TRUE(label.hasSelectedText());
  QGuiApplication::clipboard()->clear();
  QTest::keySequence(&label, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
  // A copy of another text is left as it is.
  const QString other = QString("x") + QChar(0x2011) + "y";
  QGuiApplication::clipboard()->setText(other);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), other);
}
