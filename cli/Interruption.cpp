#include "Interruption.h"

#include <atomic>
#include <csignal>

namespace pagrex::cli::Interruption {

namespace {

// Written from a signal handler: only a lock-free atomic is safe there.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void handleSignal(int)
{
    g_requested.store(true);
}

} // namespace

void install()
{
    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: if the engine cannot stop in time, a second signal must still end the run.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool requested()
{
    return g_requested.load();
}

} // namespace pagrex::cli::Interruption
