#pragma once

#include <sys/types.h>
#include <vector>

// The processes whose parent is `parent`, read from /proc: those still running, and with
// unwaited those that have ended and were not waited for yet (zombies) too.
std::vector<pid_t> childProcesses(pid_t parent, bool unwaited = false);
