// The mouse cursor of each tool and pointer state, by cursor id: pictures in
// a light and a dark variant with their hot spots, and a few system cursors.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstdint>
#include <functional>

#include "ui/CursorPictures.h"

class QCursor;

namespace Module1 {

// Makes the cursor of id the application's mouse cursor, over all of its
// windows, and remembers id in cur_Cursor; asking again for the id shown
// does nothing. An id outside the table changes nothing that is shown but
// is remembered all the same.
void Display_Cursor(std::int64_t id);

}  // namespace Module1

namespace Cursors {

// Where cursor pictures come from, by name; a null image is a missing
// picture. Tests put another source here.
inline std::function<QImage(const QString&)> LoadPicture = CursorPictures::Load;

// Forgets the pictures loaded so far and the missing ones already reported.
void ForgetPictures();

// The application-wide mouse cursor that Display_Cursor sets; code that
// shows the I-beam, the wait cursor or the standard arrow sets it here too.
void SetApplicationCursor(const QCursor& cursor);

}  // namespace Cursors
