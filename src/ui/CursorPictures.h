// The cursor pictures by resource name: "cursor" and the cursor id, with
// "_DM" added for the dark appearance ("cursor256", "cursor256_DM").
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

namespace CursorPictures {

// The picture of that name; a null image when there is none.
QImage Load(const QString& name);

}  // namespace CursorPictures
