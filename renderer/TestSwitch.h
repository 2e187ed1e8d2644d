#pragma once

#include <chrono>
#include <string>

// What the tests make the renderer do. Only the test build of the renderer
// (pagrex-render-testing, never installed) reads PAGREX_RENDER_TEST (TestSwitch.cpp); the
// installed one has no switch at all (NoTestSwitch.cpp).
//   crash-on-page:N    crashes as page N is started
//   crash-on-source:N  crashes as it opens the Nth source of an inspectEach run
//   page-delay-ms:N    waits N ms before sending each page, as a slow document would
//   opening-kills      works as usual, but a call that opens a file in the sandbox kills it
//                      (but for glibc's look for the local time zone, made before then)
//   refuse-new:BYTES   operator new refuses every request that large, as when memory runs out
//                      partway through a file
//   probe:NAME[:ARG]   tries one thing the sandbox or the memory budget must refuse, writes
//                      one line on the socket saying how it went ("NAME: outcome") and exits
//                      (ProbeNames in TestSwitch.cpp); a call the filter forbids kills the
//                      process instead. probe:allocate:BYTES asks malloc for a block,
//                      probe:allocate-aligned:BYTES posix_memalign.
//                      probe:landlock-open:PATH enters the sandbox with opening files left to
//                      Landlock alone, to show that Landlock refuses on its own.
//                      probe:environment crashes unless the environment holds only these
//                      switches, and otherwise works as usual.
namespace pagrex::TestSwitch {

struct Settings
{
    int crashPage = 0;
    int crashSource = 0;
    std::chrono::milliseconds pageDelay{0};
    std::string probe;
    bool landlockOnly = false;
    bool openingKills = false;
};

Settings read();

// Runs a probe that must run before the sandbox (what the process holds), if one was asked.
void probeBeforeSandbox(const Settings &settings);
// Runs a probe of the sandbox itself, if one was asked, and exits.
void probeInSandbox(const Settings &settings);

} // namespace pagrex::TestSwitch
