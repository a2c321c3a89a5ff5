#pragma once
// What the show's tick reaches in windows of later parts of the program: small interfaces that
// those windows implement and plug into the show output (core/showoutput.h). While none is
// plugged in, the tick skips them, so the show path runs without any window.

// An effect editor that previews its effect: while plugged in, the tick lets it write the
// edit bank instead of advancing the show player.
class CEffectPreview
{
public:
    virtual ~CEffectPreview() = default;
    virtual void PreviewTick(int ms) = 0;
};

// The 2D view's own step on every tick (it repaints every few calls).
class CViewTimer
{
public:
    virtual ~CViewTimer() = default;
    virtual void OnTimer() = 0;
};

// The DMX levels monitor, refreshed on every tick while it is shown.
class CLevelsRefresh
{
public:
    virtual ~CLevelsRefresh() = default;
    virtual void Refresh() = 0;
};
