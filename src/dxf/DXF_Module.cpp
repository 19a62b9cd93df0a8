#include "dxf/DXF_Module.h"

#include <QtCore/QFileInfo>

#include "platform/Services.h"

namespace DXF_Module {

void Do_Open_DWg_DXF_File(const QString& path, const QString&) {
  // The DXF import is not built yet: the user is told which file was not
  // read, and no window opens.
  Services::instance().ShowMessage(QFileInfo(path).fileName() + "\r" +
                                   "DXF and DWG drawings can not be read yet.");
}

}  // namespace DXF_Module
