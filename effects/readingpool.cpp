#include "effects/readingpool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace ReadingPool {

namespace {

    // How long the end of the program waits for readings still going on: each was told to
    // stop and ends with the frame it decodes, whose cost is bounded.
    constexpr int EndingWaitMs = 3000;

    QThreadPool* g_pool = nullptr;

    // Half the machine's cores: the others are left to the window's thread and to the threads
    // Qt's painting hands its work to, which come in bursts. With every core reading, the
    // window waited for them (and for the memory allocator's locks they hold) 40 ms and more
    // while 100 GIFs were read.
    int Threads()
    {
        return std::max(1, QThread::idealThreadCount() / 2);
    }

    // Readings not started are dropped; the pool is let go once the ones going on ended, and
    // left to the end of the process otherwise.
    void End()
    {
        QThreadPool* pool = std::exchange(g_pool, nullptr);
        pool->clear();
        if (pool->waitForDone(EndingWaitMs))
            delete pool;
    }

}

QThreadPool& Instance()
{
    if (!g_pool) {
        g_pool = new QThreadPool;
        g_pool->setMaxThreadCount(Threads());
        qAddPostRoutine(End);
    }
    return *g_pool;
}

}
