#pragma once

namespace pagrex::cli::Interruption {

// Catches SIGINT, SIGTERM and SIGHUP (the terminal closed) so that a run stops within a
// fraction of a second, even inside a page, instead of dying and leaving a staging file.
// A second signal ends the process at once.
void install();

// Whether a signal has asked the run to stop. Safe to call from any thread.
bool requested();

} // namespace pagrex::cli::Interruption
