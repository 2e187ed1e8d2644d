#include "RendererProcess.h"

#include "Cancellation.h"
#include "DescriptorPassing.h"
#include "PageLimits.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace pagrex::PDFRasterizer {

namespace {

using namespace RendererProtocol;

std::system_error systemError(const char *what)
{
    return std::system_error(errno, std::generic_category(), what);
}

fs::path rendererProgram()
{
    if (const char *named = std::getenv("PAGREX_RENDERER"); named && *named)
        return named;
    std::vector<fs::path> candidates;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        candidates.push_back(self.parent_path() / "pagrex-render");
        candidates.push_back(self.parent_path() / PAGREX_RENDERER_FROM_BINDIR);
    }
    candidates.push_back(PAGREX_RENDERER_IN_BUILD_TREE);
    for (const fs::path &candidate : candidates) {
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, error))
            return candidate;
    }
    throw fs::filesystem_error("cannot find the renderer", "pagrex-render",
                               std::make_error_code(std::errc::no_such_file_or_directory));
}

std::chrono::milliseconds pageTimeLimit()
{
    if (const char *text = std::getenv("PAGREX_PAGE_TIME_LIMIT_MS")) {
        const long value = std::atol(text);
        if (value > 0)
            return std::chrono::milliseconds(value);
    }
    return RendererProcess::defaultPageTimeLimit;
}

// A descriptor at or above `lowest`, so that the child's dup2 onto the low numbers it expects
// never overwrites one still to be moved.
int movedAbove(int descriptor, int lowest)
{
    const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, lowest);
    if (moved < 0)
        throw systemError("cannot pass the source to the renderer");
    return moved;
}

// Closes the descriptors on every path out.
struct Descriptors
{
    std::vector<int> list;
    ~Descriptors()
    {
        for (int descriptor : list)
            ::close(descriptor);
    }
};

} // namespace

RendererProcess::RendererProcess(const std::vector<int> &sourceDescriptors, Kind request, QualityPreset quality)
    : m_pageTimeLimit(pageTimeLimit())
{
    const fs::path program = rendererProgram();
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw systemError("cannot start the renderer");
    m_socket = sockets[0];
    Descriptors passed{{sockets[1]}};
    try {
        const int lowest = firstSourceDescriptor + int(sourceDescriptors.size());
        passed.list[0] = movedAbove(sockets[1], lowest);
        ::close(sockets[1]);
        for (int descriptor : sourceDescriptors)
            passed.list.push_back(movedAbove(descriptor, lowest));
    } catch (...) {
        ::close(m_socket);
        throw;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, passed.list[0], socketDescriptor);
    for (std::size_t index = 0; index < sourceDescriptors.size(); ++index)
        posix_spawn_file_actions_adddup2(&actions, passed.list[index + 1], firstSourceDescriptor + int(index));
    // A process group of its own: Ctrl-C at a terminal reaches the program, which cancels, and
    // not the renderer, which would die and turn the cancellation into a failure. Signals as
    // a fresh program has them, whatever the calling thread blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char *arguments[] = {const_cast<char *>("pagrex-render"), nullptr};
    const int error = ::posix_spawn(&m_pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ::close(m_socket);
        throw std::system_error(error, std::generic_category(), "cannot start the renderer");
    }

    const Header header{request, sizeof(std::int32_t) * 2};
    PayloadWriter message;
    message.put(header).put(std::int32_t(quality.value())).put(std::int32_t(sourceDescriptors.size()));
    // A renderer that is already gone shows as such at the first receive().
    (void)::send(m_socket, message.bytes().data(), message.bytes().size(), MSG_NOSIGNAL);
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
}

RendererProcess::~RendererProcess()
{
    stop();
}

void RendererProcess::stop() noexcept
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {}
        m_pid = -1;
    }
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

int RendererProcess::receivePageCount(const CancellationQuery *shouldCancel)
{
    const Message message = receive(0, shouldCancel);
    if (message.kind == Kind::failed)
        throwFailure(message, 0);
    PayloadReader reader(message.payload);
    std::int32_t pageCount = 0;
    if (message.kind != Kind::opened || !reader.get(pageCount) || pageCount < 1)
        refuse(0);
    return pageCount;
}

void RendererProcess::throwFailure(const Message &message, int page)
{
    PayloadReader reader(message.payload);
    std::int32_t code = -1, failedPage = 0;
    std::int64_t pixels = 0;
    if (!reader.get(code) || !reader.get(failedPage) || !reader.get(pixels))
        refuse(page);
    switch (code) {
    case PDFProcessingError::cannotRenderPage: throw PDFProcessingError::makeCannotRenderPage(failedPage);
    case PDFProcessingError::pageTooLarge: throw PDFProcessingError::makePageTooLarge(failedPage, pixels);
    case PDFProcessingError::unreadableInput:
    case PDFProcessingError::encryptedInput:
    case PDFProcessingError::emptyDocument: throw PDFProcessingError(PDFProcessingError::Case(code));
    case outOfMemory: throw std::bad_alloc();
    }
    // No other failure comes from a renderer.
    refuse(page);
}

void RendererProcess::sendSource(int descriptor)
{
    const Header header{Kind::inspectEach, 0};
    // A renderer that is gone, or stuck with a full socket, shows as such at the next receive().
    (void)DescriptorPassing::send(m_socket, &header, sizeof header, descriptor);
}

void RendererProcess::refuseUnlessCancelled(int page, const CancellationQuery *shouldCancel)
{
    // A renderer that ends as the user stops the run was most likely ended with it (a signal
    // sent to the whole session, say): that is a cancellation, not a failure of the file.
    if (shouldCancel && (*shouldCancel)()) {
        stop();
        throw PDFProcessingError(PDFProcessingError::cancelled);
    }
    refuse(page);
}

void RendererProcess::refuse(int page)
{
    stop();
    throw PDFProcessingError::makeRendererStopped(page);
}

RendererProcess::Message RendererProcess::receive(int page, const CancellationQuery *shouldCancel)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + m_pageTimeLimit;
    Clock::time_point nextQuery = Clock::now() + waitingPollInterval;
    Header header{};
    std::vector<unsigned char> payload;
    std::size_t headerBytes = 0;
    std::size_t payloadBytes = 0;
    for (;;) {
        if (m_socket < 0)
            refuse(page);
        if (headerBytes == sizeof header && payloadBytes == header.length)
            return Message{header.kind, std::move(payload)};

        pollfd ready{m_socket, POLLIN, 0};
        const int waitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(waitingPollInterval).count());
        const int polled = ::poll(&ready, 1, waitMs);
        if (polled > 0) {
            ssize_t count = 0;
            if (headerBytes < sizeof header) {
                count = ::read(m_socket, reinterpret_cast<unsigned char *>(&header) + headerBytes,
                               sizeof header - headerBytes);
            } else {
                count = ::read(m_socket, payload.data() + payloadBytes, header.length - payloadBytes);
            }
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN))
                refuseUnlessCancelled(page, shouldCancel);
            if (count > 0) {
                if (headerBytes < sizeof header) {
                    headerBytes += std::size_t(count);
                    if (headerBytes == sizeof header) {
                        if (header.length > largestPayload)
                            refuse(page);
                        payload.resize(header.length);
                    }
                } else {
                    payloadBytes += std::size_t(count);
                }
            }
        } else if (polled < 0 && errno != EINTR) {
            refuse(page);
        }
        const Clock::time_point now = Clock::now();
        if (shouldCancel && now >= nextQuery) {
            stopIfCancelled(*shouldCancel, [this] { stop(); });
            nextQuery = Clock::now() + waitingPollInterval;
        }
        if (now >= deadline)
            refuse(page);
    }
}

} // namespace pagrex::PDFRasterizer
