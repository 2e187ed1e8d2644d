// Linked into every test program: the engine's operations run in the renderer's test build,
// which has the test switch (renderer/TestSwitch.h). A PAGREX_RENDERER already set wins.
#include <cstdlib>

namespace {

const bool chosen = ::setenv("PAGREX_RENDERER", PAGREX_TESTING_RENDERER, 0) == 0;

} // namespace
