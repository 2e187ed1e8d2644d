#pragma once

#include "CommandLine.h"
#include "ExitStatus.h"

namespace pagrex::cli {

// Works the job's files one after another, writing one line per file on standard output and
// each failure on standard error. Returns the process's exit status.
ExitStatus runJob(const Job &job);

} // namespace pagrex::cli
