/*
 * Receives language data from the engine over a socket. A recognise header carries a count; then
 * each language comes as a passed descriptor with a header giving its name's length, followed by
 * the name. Each file is read whole into a process-wide map keyed by name. readLanguageFile then
 * serves Tesseract from that map by the base name of the path it asks for, opening nothing.
 */
#include "LanguageData.h"

#include "DescriptorPassing.h"
#include "RecognisedWords.h"
#include "RendererProtocol.h"

#include <cerrno>
#include <map>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagrex::LanguageData {

namespace {

using namespace RendererProtocol;

constexpr std::string_view dataSuffix = ".traineddata";

// Written once, before the page workers start, and only read after: Tesseract's reader is a
// plain function, with no object to hold it.
std::map<std::string, std::vector<char>, std::less<>> &received()
{
    // std::less<> lets find take readLanguageFile's string_view without building a std::string.
    static std::map<std::string, std::vector<char>, std::less<>> data;
    return data;
}

// The renderer's socket blocks: a short read is an engine that went away.
template <typename T> bool receiveValue(int socket, T &value)
{
    return ::recv(socket, &value, sizeof value, MSG_WAITALL) == ssize_t(sizeof value);
}

bool readWhole(int descriptor, std::vector<char> &bytes)
{
    struct stat status = {};
    // Only a regular, non-empty file no larger than largestLanguageBytes is read, so its size
    // fixes the buffer once.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
        std::uint64_t(status.st_size) > RecognisedWords::largestLanguageBytes)
        return false;
    bytes.resize(std::size_t(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread at the running offset leaves the descriptor's position alone. EINTR retries; 0 (a
        // file that shrank) or an error fails.
        const ssize_t count = ::pread(descriptor, bytes.data() + done, bytes.size() - done, off_t(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += std::size_t(count);
    }
    return true;
}

bool receiveLanguage(int socket, std::string &name)
{
    Header header{};
    const int descriptor = DescriptorPassing::receive(socket, &header, sizeof header);
    if (descriptor < 0)
        return false;
    std::vector<char> bytes;
    // The name is sized to at most the largest name plus one byte, so a huge header length
    // allocates little and then fails the size check. Any kind other than recognise sizes it to
    // zero, which fails at once.
    name.resize(header.kind == Kind::recognise ? std::min(header.length, RecognisedWords::largestLanguageNameBytes + 1)
                                               : 0);
    // The checks stop at the first failure, so a duplicate or malformed name is refused before its
    // file is read. The descriptor is closed below whether or not it was read.
    const bool ok = !name.empty() && name.size() == header.length &&
                    ::recv(socket, name.data(), name.size(), MSG_WAITALL) == ssize_t(name.size()) &&
                    RecognisedWords::isLanguageName(name) && !received().contains(name) && readWhole(descriptor, bytes);
    ::close(descriptor);
    if (ok)
        received().emplace(name, std::move(bytes));
    return ok;
}

} // namespace

bool receive(int socket, std::vector<std::string> &languages)
{
    Header header{};
    std::uint32_t count = 0;
    // The first message must be a recognise header whose payload is exactly the four-byte count.
    if (!receiveValue(socket, header) || header.kind != Kind::recognise || header.length != sizeof count ||
        !receiveValue(socket, count) || count > RecognisedWords::largestLanguageCount)
        return false;
    for (std::uint32_t n = 0; n < count; ++n) {
        std::string name;
        if (!receiveLanguage(socket, name))
            return false;
        // Names are pushed in the order received. If a later language fails, those already pushed
        // stay in languages.
        languages.push_back(name);
    }
    return true;
}

bool readLanguageFile(const char *path, std::vector<char> *data)
{
    std::string_view name(path);
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so a bare name is taken
    // whole: "eng.traineddata" gives "eng".
    name = name.substr(name.find_last_of('/') + 1);
    if (!name.ends_with(dataSuffix))
        return false;
    name.remove_suffix(dataSuffix.size());
    const auto found = received().find(name);
    if (found == received().end())
        return false;
    *data = found->second;
    return true;
}

} // namespace pagrex::LanguageData
