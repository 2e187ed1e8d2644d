#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// How a child process ended, as its parent saw it.
struct ChildExit
{
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0; // the signal that ended it, or 0
    // Largest resident set of the child and the processes it started, at least: the most of
    // each one's own peak (VmHWM) summed over those alive together, as seen every few
    // milliseconds, and never less than the largest of any one of them (ru_maxrss).
    long peakMemoryKiB = 0;
    std::string output; // standard output
    std::string errors; // standard error
};

struct ChildLimits
{
    std::size_t addressSpaceBytes; // RLIMIT_AS
    std::size_t stackBytes = 0; // RLIMIT_STACK, as `ulimit -s` sets it; 0 keeps the parent's
};

// A program run as a child process with its address space limited, so that a runaway
// allocation fails inside it instead of taking the machine. It never outlives the test: it is
// killed when its parent dies and when this object goes before it has ended.
class ChildProcess
{
public:
    // Starts the program; its standard output and error go to files in scratch, and its
    // TMPDIR is tmpdir.
    ChildProcess(const std::vector<std::string> &arguments, const ChildLimits &limits,
                 const std::filesystem::path &tmpdir, const std::filesystem::path &scratch);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    void sendSignal(int signal);
    // The processes the child started that are still running (its renderer), read from /proc.
    std::vector<pid_t> children() const;
    // Whether the child has ended; it can still be waited for.
    bool hasEnded() const;
    // Whether the child has the file open, read from /proc.
    bool holdsOpen(const std::filesystem::path &file) const;
    // Waits for the child to end, watching its processes' memory meanwhile; there is no time
    // limit here (ctest's is the bound).
    ChildExit wait();

private:
    pid_t m_pid = -1;
    std::filesystem::path m_outputFile;
    std::filesystem::path m_errorFile;
};
