#pragma once

#include "OutputSettings.h"
#include "PDFRasterizer.h"
#include "RendererProtocol.h"

#include <chrono>
#include <filesystem>
#include <string>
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
    // A document of N pages must be done within the page limit plus N times this share of it
    // (5 s a page by default): more than forty times the average of the slowest real
    // document we know, and still an end to a file of ten thousand pages that each take
    // nearly the page limit. The page ceiling (PageLimits.h) bounds the rest.
    static constexpr int pagesPerPageTimeLimit = 24;

    struct Message
    {
        RendererProtocol::Kind kind;
        std::vector<unsigned char> payload;
    };

    // Starts the renderer with these descriptors of the source (one per page worker; they are
    // duplicated into it, and stay the caller's) and sends it the request, with the settings it
    // draws by (valid ones: OutputSettings::isValid()). Throws std::system_error when no process
    // can be started, std::filesystem::filesystem_error when the program is nowhere to be found.
    RendererProcess(const std::vector<int> &sourceDescriptors, RendererProtocol::Kind request,
                    const OutputSettings &settings);
    // Ends the renderer, however far it is, and waits for it.
    ~RendererProcess();
    RendererProcess(const RendererProcess &) = delete;
    RendererProcess &operator=(const RendererProcess &) = delete;

    // The next message's header, from which the time limit runs for the whole message. page is
    // the page the renderer works on, 0 while it opens the source: the renderer's ending or its
    // silence beyond the time limit throw rendererStopped(page). shouldCancel, when given, is
    // asked every waitingPollInterval meanwhile, here and while the payload comes; a yes ends
    // the renderer and throws cancelled.
    RendererProtocol::Header receiveHeader(int page, const CancellationQuery *shouldCancel);
    // The next length bytes of the message, as receiveHeader waits for them. The buffer grows as
    // they arrive, never to more than twice what came: the caller bounds length first.
    std::vector<unsigned char> receivePayload(std::size_t length, int page, const CancellationQuery *shouldCancel);
    // The payload of an answer to opening a source or a failure report, after its header;
    // rendererStopped(page) when the header claims more than such a message holds.
    Message receiveReply(const RendererProtocol::Header &header, int page, const CancellationQuery *shouldCancel);

    // Waits for the answer to opening a source: its page count, or the failure the renderer
    // reports (unreadableInput, encryptedInput, emptyDocument), or rendererStopped(0), also for
    // a count below 1, or tooManyPages over largestPageCount (PageLimits.h); or cancelled, as
    // receiveHeader() does.
    int receivePageCount(const CancellationQuery *shouldCancel = nullptr);
    // From now on, every message must come before the document's time limit for this many
    // pages (pagesPerPageTimeLimit) as well as the page's: receiving throws rendererStopped past it.
    void limitDocumentTime(int pageCount);
    // Throws the failure a failed message reports, with this process's page number (and for
    // pageTooLarge the limit's figure, maximumPixelsPerPage + 1); rendererStopped(page) when it
    // makes no sense, or reports a page's failure while the source opens (page 0) or the
    // source's while a page is drawn.
    [[noreturn]] void throwFailure(const Message &message, int page);
    // Hands the renderer of an inspectEach run one more source.
    void sendSource(int descriptor);
    // Tells the renderer of a render run which languages to read words in, each with the
    // descriptor of its data (recognise messages); none: no words.
    struct Language
    {
        std::string name;
        int descriptor = -1;
    };
    void sendLanguages(const std::vector<Language> &languages);

    // Ends the renderer and throws rendererStopped(page): for a message that does not parse or
    // that the engine does not believe.
    [[noreturn]] void refuse(int page);

private:
    using Clock = std::chrono::steady_clock;

    // Some bytes of the message, at most `most`, as soon as any come.
    std::size_t receiveSome(unsigned char *bytes, std::size_t most, int page, const CancellationQuery *shouldCancel);
    [[noreturn]] void refuseUnlessCancelled(int page, const CancellationQuery *shouldCancel);
    void stop() noexcept;

    pid_t m_pid = -1;
    int m_socket = -1;
    std::chrono::milliseconds m_pageTimeLimit;
    Clock::time_point m_deadline; // for the message being received
    Clock::time_point m_documentDeadline = Clock::time_point::max(); // once the page count is known
    Clock::time_point m_nextQuery; // of shouldCancel
};

} // namespace pagrex::PDFRasterizer
