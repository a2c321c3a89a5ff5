#include "core/steparena.h"

#include <QMutex>

#include <limits>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Large pages are 2 MB on the usual systems: a reservation starts on one and fills whole ones.
constexpr size_t LargePage = size_t(2) << 20;
// Every block starts where any record may.
constexpr size_t BlockAlignment = alignof(std::max_align_t);

size_t RoundUp(size_t bytes, size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

QMutex g_keptLock;
std::unique_ptr<CStepArena> g_kept;

} // namespace

CStepArena::CStepArena(size_t bytes)
    : m_memory(static_cast<std::byte*>(
        ::operator new(RoundUp(bytes, LargePage), std::align_val_t(LargePage))))
    , m_size(RoundUp(bytes, LargePage))
{
#ifdef __linux__
    // Advice only: without large pages the memory comes page by page as before.
    madvise(m_memory, m_size, MADV_HUGEPAGE);
#endif
}

CStepArena::~CStepArena()
{
    ::operator delete(m_memory, std::align_val_t(LargePage));
}

std::shared_ptr<CStepArena> CStepArena::Reserve(size_t blocks, size_t blockBytes)
{
    const size_t each = RoundUp(blockBytes, BlockAlignment);
    if (blocks == 0 || each > std::numeric_limits<size_t>::max() / blocks
        || blocks * each < MinimumBytes)
        return nullptr;
    const size_t bytes = blocks * each;
    std::unique_ptr<CStepArena> kept;
    {
        const QMutexLocker lock(&g_keptLock);
        kept = std::move(g_kept);
    }
    CStepArena* arena = nullptr;
    if (kept && kept->m_size >= bytes && kept->m_size / 2 <= bytes) {
        arena = kept.release();
        arena->Rewind();
    } else {
        kept.reset(); // it does not fit: let go before the new one is taken
        arena = new CStepArena(bytes);
    }
    return std::shared_ptr<CStepArena>(arena, &CStepArena::LetGo);
}

void CStepArena::LetGo(CStepArena* arena)
{
    std::unique_ptr<CStepArena> going(arena);
    {
        const QMutexLocker lock(&g_keptLock);
        if (!g_kept || g_kept->m_size < going->m_size)
            std::swap(going, g_kept);
    }
    // The smaller of the two goes, outside the lock.
}

std::byte* CStepArena::Take(size_t bytes)
{
    const size_t start = RoundUp(m_used, BlockAlignment);
    if (start > m_size || bytes > m_size - start)
        return nullptr;
    m_used = start + bytes;
    return m_memory + start;
}
