// The mouse cursor of each tool and pointer state, by cursor id: pictures in
// a light and a dark variant with their hot spots, and a few system cursors.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstdint>
#include <functional>

#include "document/DocumentHost.h"
#include "ui/CursorPictures.h"

class QCursor;

namespace Cursors {

// Makes the cursor of id the application's mouse cursor, over all of its
// windows, and remembers id in cur_Cursor; asking again for the id shown
// does nothing. An id outside the table changes nothing that is shown but
// is remembered all the same. The application's host shows
// Module1::Display_Cursor with it.
void Display(std::int64_t id);

// Where cursor pictures come from, by name; a null image is a missing
// picture. Tests put another source here.
inline std::function<QImage(const QString&)> LoadPicture = CursorPictures::Load;

// Forgets the pictures loaded so far and the missing ones already reported.
void ForgetPictures();

// Takes every application cursor off, so that each window shows its own
// again as before the first was set, and forgets the id shown.
void Clear();

// Makes cursor the application-wide mouse cursor (what Display sets, and
// the I-beam, the wait cursor or the standard arrow); the application's host
// shows Cursors::SetApplicationCursor with it.
void Apply(const QCursor& cursor);

}  // namespace Cursors
