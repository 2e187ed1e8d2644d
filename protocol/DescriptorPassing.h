#pragma once

#include <cstddef>

// One open descriptor handed across the socket with a few bytes (SCM_RIGHTS): how the engine
// gives a running renderer one more source without a path.
namespace pagrex::DescriptorPassing {

// Sends the bytes and a copy of descriptor in one message, retrying when interrupted. False
// when the message could not be sent (the other side gone, or its socket full).
bool send(int socket, const void *bytes, std::size_t size, int descriptor);

// Receives one message of exactly size bytes carrying exactly one descriptor, which it returns
// (close-on-exec); -1 when the message is anything else or the socket is closed. A descriptor
// that came with a message of the wrong shape is closed.
int receive(int socket, void *bytes, std::size_t size);

} // namespace pagrex::DescriptorPassing
