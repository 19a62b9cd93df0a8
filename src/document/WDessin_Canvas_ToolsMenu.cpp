// The Tools menu of a drawing window: the tool each item makes current, as
// its record names the item (the items themselves are commands,
// DrawingCommands.cpp).
#include "core/ToolRecord.h"
#include "document/WDessin_ToolSupport.h"

Tool::Id WDessin::ToolOfMenuItem(const QString& item) {
  const Tool::Record* r = Tool::OfMenuItem(item);
  return r ? r->id : Tool::FromNumber(-1);
}
