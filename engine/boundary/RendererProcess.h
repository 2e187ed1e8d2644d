#pragma once

#include "PDFRasterizer.h"
#include "RendererProtocol.h"

#include <chrono>
#include <filesystem>
#include <sys/types.h>
#include <vector>

namespace pagrex::PDFRasterizer {

// A renderer process (pagrex-render) started for one operation on one source, and the socket
// to it. It is found, in this order, at $PAGREX_RENDERER, beside the running program, in the
// libexec folder the program was installed with (../libexec/pagrex/ from its bin folder), and
// in the build tree this engine was built in.
class RendererProcess
{
public:
    // How long the renderer may stay silent, opening the source or drawing one page, before it
    // is stopped: some thirty times the slowest real page we know (05-issue1905-draw.pdf of the
    // test corpus, about 4 s at balanced, its largest preset, on two cores shared with other
    // work). $PAGREX_PAGE_TIME_LIMIT_MS overrides it, for tests.
    static constexpr std::chrono::milliseconds defaultPageTimeLimit{120'000};

    struct Message
    {
        RendererProtocol::Kind kind;
        std::vector<unsigned char> payload;
    };

    // Starts the renderer with these descriptors of the source (one per page worker; they are
    // duplicated into it, and stay the caller's) and sends it the request. Throws
    // std::system_error when no process can be started, std::filesystem::filesystem_error when
    // the program is nowhere to be found.
    RendererProcess(const std::vector<int> &sourceDescriptors, RendererProtocol::Kind request, QualityPreset quality);
    // Ends the renderer, however far it is, and waits for it.
    ~RendererProcess();
    RendererProcess(const RendererProcess &) = delete;
    RendererProcess &operator=(const RendererProcess &) = delete;

    // The next message. page is the page the renderer works on, 0 while it opens the source:
    // the renderer's ending, silence beyond the time limit, or a header that makes no sense
    // throw rendererStopped(page). shouldCancel, when given, is asked every waitingPollInterval
    // meanwhile; a yes ends the renderer and throws cancelled.
    Message receive(int page, const CancellationQuery *shouldCancel);

    // Waits for the answer to opening a source: its page count, or the failure the renderer
    // reports (unreadableInput, encryptedInput, emptyDocument), or rendererStopped(0); or
    // cancelled, as receive() does.
    int receivePageCount(const CancellationQuery *shouldCancel = nullptr);
    // Throws the failure a failed message reports, as it was thrown in the renderer;
    // rendererStopped(page) when it makes no sense.
    [[noreturn]] void throwFailure(const Message &message, int page);
    // Hands the renderer of an inspectEach run one more source.
    void sendSource(int descriptor);

    // Ends the renderer and throws rendererStopped(page): for a message that does not parse.
    [[noreturn]] void refuse(int page);

private:
    [[noreturn]] void refuseUnlessCancelled(int page, const CancellationQuery *shouldCancel);
    void stop() noexcept;

    pid_t m_pid = -1;
    int m_socket = -1;
    std::chrono::milliseconds m_pageTimeLimit;
};

} // namespace pagrex::PDFRasterizer
