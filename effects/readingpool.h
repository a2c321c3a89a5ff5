#pragma once
// The threads the program's long readings of files (GIFs and pictures for the matrix editors
// and their thumbnails) run on: a pool of the program's own. Qt's painting hands its work to
// Qt's global pool and waits for it there, so a reading on that pool would hold the window
// while it paints. Readings are told to stop when nobody waits for them any more; at the
// application's end, the ones still going on are waited for a few seconds only.

class QThreadPool;

namespace ReadingPool {

// The pool, made at the first call. Used on the application's thread.
QThreadPool& Instance();

// A reading someone waits for to see a result (the file chosen for the matrix) runs before
// the readings that only fill thumbnails.
constexpr int AwaitedPriority = 1;

}
