#pragma once
// A fault a simulated device is told to show: which one, how many times (a negative count
// means for ever) and after how many chances to show it; or once in every so many chances.

template <typename EFault> class CSimFaultPlan
{
public:
    void Inject(EFault fault, int count, int after)
    {
        m_fault = fault;
        m_count = fault == EFault::None ? 0 : count;
        m_delay = after;
        m_period = 0;
    }

    // The fault on the period-th chance, and on every period-th after it, until cleared.
    void InjectEvery(EFault fault, int period)
    {
        Inject(fault, -1, period - 1);
        m_period = period;
    }

    // True when the fault is to be shown now; counts the chance either way.
    bool Take(EFault fault)
    {
        if (m_fault != fault || m_count == 0)
            return false;
        if (m_delay > 0) {
            --m_delay;
            return false;
        }
        if (m_period > 0)
            m_delay = m_period - 1;
        if (m_count > 0 && --m_count == 0)
            m_fault = EFault::None;
        return true;
    }

private:
    EFault m_fault = EFault::None;
    int m_count = 0;
    int m_delay = 0;
    int m_period = 0;
};
