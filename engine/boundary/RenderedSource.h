#pragma once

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
    // points and the preset (within the page limits), and JPEG bytes, up to their end marker,
    // whose frame gives that bitmap size and as many components as the colours say. The size is
    // in points (userUnit 1) unless a side is over 14,400 points and the source gave a unit:
    // then it stays in the source's units, and userUnit says how many points a unit measures.
    struct Page
    {
        double width = 0;
        double height = 0;
        double userUnit = 1;
        int rotation = 0;
        PDFStreamWriter::Colours colours = PDFStreamWriter::Colours::rgb;
        int pixelWidth = 0;
        int pixelHeight = 0;
        std::vector<unsigned char> jpeg;
        unsigned leftOutParts = 0; // LeftOutPart bits: what the renderer says it drew the page without
        // With recognition on, the words the renderer read on the page, checked as
        // RecognisedWords::wordsFrom checks them, in pixels of a bitmap of this size over the page.
        std::vector<RecognisedWords::Word> words;
        BitmapSize wordsBitmap;
    };

    // Opens the file (a regular file only, without blocking) and has a renderer open it as a PDF,
    // to count its pages and, with pageWorkers above 0, to draw them with that many workers at
    // the preset's resolution, reading their words when recognition is on. Throws
    // unreadableInput, encryptedInput, emptyDocument, rendererStopped(0) when the renderer ends
    // or stalls while it opens the source, what RendererProcess throws, and filesystem_error
    // when a language's data cannot be opened.
    RenderedSource(const std::filesystem::path &path, QualityPreset quality, int pageWorkers,
                   const TextRecognition &recognition = {});
    RenderedSource(const RenderedSource &) = delete;
    RenderedSource &operator=(const RenderedSource &) = delete;

    int pageCount() const { return m_pageCount; }
    // The source file's permission bits when it was opened.
    mode_t permissions() const { return m_file->permissions(); }

    // The next page, in page order; waits for it, asking shouldCancel every waitingPollInterval.
    // Throws the page's failure as the renderer reports it (cannotRenderPage, pageTooLarge),
    // rendererStopped(page) when the renderer ends, stalls (also past the document's time
    // limit) or sends what does not parse or does not pass the checks above (also JPEG bytes
    // beyond largestDocumentJPEGBytes for the document), cancelled, or std::bad_alloc when the renderer ran out of
    // memory outside a page.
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
    // The page a page message's fields describe, without its JPEG; nothing unless they describe
    // the next page and pass the checks.
    std::optional<Page> pageFrom(const std::vector<unsigned char> &fields) const;

    std::unique_ptr<RegularFile> m_file; // held open while the renderer reads it
    QualityPreset m_quality;
    bool m_recognising = false;
    std::unique_ptr<RendererProcess> m_renderer;
    int m_pageCount = 0;
    int m_nextPage = 0;
    std::uint64_t m_jpegBytesTaken = 0; // within largestDocumentJPEGBytes
    std::uint64_t m_wordBytesTaken = 0; // within RecognisedWords::largestDocumentPayloadBytes
};

} // namespace pagrex::PDFRasterizer
