#pragma once
// The most heap a piece of work held at once, for tests that a file's size bounds the memory
// its reading takes. Counts every allocation of the process through the address sanitizer's
// hooks; without the sanitizer, Available() is false and nothing is counted.
//
//   CHeapMeter meter;          // starts counting from what is held now
//   ... work ...
//   meter.PeakBytes();         // the most held above the start

#include <QtGlobal>
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define BV_HEAP_METER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BV_HEAP_METER 1
#endif
#endif

#ifdef BV_HEAP_METER
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

class CHeapMeter
{
public:
    CHeapMeter()
    {
        Install();
        m_start = Held().load();
        Peak().store(m_start);
    }

    static bool Available()
    {
#ifdef BV_HEAP_METER
        return true;
#else
        return false;
#endif
    }

    qint64 PeakBytes() const
    {
        return Peak().load() - m_start;
    }

private:
    static std::atomic<qint64>& Held()
    {
        static std::atomic<qint64> held { 0 };
        return held;
    }
    static std::atomic<qint64>& Peak()
    {
        static std::atomic<qint64> peak { 0 };
        return peak;
    }

#ifdef BV_HEAP_METER
    static void OnMalloc(const volatile void*, size_t size)
    {
        const qint64 now = Held().fetch_add(qint64(size)) + qint64(size);
        qint64 peak = Peak().load();
        while (now > peak && !Peak().compare_exchange_weak(peak, now)) { }
    }
    static void OnFree(const volatile void* pointer)
    {
        Held().fetch_sub(qint64(__sanitizer_get_allocated_size(pointer)));
    }
#endif

    static void Install()
    {
#ifdef BV_HEAP_METER
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
        Q_UNUSED(installed);
#endif
    }

    qint64 m_start = 0;
};
