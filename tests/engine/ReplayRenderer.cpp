// pagrex-replay-renderer: a renderer that lies. Started by the engine in place of pagrex-render
// (PAGREX_RENDERER), it reads the engine's request from the socket, sends the bytes of the
// script PAGREX_RENDER_TEST names whatever the request, and exits. It reads no PDF.
#include "RendererProtocol.h"
#include "ReplayScript.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <vector>

namespace {

using pagrex::RendererProtocol::socketDescriptor;

// The engine's request, whole, or false.
bool receive(void *bytes, std::size_t size)
{
    return ::recv(socketDescriptor, bytes, size, MSG_WAITALL) == ssize_t(size);
}

// False once the engine has stopped listening, as it does once it refuses what it reads.
bool sendZeros(std::FILE *socket, std::uint64_t count)
{
    static const std::vector<unsigned char> zeros(std::size_t(1) << 20, 0);
    while (count > 0) {
        const std::size_t part = std::size_t(std::min<std::uint64_t>(count, zeros.size()));
        if (std::fwrite(zeros.data(), 1, part, socket) != part)
            return false;
        count -= part;
    }
    return true;
}

} // namespace

int main()
{
    pagrex::RendererProtocol::Header request{};
    std::vector<unsigned char> payload;
    if (!receive(&request, sizeof request))
        return EXIT_FAILURE;
    payload.resize(request.length);
    if (!receive(payload.data(), payload.size()))
        return EXIT_FAILURE;
    // A write to an engine that stopped listening fails instead of killing this process.
    std::signal(SIGPIPE, SIG_IGN);
    std::FILE *socket = ::fdopen(socketDescriptor, "wb");
    // The engine passes the renderer nothing of its environment but the test switch.
    const char *script = std::getenv("PAGREX_RENDER_TEST");
    for (const replay::Part &part : replay::readScript(script ? script : "")) {
        if (std::fwrite(part.bytes.data(), 1, part.bytes.size(), socket) != part.bytes.size() ||
            !sendZeros(socket, part.zeros))
            return EXIT_FAILURE;
    }
    return std::fclose(socket) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
