/*
 * Starts a pthread whose stack size is set through an attribute object, runs the stored body on
 * it, and joins it on destruction; run is the static entry that casts its argument back to the
 * object.
 */
#include "BigStackThread.h"

#include <system_error>

namespace pagrex {

BigStackThread::BigStackThread(std::function<void()> body)
    : m_body(std::move(body))
{
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
        error = pthread_attr_setstacksize(&attributes, stackBytes);
        if (error == 0)
            error = pthread_create(&m_thread, &attributes, run, this);
        pthread_attr_destroy(&attributes);
    }
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start a thread for the PDF work");
}

BigStackThread::~BigStackThread()
{
    // Joining before members are destroyed keeps m_body alive while the thread still runs it.
    pthread_join(m_thread, nullptr);
}

void *BigStackThread::run(void *thread) noexcept
{
    static_cast<BigStackThread *>(thread)->m_body();
    return nullptr;
}

} // namespace pagrex
