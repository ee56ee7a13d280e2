#pragma once
// Processor time in milliseconds: of a clock (CLOCK_THREAD_CPUTIME_ID, or another thread's from
// pthread_getcpuclockid), or of the calling thread. A step's time on a busy machine, where wall time swings.
#include <ctime>

inline double cpums(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

inline double threadms()
{
    return cpums(CLOCK_THREAD_CPUTIME_ID);
}
