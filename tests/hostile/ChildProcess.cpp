/*
 * Runs a program in a forked child with its address space limited (and its stack, if asked), its
 * standard output and error sent to files in scratch, and its TMPDIR replaced. wait polls every 10
 * ms without reaping the child, summing the peak resident sets of the child and its child
 * processes. It then reaps the child with wait4 and reads both files. Setting m_pid to -1 there
 * keeps the destructor from killing a process that has already been reaped.
 */
#include "ChildProcess.h"

#include "ChildProcesses.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

// A file that cannot be opened reads as an empty string.
std::string contents(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The largest resident set a running process has had, from /proc; 0 once it is gone.
long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // A line such as "VmHWM:    1234 kB" gives 1234, because stol skips the leading blanks and
        // stops at the space.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &arguments, const ChildLimits &limits,
                           const std::filesystem::path &tmpdir, const std::filesystem::path &scratch)
    : m_outputFile(scratch / "child-output")
    , m_errorFile(scratch / "child-errors")
{
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // TMPDIR goes first, and any inherited TMPDIR entries are dropped, so the child sees only this
    // one.
    std::vector<std::string> environment = {"TMPDIR=" + tmpdir.string()};
    for (char **variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).substr(0, 7) != "TMPDIR=")
            environment.emplace_back(*variable);
    }
    std::vector<char *> envp;
    // envp points into environment's strings, so environment must not change until execve.
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // O_CLOEXEC keeps these descriptors out of the exec'd program; the dup2 copies on 1 and 2
    // don't carry the flag.
    const int output = ::open(m_outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int errors = ::open(m_errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The soft and hard limits are equal, so the child cannot raise them.
    const rlimit addressSpace{limits.addressSpaceBytes, limits.addressSpaceBytes};
    const rlimit stack{limits.stackBytes, limits.stackBytes};
    const pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the parent died before the line above
            ::_exit(127);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        ::setrlimit(RLIMIT_AS, &addressSpace);
        if (limits.stackBytes != 0)
            ::setrlimit(RLIMIT_STACK, &stack);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(output);
    ::close(errors);
    // The descriptors are closed before the throw, so a failed fork does not leak them.
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + arguments.front());
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void ChildProcess::sendSignal(int signal)
{
    ::kill(m_pid, signal);
}

bool ChildProcess::hasEnded() const
{
    siginfo_t info{};
    // WNOWAIT leaves the child waitable, so wait4 can still collect its status and rusage. While
    // the child runs, WNOHANG returns 0 with si_pid left 0, which is why si_pid is checked.
    return ::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == m_pid;
}

bool ChildProcess::holdsOpen(const std::filesystem::path &file) const
{
    const std::filesystem::path wanted = std::filesystem::canonical(file);
    std::error_code error;
    // Once the child is gone, its fd directory is unreadable and the loop ends with false.
    for (std::filesystem::directory_iterator entry("/proc/" + std::to_string(m_pid) + "/fd", error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry->path(), unreadable) == wanted)
            return true;
    }
    return false;
}

std::vector<pid_t> ChildProcess::children() const
{
    return childProcesses(m_pid);
}

ChildExit ChildProcess::wait()
{
    long treePeakKiB = 0;
    while (!hasEnded()) {
        long sum = peakResidentKiB(m_pid);
        for (const pid_t child : children())
            sum += peakResidentKiB(child);
        // For example, a child at 200 MB with a renderer at 500 MB records 700 MB, and the result
        // is the largest such sum over all polls.
        treePeakKiB = std::max(treePeakKiB, sum);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int status = 0;
    rusage usage{};
    if (::wait4(m_pid, &status, 0, &usage) != m_pid)
        throw std::runtime_error("cannot wait for the child process");
    m_pid = -1;
    ChildExit exit;
    exit.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // ru_maxrss, in KiB on Linux, still counts a peak that fell between polls.
    exit.peakMemoryKiB = std::max(treePeakKiB, usage.ru_maxrss);
    exit.output = contents(m_outputFile);
    exit.errors = contents(m_errorFile);
    return exit;
}
