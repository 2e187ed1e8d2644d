/*
 * Lists a process's children by scanning every numeric entry under /proc and reading the first
 * line of its stat file. The parent field and the state field come after the last ')', and a
 * zombie, state "Z", is kept only when unwaited is set.
 */
#include "ChildProcesses.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

std::vector<pid_t> childProcesses(pid_t parent, bool unwaited)
{
    std::vector<pid_t> found;
    std::error_code error;
    // An error from the directory iterator ends the scan, and the processes found so far are
    // returned.
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry->path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (command) state ppid ...: the command may hold spaces, so read after its ')'.
        const std::size_t close = line.rfind(')');
        // A process that ended during the scan leaves an unreadable stat and so an empty line,
        // which is skipped here.
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        pid_t processParent = 0;
        if (fields >> state >> processParent && processParent == parent && (unwaited || state != "Z"))
            found.push_back(pid_t(std::stol(name)));
    }
    return found;
}
