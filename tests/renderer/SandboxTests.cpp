// The sandbox, tried from inside the real renderer (its test build): each probe tries one
// thing a compromised renderer would try, and must find it refused, or be killed for it.
#include "FixturePDF.h"
#include "RendererProtocol.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace pagrex::RendererProtocol;

namespace {

struct Outcome
{
    std::string said; // what the renderer wrote on its socket
    int signal = 0; // the signal that ended it, if one did
};

// Starts the renderer as the engine would, with pipes on its standard descriptors and only
// the probe in its environment, asks it to inspect the source, and collects what it says.
Outcome probe(const std::string &name, const fs::path &source)
{
    const char *renderer = std::getenv("PAGREX_RENDERER");
    int sockets[2], pipes[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    EXPECT_EQ(::pipe2(pipes, O_CLOEXEC), 0);
    const int file = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[0], 0);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 2);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], socketDescriptor);
    posix_spawn_file_actions_adddup2(&actions, file, firstSourceDescriptor);
    std::string variable = "PAGREX_RENDER_TEST=probe:" + name;
    char *arguments[] = {const_cast<char *>("pagrex-render"), nullptr};
    char *environment[] = {variable.data(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, renderer, &actions, nullptr, arguments, environment), 0);
    posix_spawn_file_actions_destroy(&actions);
    for (const int descriptor : {sockets[1], pipes[0], pipes[1], file})
        ::close(descriptor);

    PayloadWriter request;
    // Inspect one source: 150 dpi, JPEG quality 65, colour, every page.
    request.put(Header{Kind::inspect, requestFieldsSize});
    for (const std::int32_t field : {150, 65, 0, 1, 0})
        request.put(field);
    EXPECT_EQ(::write(sockets[0], request.bytes().data(), request.bytes().size()), ssize_t(request.bytes().size()));
    Outcome outcome;
    char buffer[256];
    pollfd ready{sockets[0], POLLIN, 0};
    while (::poll(&ready, 1, 30'000) > 0) {
        const ssize_t count = ::read(sockets[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        outcome.said.append(buffer, std::size_t(count));
    }
    ::close(sockets[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        outcome.signal = WTERMSIG(status);
    return outcome;
}

bool kernelHasLandlock()
{
    return ::syscall(SYS_landlock_create_ruleset, nullptr, 0, 1 /* LANDLOCK_CREATE_RULESET_VERSION */) >= 1;
}

class Sandbox : public testing::Test
{
protected:
    void SetUp() override
    {
        fixture::writeFilledDocument(folder / "in.pdf", 1);
        std::FILE *secret = std::fopen((folder / "secret.txt").c_str(), "w");
        std::fputs("readable by this user", secret);
        std::fclose(secret);
    }
    TestFolder folder;
};

} // namespace

TEST_F(Sandbox, RefusesWhatACompromisedRendererWouldTry)
{
    const std::string secret = (folder / "secret.txt").string();
    struct Row
    {
        std::string probe;
        std::string said; // empty: killed by the filter instead
    };
    const Row rows[] = {
        // what it holds
        {"descriptors", "descriptors: null null null\n"},
        {"address-space", "address-space: hard\n"},
        // memory: the budget of the whole process refuses what its address space would allow
        {"allocate:1073741824", "allocate: ok\n"},
        {"allocate:2147483648", "allocate: ENOMEM\n"},
        {"allocate-aligned:2147483648", "allocate-aligned: ENOMEM\n"},
        // files: not opened, not even looked at; its own descriptors still work
        {"open:" + secret, "open: EACCES\n"},
        {"stat-path:" + secret, "stat-path: EACCES\n"},
        {"stat-descriptor", "stat-descriptor: ok\n"},
        // threads work; processes and namespaces do not
        {"thread", "thread: ok\n"},
        {"clone3", "clone3: ENOSYS\n"},
        {"clone-process", ""},
        {"clone-namespace", ""},
        // no signals aimed through the socket, no executable memory, no other process's facts
        {"fcntl-setown", ""},
        {"fcntl-setsig", ""},
        {"fcntl-async", ""},
        {"exec-memory", ""},
        {"exec-protect", ""},
        {"prlimit-other:1", ""},
        {"affinity-other:1", ""},
        {"socket", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.probe);
        const Outcome outcome = probe(row.probe, folder / "in.pdf");
        EXPECT_EQ(outcome.said, row.said);
        EXPECT_EQ(outcome.signal, row.said.empty() ? SIGSYS : 0);
    }
}

TEST_F(Sandbox, KeepsNoCapabilityEvenStartedAsRoot)
{
    const Outcome outcome = probe("capabilities", folder / "in.pdf");
    EXPECT_EQ(outcome.said.rfind("capabilities: none", 0), 0u) << outcome.said;
    // Only a process with CAP_SETPCAP can empty its bounding set; one without has nothing to
    // lose there, since the renderer never executes a program.
    if (::geteuid() == 0)
        EXPECT_EQ(outcome.said, "capabilities: none, bounding 0\n");
}

TEST_F(Sandbox, LandlockAloneRefusesToOpenAFile)
{
    if (!kernelHasLandlock())
        GTEST_SKIP() << "the kernel has no Landlock";
    // The filter lets the open through here: Landlock must refuse it by itself.
    const Outcome outcome = probe("landlock-open:" + (folder / "secret.txt").string(), folder / "in.pdf");
    EXPECT_EQ(outcome.said, "landlock-open: EACCES\n");
}
