// The installed renderer: no test switch, whatever the environment says.
#include "TestSwitch.h"

namespace pagrex::TestSwitch {

Settings read()
{
    return {};
}

void probeBeforeSandbox(const Settings &) {}

void probeInSandbox(const Settings &) {}

} // namespace pagrex::TestSwitch
