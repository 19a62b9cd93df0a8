#include "ui/MenuItems.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QMenu>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/Services.h"

namespace {

// The check mark of the item at position pos of the menu that holds item.
bool CheckedAt(const QAction& item, std::int64_t pos) {
  for (QObject* o : item.associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      const QList<QAction*> items = menu->actions();
      if (pos < 0 || pos >= items.size()) return false;
      return items[static_cast<qsizetype>(pos)]->isChecked();
    }
  }
  return false;
}

void Call(const std::function<void(WDessin&, std::int64_t)>& f, std::int64_t n) {
  if (Module1::Activ_FDessin && f) f(*Module1::Activ_FDessin, n);
}

}  // namespace

ActingMenuItem::ActingMenuItem(const QString& text, QObject* parent) : QAction(text, parent) {
  connect(this, &QAction::triggered, this, GuardedSlot("MenuItem:Action", [this](bool checked) {
            // Qt flips a checkable item's mark before it reports the choice;
            // the marks show the drawing's state and are the drawing's to
            // set, so the handler sees the mark as it was.
            if (isCheckable()) {
              const QSignalBlocker quiet(this);
              setChecked(!checked);
            }
            Event_Action();
          }));
}

IndexedMenuItem::IndexedMenuItem(const QString& text, std::int64_t index, QObject* parent)
    : ActingMenuItem(text, parent), mIndex(index) {
  setData(QVariant::fromValue<qlonglong>(index));
}

bool FontFontName::Event_Action() {
  Call(gMenuItemTargets.DoFontFontName, mIndex);
  return false;
}

bool FontSize::Event_Action() {
  Call(gMenuItemTargets.DoFontSize, mIndex);
  return false;
}

bool FontPos::Event_Action() {
  Call(gMenuItemTargets.Change_Pos_of_String, mIndex);
  return false;
}

bool FontStyle::Event_Action() {
  WDessin* w = Module1::Activ_FDessin;
  if (!w) return false;
  const MenuItemTargets& t = gMenuItemTargets;
  const bool editing = t.EditorIsActive && t.EditorIsActive(*w);
  if (mIndex == 0) {
    if (editing) {
      if (t.SetEditorStyle) {
        t.SetEditorStyle(*w, 1, false);
        t.SetEditorStyle(*w, 2, false);
        t.SetEditorStyle(*w, 3, false);
      }
    } else {
      if (t.DoFontBold) t.DoFontBold(*w, false);
      if (t.DoFontItalic) t.DoFontItalic(*w, false);
      if (t.DoFontUnderline) t.DoFontUnderline(*w, false);
    }
  } else if (mIndex >= 1 && mIndex <= 3) {
    // The item's own check mark is the present state: choosing it inverts it.
    const bool on = !CheckedAt(*this, mIndex);
    if (editing) {
      if (t.SetEditorStyle) t.SetEditorStyle(*w, mIndex, on);
    } else {
      const std::function<void(WDessin&, bool)>& set = mIndex == 1   ? t.DoFontBold
                                                       : mIndex == 2 ? t.DoFontItalic
                                                                     : t.DoFontUnderline;
      if (set) set(*w, on);
    }
  }
  if (t.Update_Menus_Font) t.Update_Menus_Font(*w);
  if (t.String_Selected) t.String_Selected(*w);
  return false;
}

MWindows::MWindows(Ref<WDessin> drawing, QObject* parent)
    : ActingMenuItem(QString(), parent), MyDrawing(std::move(drawing)) {}

bool MWindows::IsWindow(const WDessin* drawing) const {
  return drawing && MyDrawing.get() == drawing;
}

bool MWindows::Event_Action() {
  if (MyDrawing.isNil()) {
    Services::instance().Beep();
    Services::instance().Beep();
    return false;
  }
  if (gMenuItemTargets.ShowWindow) gMenuItemTargets.ShowWindow(*MyDrawing);
  setCheckable(true);
  setChecked(true);
  return false;
}

MPutOnLayer::MPutOnLayer(const QString& text, std::int64_t tag, QObject* parent)
    : ActingMenuItem(text, parent) {
  setData(QVariant::fromValue<qlonglong>(tag));
}

bool MPutOnLayer::Event_Action() {
  // A copy of the menu may have been made for another drawing, or before a
  // layer went: only a layer of the front drawing is taken.
  WDessin* w = Module1::Activ_FDessin;
  std::int64_t tag = data().toLongLong();
  if (w && tag < 0) {
    // The list shows the layers as the submenu does, the top one first.
    const long last = w->drawing.Tab_Layers.LastIndex();
    QStringList names;
    names.reserve(last + 1);
    for (long i = last; i >= 0; --i) names.append(w->drawing.Tab_Layers[i]->NameLayer);
    const std::int64_t row = DocumentHost::instance().ChooseName(
        Translation::dc_put_onLayer(), names, last - w->drawing.Actif_Layer);
    w = Module1::Activ_FDessin;
    if (row < 0 || !w) return false;
    tag = last - row;
  }
  if (!w || tag < 0 || tag > w->drawing.Tab_Layers.LastIndex()) return false;
  Call(gMenuItemTargets.DoPutOnLayer, tag);
  return false;
}

bool MMoreNames::Event_Action() {
  if (chosen_) chosen_();
  return false;
}

namespace MenuItems {

void FillTextStyleMenu(QMenu& menu) {
  const QString styles[4] = {Translation::dc_Plain(), Translation::dc_Bold(),
                             Translation::dc_Italic(), Translation::dc_Underline()};
  for (int i = 0; i < 4; ++i) {
    auto* item = new FontStyle(styles[i], i, &menu);
    item->setCheckable(true);
    menu.addAction(item);
  }
  menu.addSeparator();
  const QString positions[3] = {Translation::dc_Left(), Translation::dc_Center(),
                                Translation::dc_Right()};
  for (int i = 0; i < 3; ++i) {
    auto* item = new FontPos(positions[i], i, &menu);
    item->setCheckable(true);
    menu.addAction(item);
  }
}

}  // namespace MenuItems
