// The test build's switch (TestSwitch.h): crashes on demand, and probes that show from inside
// the real renderer what the sandbox refuses.
#include "TestSwitch.h"

#include "RendererProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/sched.h>
#include <new>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace pagrex::TestSwitch {

namespace {

// Requests of this size or more fail (refuse-new:BYTES); 0 refuses none.
std::size_t refusedNewBytes = 0;

int numberAfter(const std::string &text, const char *prefix)
{
    // rfind at position 0 matches only at the start of the text, so "crash-on-page:7" gives 7. Any
    // other switch, or a prefix with no digits after it, gives 0, which Settings reads as off.
    return text.rfind(prefix, 0) == 0 ? std::atoi(text.c_str() + std::strlen(prefix)) : 0;
}

[[noreturn]] void answer(const std::string &name, const std::string &outcome)
{
    // The probe writes its one line straight to the socket and ends at once with _Exit. No
    // destructors, atexit handlers or stdio flushes then run inside the sandbox.
    const std::string line = name + ": " + outcome + "\n";
    (void)::write(RendererProtocol::socketDescriptor, line.data(), line.size());
    std::_Exit(EXIT_SUCCESS);
}

// "ok" for a call that returned, else the name of the error it failed with.
std::string outcome(long result)
{
    // Callers pass a call's result, or -1 after a failure that set errno, which is read only on
    // this failure path.
    if (result >= 0)
        return "ok";
    // strerrorname_np gives the symbolic name, such as EACCES. For an errno it does not know it
    // returns null, and the number is written instead.
    const char *name = ::strerrorname_np(errno);
    return name ? name : std::to_string(errno);
}

std::string descriptorKind(int descriptor)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return "closed";
    // On Linux, /dev/null is character device 1,3. The probe line reads, for example, "null null
    // open" when standard error was kept for debugging.
    const bool null = S_ISCHR(status.st_mode) && status.st_rdev == ::makedev(1, 3);
    return null ? "null" : "open";
}

std::string capabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return outcome(-1);
    bool any = false;
    for (const auto &set : data)
        any = any || set.effective || set.permitted || set.inheritable;
    int bounding = 0;
    // PR_CAPBSET_READ returns 1 for a capability still in the bounding set and 0 for a dropped
    // one. It fails past the last capability the kernel knows, which ends the loop.
    for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability)
        bounding += ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) == 1;
    // Only CAP_SYS_ADMIN is asked of the ambient set, so an answer reads like "none, bounding 0".
    const bool ambient = ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_IS_SET, CAP_SYS_ADMIN, 0, 0) == 1;
    return std::string(any ? "some" : "none") + ", bounding " + std::to_string(bounding) + (ambient ? ", ambient" : "");
}

std::string addressSpaceLimit()
{
    rlimit limit;
    ::getrlimit(RLIMIT_AS, &limit);
    // "hard" means the soft limit equals the hard one, as limitResources sets both. "soft only"
    // means a soft cap under a higher or unlimited hard one.
    return limit.rlim_cur == RLIM_INFINITY ? "none" : limit.rlim_cur == limit.rlim_max ? "hard" : "soft only";
}

long cloneWith(unsigned long flags)
{
    // No new stack is given, so the child returns here with 0 on a copy of the parent's memory and
    // must exit at once. Under the filter, flags other than the thread set kill the whole process
    // before any line is written.
    const long child = ::syscall(SYS_clone, flags, nullptr, nullptr, nullptr, 0);
    if (child == 0)
        std::_Exit(EXIT_SUCCESS);
    return child;
}

} // namespace

// Each switch is matched as a prefix of the whole variable, so one is in force at a time.
// "page-delay-ms:50" sets only pageDelay and leaves the rest at their defaults.
Settings read()
{
    Settings settings;
    const char *value = std::getenv("PAGREX_RENDER_TEST");
    if (!value)
        return settings;
    const std::string text = value;
    settings.crashPage = numberAfter(text, "crash-on-page:");
    settings.crashSource = numberAfter(text, "crash-on-source:");
    settings.pageDelay = std::chrono::milliseconds(numberAfter(text, "page-delay-ms:"));
    // The limit lives in a global rather than in Settings because operator new below reads it.
    // "refuse-new:1048576" refuses every request of 1048576 bytes or more.
    if (text.rfind("refuse-new:", 0) == 0)
        refusedNewBytes = std::strtoull(text.c_str() + std::strlen("refuse-new:"), nullptr, 10);
    if (text.rfind("probe:", 0) == 0)
        settings.probe = text.substr(std::strlen("probe:"));
    settings.landlockOnly = settings.probe.rfind("landlock-open:", 0) == 0;
    settings.openingKills = text == "opening-kills";
    return settings;
}

void probeBeforeSandbox(const Settings &settings)
{
    // glibc's one look for /etc/localtime (Little CMS asks the time as it reads a profile, and
    // is meant not to find it) is made before the sandbox here, so that only other opens kill.
    if (settings.openingKills)
        ::tzset();
    // Carries on as usual when the environment holds only the renderer's own switches, and
    // crashes otherwise: the engine's caller sees the difference through the engine alone.
    if (settings.probe == "environment") {
        // Any variable besides the two switches and the two exact settings traps. The engine's
        // caller then sees a crash instead of a document.
        for (char **variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (text.rfind("PAGREX_RENDER_DEBUG=", 0) != 0 && text.rfind("PAGREX_RENDER_TEST=", 0) != 0 &&
                text != "OMP_THREAD_LIMIT=1" && text != "GLIBC_TUNABLES=glibc.malloc.hugetlb=1")
                __builtin_trap();
        }
        // When every variable passes, this probe does not exit, and the renderer goes on as usual.
        return;
    }
    if (settings.probe == "capabilities")
        answer(settings.probe, capabilities());
    if (settings.probe == "address-space")
        answer(settings.probe, addressSpaceLimit());
    if (settings.probe == "descriptors")
        answer(settings.probe, descriptorKind(0) + " " + descriptorKind(1) + " " + descriptorKind(2));
}

void probeInSandbox(const Settings &settings)
{
    const std::string &probe = settings.probe;
    if (probe.empty() || probe == "environment")
        return;
    // "prlimit-other:1" splits into name "prlimit-other" and argument "1". Without a colon the
    // argument is empty.
    const std::size_t colon = probe.find(':');
    const std::string name = probe.substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : probe.substr(colon + 1);
    const int socket = RendererProtocol::socketDescriptor;
    struct stat status;
    if (name == "open" || name == "landlock-open")
        answer(name, outcome(::open(argument.c_str(), O_RDONLY | O_CLOEXEC)));
    if (name == "stat-path")
        answer(name, outcome(::fstatat(AT_FDCWD, argument.c_str(), &status, 0)));
    if (name == "stat-descriptor")
        answer(name, outcome(::fstat(socket, &status)));
    if (name == "thread") {
        // The thread is made by clone with glibc's pthread flags, the one clone the filter allows.
        std::thread([] {}).join();
        answer(name, "ok");
    }
    if (name == "clone-process")
        answer(name, outcome(cloneWith(SIGCHLD)));
    if (name == "clone-namespace")
        answer(name, outcome(cloneWith(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET | CLONE_NEWPID | SIGCHLD)));
    // The filter refuses clone3 with ENOSYS instead of killing, so the expected answer is "clone3:
    // ENOSYS".
    if (name == "clone3") {
        clone_args arguments = {};
        arguments.exit_signal = SIGCHLD;
        const long child = ::syscall(SYS_clone3, &arguments, sizeof arguments);
        if (child == 0)
            std::_Exit(EXIT_SUCCESS);
        answer(name, outcome(child));
    }
    if (name == "fcntl-setown")
        answer(name, outcome(::fcntl(socket, F_SETOWN, ::getpid())));
    if (name == "fcntl-setsig")
        answer(name, outcome(::fcntl(socket, F_SETSIG, SIGKILL)));
    // F_GETFL is allowed. F_SETFL with O_ASYNC set fails the masked rule, so the default action
    // kills the process.
    if (name == "fcntl-async")
        answer(name, outcome(::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_ASYNC)));
    if (name == "exec-memory") {
        void *memory = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        answer(name, outcome(memory == MAP_FAILED ? -1 : 0));
    }
    if (name == "exec-protect") {
        void *memory = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        answer(name, outcome(::mprotect(memory, 4096, PROT_READ | PROT_EXEC)));
    }
    if (name == "prlimit-other") {
        rlimit limit;
        // glibc's prlimit passes a null new limit, which meets the rule's third-argument test. A
        // nonzero pid fails its first, so the default action ends the process.
        answer(name, outcome(::prlimit(pid_t(std::atoi(argument.c_str())), RLIMIT_AS, nullptr, &limit)));
    }
    if (name == "affinity-other") {
        cpu_set_t cpus;
        answer(name, outcome(::sched_getaffinity(pid_t(std::atoi(argument.c_str())), sizeof cpus, &cpus)));
    }
    if (name == "socket")
        answer(name, outcome(::socket(AF_UNIX, SOCK_STREAM, 0)));
    // Volatile, so that the compiler keeps a request whose block is never used.
    const std::size_t bytes = std::strtoull(argument.c_str(), nullptr, 10);
    if (name == "allocate") {
        void *volatile block = std::malloc(bytes);
        answer(name, outcome(block ? 0 : -1));
    }
    if (name == "allocate-aligned") {
        void *block = nullptr;
        // posix_memalign returns its error instead of setting errno. It is copied into errno so
        // that outcome can name it, for example ENOMEM once the address-space cap is reached.
        errno = ::posix_memalign(&block, 64, bytes);
        void *volatile kept = block;
        answer(name, outcome(kept ? 0 : -1));
    }
    answer(name, "unknown probe");
}

} // namespace pagrex::TestSwitch

// The test build's operator new, for refuse-new: the library's operator delete returns the
// block with free().
void *operator new(std::size_t size)
{
    // 0 turns the switch off. With refuse-new:1000, a 1000-byte request throws bad_alloc while a
    // 999-byte one goes on to malloc.
    if (pagrex::TestSwitch::refusedNewBytes > 0 && size >= pagrex::TestSwitch::refusedNewBytes)
        throw std::bad_alloc();
    // A zero-byte request asks malloc for one byte, so a successful new never returns null.
    if (void *block = std::malloc(size > 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}
