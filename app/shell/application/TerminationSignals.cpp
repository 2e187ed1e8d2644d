/*
 * Turns termination signals into a Qt signal through a pipe. The handler writes the signal number
 * as one byte to the pipe's non-blocking write end. A socket notifier on the read end wakes the
 * main thread, which drains the pipe and emits received for each byte.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace pagrex {

namespace {

constexpr std::array<int, 3> handledSignals{SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, the only thing the handler touches.
volatile std::sig_atomic_t writeDescriptor = -1;

extern "C" void passOn(int signalNumber)
{
    // Only async-signal-safe calls here: one byte down the pipe, errno left as it was.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The write end is non-blocking, so when the pipe is full the byte is dropped rather than
    // stalling the handler.
    [[maybe_unused]] const ssize_t written = ::write(writeDescriptor, &byte, 1);
    errno = savedErrno;
}

void install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by one of these signals are restarted instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // When the pipe cannot be made, no handler is installed and the default actions stay.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeDescriptor = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    install(passOn);
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0)
        return;
    // The default handlers are restored before the descriptor is reset and closed, so no handler
    // writes to a closed pipe.
    install(SIG_DFL);
    writeDescriptor = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::readPending()
{
    unsigned char byte = 0;
    // Reads until the empty pipe fails the read, so one activation emits every queued signal in
    // arrival order.
    while (::read(m_pipe[0], &byte, 1) == 1)
        emit received(byte);
}

} // namespace pagrex
