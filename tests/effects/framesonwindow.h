#pragma once
// Counts the pictures the media code decodes on the thread that made the counter (the window's,
// in a widget test), for as long as the counter lives.

#include "effects/mediasource.h"

#include <QThread>

#include <atomic>

struct CFramesOnWindow
{
    CFramesOnWindow()
    {
        QThread* const window = QThread::currentThread();
        MediaSource::SetFrameWatch(
            [this, window](const QString&) { frames += QThread::currentThread() == window; });
    }
    ~CFramesOnWindow() { MediaSource::SetFrameWatch(nullptr); }
    CFramesOnWindow(const CFramesOnWindow&) = delete;
    CFramesOnWindow& operator=(const CFramesOnWindow&) = delete;

    std::atomic<int> frames = 0;
};
