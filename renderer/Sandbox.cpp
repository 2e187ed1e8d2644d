#include "Sandbox.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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

bool allow(scmp_filter_ctx filter, int call)
{
    return seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
}

bool installFilter()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter)
        return false;
    bool ok = true;
    const int allowed[] = {
        // descriptors already open: the socket and the source
        SCMP_SYS(read),
        SCMP_SYS(readv),
        SCMP_SYS(pread64),
        SCMP_SYS(write),
        SCMP_SYS(writev),
        SCMP_SYS(lseek),
        SCMP_SYS(fstat),
        SCMP_SYS(fcntl),
        SCMP_SYS(close),
        // the sources to inspect, passed one after another
        SCMP_SYS(recvmsg),
        // memory
        SCMP_SYS(brk),
        SCMP_SYS(mmap),
        SCMP_SYS(munmap),
        SCMP_SYS(mremap),
        SCMP_SYS(mprotect),
        SCMP_SYS(madvise),
        // threads: glibc tries clone3 first and falls back to clone
        SCMP_SYS(clone),
        SCMP_SYS(clone3),
        SCMP_SYS(set_robust_list),
        SCMP_SYS(rseq),
        SCMP_SYS(futex),
        SCMP_SYS(sched_yield),
        SCMP_SYS(sched_getaffinity),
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
    // fstat is newfstatat on an empty path: allowed for descriptors only.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(newfstatat), 1,
                                SCMP_A3(SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH)) == 0;
    // Reading a limit, never setting one.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 1, SCMP_A2(SCMP_CMP_EQ, 0)) == 0;
    // abort() signals its own process only.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                                SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(::getpid()))) == 0;
    // A probe for a file fails as a missing permission instead of ending the process.
    for (const int call : {SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat)})
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EACCES), call, 0) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

} // namespace

void limitAddressSpace(std::size_t bytes) noexcept
{
    rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > bytes) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? bytes : std::min<rlim_t>(bytes, limit.rlim_max);
        ::setrlimit(RLIMIT_AS, &limit);
    }
}

bool enter() noexcept
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    restrictFileSystem();
    return installFilter();
}

} // namespace pagrex::Sandbox
