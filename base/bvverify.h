#pragma once
// "Must not happen, must not crash on stage": a broken invariant stops a debug build at once
// and, in a release build, runs the fallback that keeps the show going.
//
//   BV_VERIFY(index < count) { return; }

#include <QtGlobal>

#ifdef QT_DEBUG
#define BV_VERIFY(cond) if (!(cond) && (qt_assert(#cond, __FILE__, __LINE__), true))
#else
#define BV_VERIFY(cond) if (!(cond))
#endif
