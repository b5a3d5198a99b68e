/*
 * Runs a task on a newly created thread with a chosen stack size, using _beginthreadex on Windows
 * and pthreads elsewhere, and blocks until that thread ends. A Job on the caller's stack points at
 * the task and collects any exception. The thread entry hands the Job to runJob. After joining,
 * the caller rethrows the stored exception on its own thread.
 */
#include "host/stack_thread.h"

#include <exception>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace lumora {

namespace {

struct Job
{
    // Borrowed pointer: it stays valid because the caller waits for the thread before the task can
    // go out of scope.
    const std::function<void()>* task;
    std::exception_ptr failure;
};

void runJob(Job* job)
{
    try {
        (*job->task)();
    } catch (...) {
        // An exception cannot cross the thread boundary, so it is captured here and rethrown by
        // the thread that joins.
        job->failure = std::current_exception();
    }
}

} // namespace

#if defined(_WIN32)

namespace {
unsigned __stdcall threadEntry(void* arg)
{
    runJob(static_cast<Job*>(arg));
    return 0;
}
} // namespace

bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& task)
{
    Job job{&task, nullptr};
    // _beginthreadex takes an unsigned stack size, so larger requests are refused rather than cut
    // down.
    if (stackBytes > 0xFFFFFFFFu)
        return false;
    // STACK_SIZE_PARAM_IS_A_RESERVATION makes the size the reserved stack rather than the
    // initially committed part.
    const auto handle =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, unsigned(stackBytes), threadEntry, &job,
                                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!handle)
        return false;
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
    if (job.failure)
        std::rethrow_exception(job.failure);
    return true;
}

#else

namespace {
void* threadEntry(void* arg)
{
    runJob(static_cast<Job*>(arg));
    return nullptr;
}
} // namespace

bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& task)
{
    Job job{&task, nullptr};
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_t thread;
    // If setting the size fails, no thread is created, and the attribute is still destroyed on the
    // next line.
    const bool created = pthread_attr_setstacksize(&attr, stackBytes) == 0 &&
                         pthread_create(&thread, &attr, threadEntry, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!created)
        return false;
    pthread_join(thread, nullptr);
    if (job.failure)
        std::rethrow_exception(job.failure);
    return true;
}

#endif

} // namespace lumora
