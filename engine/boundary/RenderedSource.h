#pragma once

#include "OutputSettings.h"
#include "PDFRasterizer.h"
#include "PDFStreamWriter.h"
#include "RecognisedWords.h"
#include "RegularFile.h"
#include "RendererProcess.h"
#include "TextRecognition.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace pagrex::PDFRasterizer {

// A source PDF opened by the engine and handed, as open descriptors, to a renderer process that
// parses it, draws its pages and encodes them. Nothing of the source is parsed in this process.
class RenderedSource
{
public:
    // One page as the renderer sent it, checked: its number, a writable size in units and in
    // points, a right-angle rotation, the bitmap size this process expects from the size in
    // points and the settings' resolution (within the page limits), and a picture of the kind
    // the colour mode allows: JPEG bytes, up to their end marker, whose frame gives that bitmap
    // size and as many components as the colours say; or CCITT Group 4 codes of exactly that
    // bitmap, up to their end-of-block mark (bilevel true). The size is
    // in points (userUnit 1) unless a side is over 14,400 points and the source gave a unit:
    // then it stays in the source's units, and userUnit says how many points a unit measures.
    struct Page
    {
        double width = 0;
        double height = 0;
        double userUnit = 1;
        int rotation = 0;
        PDFStreamWriter::Colours colours = PDFStreamWriter::Colours::rgb;
        bool bilevel = false; // one bit a pixel in CCITT Group 4, else JPEG
        int pixelWidth = 0;
        int pixelHeight = 0;
        std::vector<unsigned char> picture;
        unsigned leftOutParts = 0; // LeftOutPart bits: what the renderer says it drew the page without
        // With recognition on, the words the renderer read on the page, checked as
        // RecognisedWords::wordsFrom checks them, in pixels of a bitmap of this size over the page.
        std::vector<RecognisedWords::Word> words;
        BitmapSize wordsBitmap;
    };

    // Opens the file (a regular file only, without blocking) and starts a renderer on it, which
    // opens it as a PDF to count its pages and, with pageWorkers above 0, draws the pages the
    // settings choose with that many workers, as the settings say, reading their words when
    // recognition is on. Does not wait for the renderer: open() does. Throws unreadableInput
    // when the file cannot be opened, what RendererProcess throws, and filesystem_error when a
    // language's data cannot be opened.
    RenderedSource(const std::filesystem::path &path, const OutputSettings &settings, int pageWorkers,
                   const TextRecognition &recognition = {});
    RenderedSource(const RenderedSource &) = delete;
    RenderedSource &operator=(const RenderedSource &) = delete;

    // Waits for the renderer's page count; once, before anything below. Throws unreadableInput,
    // encryptedInput, emptyDocument, tooManyPages, rendererStopped(0) when the renderer ends or
    // stalls while it opens the source, pagesOutsideDocument when a chosen page is not in it
    // (the renderer then draws nothing); with shouldCancel, cancelled as RendererProcess does.
    void open(const CancellationQuery *shouldCancel = nullptr);
    // Whether the path still names the file this source was opened from.
    bool isStill(const std::filesystem::path &path) const;
    // The page workers asked for, whatever the page count.
    int pageWorkers() const { return m_pageWorkers; }

    int pageCount() const { return m_pageCount; }
    // How many pages nextPage() gives: the chosen ones.
    int chosenPageCount() const { return int(m_chosenPages.size()); }
    // The source file's permission bits when it was opened.
    mode_t permissions() const { return m_file->permissions(); }

    // The next chosen page, in page order; waits for it, asking shouldCancel every waitingPollInterval.
    // Throws the page's failure as the renderer reports it (cannotRenderPage, pageTooLarge),
    // rendererStopped(page) when the renderer ends, stalls (also past the document's time
    // limit) or sends what does not parse or does not pass the checks above (also JPEG bytes
    // beyond largestDocumentJPEGBytes for the document), cancelled, or std::bad_alloc when the
    // renderer ran out of memory outside a page. Errors name the page's number in the source.
    Page nextPage(const CancellationQuery &shouldCancel);

private:
    // The parts a leftOut message names for the next page; stops the renderer unless the message
    // is one for that page naming known parts only.
    unsigned receiveLeftOutParts(const RendererProtocol::Header &header, const CancellationQuery &shouldCancel);
    // A words message's payload, within the bounds of one page's and of the document's, or
    // stops the renderer; also unless recognition is on.
    std::vector<unsigned char> receiveWords(const RendererProtocol::Header &header,
                                            const CancellationQuery &shouldCancel);
    // Gives the page the words of a payload, checked against the page's size; stops the
    // renderer unless they pass.
    void attachWords(Page &page, const std::vector<unsigned char> &payload);
    // The page a page message's fields describe, without its picture; nothing unless they
    // describe the next page and pass the checks.
    std::optional<Page> pageFrom(const std::vector<unsigned char> &fields) const;
    // The picture's bytes, up to its end, once they are what the page's fields say; nothing else.
    std::optional<std::size_t> pictureLength(const Page &page) const;

    std::unique_ptr<RegularFile> m_file; // held open while the renderer reads it
    OutputSettings m_settings;
    int m_pageWorkers;
    bool m_recognising = false;
    std::unique_ptr<RendererProcess> m_renderer;
    int m_pageCount = 0;
    std::vector<int> m_chosenPages; // indices, in order
    std::size_t m_nextPage = 0; // in m_chosenPages
    std::uint64_t m_jpegBytesTaken = 0; // within largestDocumentJPEGBytes
    std::uint64_t m_wordBytesTaken = 0; // within RecognisedWords::largestDocumentPayloadBytes
};

} // namespace pagrex::PDFRasterizer
