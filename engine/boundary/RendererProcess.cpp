#include "RendererProcess.h"

#include "Cancellation.h"
#include "DescriptorPassing.h"
#include "PageLimits.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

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

// The renderer's whole environment: a cap on Tesseract's threads, huge pages for its large
// blocks, the two switches it reads, when set, and nothing else of the user's.
std::vector<std::string> rendererEnvironment()
{
    // Tesseract's parallel loops would start a team of threads in every page worker, each
    // spinning while it waits: the page workers are the parallelism. glibc's malloc asks for
    // transparent huge pages on the blocks it maps (bitmaps, the encoder's buffers): a fresh
    // renderer's first page otherwise takes a page fault every 4 kB of them, about a fifth of
    // a one-page file's CPU time.
    std::vector<std::string> environment = {"OMP_THREAD_LIMIT=1", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"};
    for (const char *name : {"PAGREX_RENDER_DEBUG", "PAGREX_RENDER_TEST"}) {
        if (const char *value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }
    return environment;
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

RendererProcess::RendererProcess(const std::vector<int> &sourceDescriptors, Kind request,
                                 const OutputSettings &settings)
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
    std::vector<std::string> environment = rendererEnvironment();
    std::vector<char *> variables;
    for (std::string &variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);
    const int error = ::posix_spawn(&m_pid, program.c_str(), &actions, &attributes, arguments, variables.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ::close(m_socket);
        throw std::system_error(error, std::generic_category(), "cannot start the renderer");
    }

    const std::vector<PageSelection::Range> &ranges = settings.pages.ranges();
    PayloadWriter message;
    message.put(Header{request, requestFieldsSize + std::uint32_t(ranges.size() * 2 * sizeof(std::int32_t))})
        .put(std::int32_t(settings.dpi))
        .put(std::int32_t(settings.jpegQuality))
        .put(std::int32_t(settings.colourMode))
        .put(std::int32_t(sourceDescriptors.size()))
        .put(std::int32_t(ranges.size()));
    for (const PageSelection::Range &range : ranges)
        message.put(std::int32_t(range.first)).put(std::int32_t(range.last));
    // Sent whole while the socket blocks: the renderer reads its request before anything else,
    // before it has read a byte of the source. A renderer that is already gone shows as such at
    // the first receive().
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
        // The whole process group, in case anything in it escaped the renderer's filter.
        ::kill(-m_pid, SIGKILL);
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
    const Message message = receiveReply(receiveHeader(0, shouldCancel), 0, shouldCancel);
    if (message.kind == Kind::failed)
        throwFailure(message, 0);
    PayloadReader reader(message.payload);
    std::int32_t pageCount = 0;
    if (message.kind != Kind::opened || !reader.get(pageCount) || pageCount < 1)
        refuse(0);
    if (pageCount > largestPageCount) {
        stop();
        throw PDFProcessingError(PDFProcessingError::tooManyPages);
    }
    return pageCount;
}

void RendererProcess::limitDocumentTime(int pageCount)
{
    m_documentDeadline = Clock::now() + m_pageTimeLimit + pageCount * (m_pageTimeLimit / pagesPerPageTimeLimit);
}

void RendererProcess::throwFailure(const Message &message, int page)
{
    // The page and pixel figure the renderer adds are its word only: the error names the page
    // this process waits for, and the limit a page too large is over.
    PayloadReader reader(message.payload);
    std::int32_t code = -1;
    if (message.payload.size() != largestReplyPayload || !reader.get(code))
        refuse(page);
    switch (code) {
    case PDFProcessingError::cannotRenderPage:
        if (page > 0)
            throw PDFProcessingError::makeCannotRenderPage(page);
        break;
    case PDFProcessingError::pageTooLarge:
        if (page > 0)
            throw PDFProcessingError::makePageTooLarge(page, maximumPixelsPerPage + 1);
        break;
    case PDFProcessingError::unreadableInput:
    case PDFProcessingError::encryptedInput:
    case PDFProcessingError::emptyDocument:
        if (page == 0)
            throw PDFProcessingError(PDFProcessingError::Case(code));
        break;
    case outOfMemory: throw std::bad_alloc();
    }
    // No other failure comes from a renderer, and none of a page before the pages or of the
    // source after it opened.
    refuse(page);
}

void RendererProcess::sendSource(int descriptor)
{
    const Header header{Kind::inspectEach, 0};
    // A renderer that is gone, or stuck with a full socket, shows as such at the next receive().
    (void)DescriptorPassing::send(m_socket, &header, sizeof header, descriptor);
}

void RendererProcess::sendLanguages(const std::vector<Language> &languages)
{
    PayloadWriter count;
    count.put(Header{Kind::recognise, sizeof(std::uint32_t)}).put(std::uint32_t(languages.size()));
    // A renderer that is gone, or stuck with a full socket, shows as such at the next receive().
    (void)::send(m_socket, count.bytes().data(), count.bytes().size(), MSG_NOSIGNAL);
    for (const Language &language : languages) {
        const Header header{Kind::recognise, std::uint32_t(language.name.size())};
        if (DescriptorPassing::send(m_socket, &header, sizeof header, language.descriptor))
            (void)::send(m_socket, language.name.data(), language.name.size(), MSG_NOSIGNAL);
    }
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

Header RendererProcess::receiveHeader(int page, const CancellationQuery *shouldCancel)
{
    const Clock::time_point now = Clock::now();
    m_deadline = std::min(now + m_pageTimeLimit, m_documentDeadline);
    m_nextQuery = now + waitingPollInterval;
    Header header{};
    auto *bytes = reinterpret_cast<unsigned char *>(&header);
    for (std::size_t received = 0; received < sizeof header;)
        received += receiveSome(bytes + received, sizeof header - received, page, shouldCancel);
    return header;
}

std::vector<unsigned char> RendererProcess::receivePayload(std::size_t length, int page,
                                                           const CancellationQuery *shouldCancel)
{
    // Room for the bytes that came, at most twice over: a length is only the renderer's word.
    constexpr std::size_t firstRoom = 64 << 10;
    std::vector<unsigned char> payload;
    std::size_t received = 0;
    while (received < length) {
        if (received == payload.size())
            payload.resize(std::min(length, std::max(firstRoom, 2 * payload.size())));
        received += receiveSome(payload.data() + received, payload.size() - received, page, shouldCancel);
    }
    return payload;
}

RendererProcess::Message RendererProcess::receiveReply(const Header &header, int page,
                                                       const CancellationQuery *shouldCancel)
{
    if (header.length > largestReplyPayload)
        refuse(page);
    return Message{header.kind, receivePayload(header.length, page, shouldCancel)};
}

std::size_t RendererProcess::receiveSome(unsigned char *bytes, std::size_t most, int page,
                                         const CancellationQuery *shouldCancel)
{
    const int waitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(waitingPollInterval).count());
    for (;;) {
        if (m_socket < 0)
            refuse(page);
        pollfd ready{m_socket, POLLIN, 0};
        const int polled = ::poll(&ready, 1, waitMs);
        ssize_t count = -1;
        if (polled > 0) {
            count = ::read(m_socket, bytes, most);
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN))
                refuseUnlessCancelled(page, shouldCancel);
        } else if (polled < 0 && errno != EINTR) {
            refuse(page);
        }
        const Clock::time_point now = Clock::now();
        if (shouldCancel && now >= m_nextQuery) {
            stopIfCancelled(*shouldCancel, [this] { stop(); });
            m_nextQuery = Clock::now() + waitingPollInterval;
        }
        if (now >= m_deadline)
            refuse(page);
        if (count > 0)
            return std::size_t(count);
    }
}

} // namespace pagrex::PDFRasterizer
