#pragma once
// One reservation for the blocks of many steps made together, such as an effect's steps on OK:
// a long effect on a large matrix takes a hundred megabytes of records, and memory taken block
// by block comes a page fault at a time. The reservation asks for large pages where the system
// offers them. Each step made in it holds it, and it goes with the last of them; the largest one
// let go is kept for the next reservation, so that a later OK finds its memory ready. Steps of
// a few megabytes take their own blocks.

#include <cstddef>
#include <memory>

class CStepArena
{
public:
    // The least that is worth an arena.
    static constexpr size_t MinimumBytes = size_t(16) << 20;

    // An arena for `blocks` blocks of `blockBytes` each: the one kept when they fit (and take
    // half of it at least), else a new one; null for less than MinimumBytes.
    static std::shared_ptr<CStepArena> Reserve(size_t blocks, size_t blockBytes);

    CStepArena(const CStepArena&) = delete;
    CStepArena& operator=(const CStepArena&) = delete;
    ~CStepArena();

    // The next `bytes` of the arena, aligned for any record; null when they do not fit.
    std::byte* Take(size_t bytes);
    size_t Size() const { return m_size; }

private:
    explicit CStepArena(size_t bytes);
    // Back to its first byte, for the next steps made in it.
    void Rewind() { m_used = 0; }
    // The arena's last step has gone: it is kept when it is larger than the one kept.
    static void LetGo(CStepArena* arena);

    std::byte* m_memory;
    size_t m_size;
    size_t m_used = 0;
};
