// pagrex-replay-renderer: a renderer that lies. Started by the engine in place of pagrex-render
// (PAGREX_RENDERER), it reads the engine's request from the socket, sends the bytes of the
// script PAGREX_REPLAY_SCRIPT names whatever the request, and exits. It reads no PDF.
#include "RendererProtocol.h"
#include "ReplayScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using pagrex::RendererProtocol::socketDescriptor;

bool readAll(void *data, std::size_t size)
{
    auto *bytes = static_cast<unsigned char *>(data);
    while (size > 0) {
        const ssize_t count = ::read(socketDescriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= std::size_t(count);
    }
    return true;
}

// False once the engine has stopped listening.
bool sendAll(const unsigned char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t count = ::send(socketDescriptor, bytes, size, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= std::size_t(count);
    }
    return true;
}

bool sendZeros(std::uint64_t count)
{
    static const std::vector<unsigned char> zeros(std::size_t(1) << 20, 0);
    for (; count > 0; count -= std::min<std::uint64_t>(count, zeros.size())) {
        if (!sendAll(zeros.data(), std::size_t(std::min<std::uint64_t>(count, zeros.size()))))
            return false;
    }
    return true;
}

} // namespace

int main()
{
    pagrex::RendererProtocol::Header request{};
    std::vector<unsigned char> payload;
    if (!readAll(&request, sizeof request))
        return EXIT_FAILURE;
    payload.resize(request.length);
    if (!readAll(payload.data(), payload.size()))
        return EXIT_FAILURE;
    const char *script = std::getenv("PAGREX_REPLAY_SCRIPT");
    for (const replay::Part &part : replay::readScript(script ? script : "")) {
        if (!sendAll(part.bytes.data(), part.bytes.size()) || !sendZeros(part.zeros))
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
