#pragma once

namespace pagrex::cli {

// The process's exit statuses.
enum ExitStatus {
    exitSuccess = 0,
    exitSomeFilesFailed = 1,
    exitUsageError = 2,
    exitInterrupted = 130, // as a shell reports a process ended by SIGINT
};

} // namespace pagrex::cli
