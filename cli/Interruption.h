#pragma once

namespace pagrex::cli::Interruption {

// Catches SIGINT and SIGTERM so that a run stops at the next page boundary instead of
// dying mid-page and leaving a staging file. A second signal ends the process at once.
void install();

// Whether a signal has asked the run to stop. Safe to call from any thread.
bool requested();

} // namespace pagrex::cli::Interruption
