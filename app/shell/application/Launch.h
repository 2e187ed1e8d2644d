#pragma once

namespace pagrex {

// The pagrex process: hands its files to a running instance and ends, or becomes the
// running instance and shows the window until the user quits. Returns the exit status.
int launch(int argc, char **argv);

} // namespace pagrex
