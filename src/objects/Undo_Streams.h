// The sizing of a snapshot's streams while it is written.
#pragma once

#include <cstdint>

class Undo_Data;

// Without a model the room is a guess, which a drawing of one kind of
// object may miss by half (a stream that grows is copied, one that shrinks
// too): once the first records are written, room in s for all of them at
// those records' own values per record.
void Reserve_Undo_Streams_As_Written(Undo_Data& s, std::int64_t written, std::int64_t records);
