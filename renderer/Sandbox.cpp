#include "Sandbox.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

// The allow-list names x86-64's calls, and the trapped stat reads x86-64's registers.
#ifndef __x86_64__
#error "the renderer's sandbox knows only x86-64's system calls"
#endif

namespace pagrex::Sandbox {

namespace {

void debugNote(const char *text)
{
    if (std::getenv("PAGREX_RENDER_DEBUG"))
        std::fprintf(stderr, "pagrex-render: %s\n", text);
}

// Every file-system right the running kernel's Landlock knows, so that none is left granted.
// Rights are numbered bits, each version adding to them: 13 in the first, refer in the second,
// truncate in the third, none in the fourth (network rights only), ioctl on devices in the
// fifth. Debian 12's kernel headers name only the first two versions' rights.
std::uint64_t fileSystemRights(int abi)
{
    const int bits = abi >= 5 ? 16 : abi >= 3 ? 15 : abi == 2 ? 14 : 13;
    return (std::uint64_t(1) << bits) - 1;
}

// A Landlock domain that handles every file-system right and grants none. glibc has no
// wrappers for these calls.
void restrictFileSystem()
{
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) {
        debugNote("the kernel has no Landlock: file access is refused by seccomp alone");
        return;
    }
    landlock_ruleset_attr attributes = {};
    attributes.handled_access_fs = fileSystemRights(int(abi));
    const long ruleset = ::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (ruleset < 0) {
        debugNote("cannot make a Landlock ruleset");
        return;
    }
    if (::syscall(SYS_landlock_restrict_self, ruleset, 0) != 0)
        debugNote("cannot enter the Landlock domain");
    ::close(int(ruleset));
}

// A stat of the descriptor itself (glibc's fstat: newfstatat with an empty path and
// AT_EMPTY_PATH) is made as the plain fstat call; a stat of any path fails as a missing
// permission, like opening it. The filter cannot read the path, so the call is trapped here.
void onTrappedCall(int, siginfo_t *info, void *context) noexcept
{
    const int savedErrno = errno;
    greg_t *registers = static_cast<ucontext_t *>(context)->uc_mcontext.gregs;
    long result = -EACCES;
    if (info->si_syscall == SYS_newfstatat) {
        const auto *path = reinterpret_cast<const char *>(registers[REG_RSI]);
        if (path && *path == '\0' && (registers[REG_R10] & AT_EMPTY_PATH)) {
            result = ::syscall(SYS_fstat, registers[REG_RDI], registers[REG_RDX]);
            if (result < 0)
                result = -errno;
        }
    }
    registers[REG_RAX] = result;
    errno = savedErrno;
}

bool trapStat()
{
    struct sigaction action = {};
    action.sa_sigaction = onTrappedCall;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGSYS, &action, nullptr) == 0;
}

bool allow(scmp_filter_ctx filter, int call)
{
    return seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
}

bool allowIf(scmp_filter_ctx filter, int call, scmp_arg_cmp condition)
{
    return seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, condition) == 0;
}

// Exactly the flags glibc's pthread_create passes: a thread sharing everything, never a new
// process or namespace.
constexpr scmp_datum_t threadFlags = CLONE_VM | CLONE_FS | CLONE_FILES | CLONE_SIGHAND | CLONE_THREAD | CLONE_SYSVSEM |
                                     CLONE_SETTLS | CLONE_PARENT_SETTID | CLONE_CHILD_CLEARTID;

bool installFilter(FileOpening opening)
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter)
        return false;
    // Every thread, present and future, under the same filter.
    bool ok = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    const int allowed[] = {
        // descriptors already open: the socket and the source
        SCMP_SYS(read),
        SCMP_SYS(readv),
        SCMP_SYS(pread64),
        SCMP_SYS(write),
        SCMP_SYS(writev),
        SCMP_SYS(lseek),
        SCMP_SYS(fstat),
        SCMP_SYS(close),
        // the sources to inspect, passed one after another
        SCMP_SYS(recvmsg),
        // memory
        SCMP_SYS(brk),
        SCMP_SYS(munmap),
        SCMP_SYS(mremap),
        SCMP_SYS(madvise),
        // threads
        SCMP_SYS(set_robust_list),
        SCMP_SYS(rseq),
        SCMP_SYS(futex),
        SCMP_SYS(sched_yield),
        SCMP_SYS(gettid),
        SCMP_SYS(getpid),
        SCMP_SYS(rt_sigprocmask),
        SCMP_SYS(rt_sigaction),
        SCMP_SYS(rt_sigreturn),
        SCMP_SYS(sigaltstack),
        // clocks and waiting
        SCMP_SYS(clock_gettime),
        SCMP_SYS(clock_getres),
        SCMP_SYS(gettimeofday),
        SCMP_SYS(clock_nanosleep),
        SCMP_SYS(nanosleep),
        // glibc's malloc, qsort and random numbers
        SCMP_SYS(getrandom),
        SCMP_SYS(sysinfo),
        SCMP_SYS(exit),
        SCMP_SYS(exit_group),
    };
    for (const int call : allowed)
        ok = ok && allow(filter, call);
    ok = ok && allowIf(filter, SCMP_SYS(clone), SCMP_A0(SCMP_CMP_EQ, threadFlags));
    // glibc falls back to clone, whose flags the filter can read.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
    // Memory is never executable: injected code cannot be run.
    ok = ok && allowIf(filter, SCMP_SYS(mmap), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    ok = ok && allowIf(filter, SCMP_SYS(mprotect), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    // What stdio and the source check ask of a descriptor; never signals on I/O (F_SETOWN,
    // F_SETSIG, O_ASYNC), which could be aimed at another process.
    for (const scmp_datum_t command : {F_GETFD, F_SETFD, F_GETFL})
        ok = ok && allowIf(filter, SCMP_SYS(fcntl), SCMP_A1(SCMP_CMP_EQ, command));
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(fcntl), 2, SCMP_A1(SCMP_CMP_EQ, F_SETFL),
                                SCMP_A2(SCMP_CMP_MASKED_EQ, O_ASYNC, 0)) == 0;
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_TRAP, SCMP_SYS(newfstatat), 0) == 0;
    // This process's own limit, read and never set; its own processors; a signal to itself
    // (abort()). Other processes' would tell which exist.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 2, SCMP_A0(SCMP_CMP_EQ, 0),
                                SCMP_A2(SCMP_CMP_EQ, 0)) == 0;
    ok = ok && allowIf(filter, SCMP_SYS(sched_getaffinity), SCMP_A0(SCMP_CMP_EQ, 0));
    ok = ok && allowIf(filter, SCMP_SYS(tgkill), SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(::getpid())));
    // A probe for a file fails as a missing permission instead of ending the process.
    // Unless opening is fatal: then the calls are left to the filter's default, which kills.
    const uint32_t openAction = opening == FileOpening::refused ? SCMP_ACT_ERRNO(EACCES) : SCMP_ACT_ALLOW;
    for (const int call : {SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat)})
        ok = ok && (opening == FileOpening::fatal || seccomp_rule_add(filter, openAction, call, 0) == 0);
    ok = ok && trapStat() && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

} // namespace

void isolateStandardDescriptors() noexcept
{
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int last = std::getenv("PAGREX_RENDER_DEBUG") ? 1 : 2;
    for (int descriptor = 0; descriptor <= last; ++descriptor) {
        // Without /dev/null, closed is the next best thing: the sandbox opens nothing later
        // that could take the number.
        if (null < 0 || ::dup2(null, descriptor) < 0)
            ::close(descriptor);
    }
    if (null > last)
        ::close(null);
}

bool dropCapabilities() noexcept
{
    // The bounding set can only be lowered with CAP_SETPCAP: a process without it has none to
    // drop there that matters, since no program is ever executed from here.
    for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability)
        ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

void limitResources(std::size_t bytes) noexcept
{
    rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0) {
        const rlim_t cap = limit.rlim_max == RLIM_INFINITY ? bytes : std::min<rlim_t>(bytes, limit.rlim_max);
        limit.rlim_cur = limit.rlim_max = std::min<rlim_t>(cap, limit.rlim_cur);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}

bool enter(FileOpening opening) noexcept
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    restrictFileSystem();
    return installFilter(opening);
}

} // namespace pagrex::Sandbox
