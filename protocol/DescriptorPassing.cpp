/*
 * Sends and receives one message of a fixed size that carries exactly one descriptor as SCM_RIGHTS
 * ancillary data. Both sides build the same one-descriptor control buffer, and both retry a call
 * interrupted by a signal.
 */
#include "DescriptorPassing.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace pagrex::DescriptorPassing {

bool send(int socket, const void *bytes, std::size_t size, int descriptor)
{
    // Room for exactly one int descriptor, zeroed so that the header fields start out clear.
    char space[CMSG_SPACE(sizeof(int))] = {};
    iovec part{const_cast<void *>(bytes), size};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    cmsghdr *control = CMSG_FIRSTHDR(&message);
    control->cmsg_level = SOL_SOCKET;
    control->cmsg_type = SCM_RIGHTS;
    control->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(control), &descriptor, sizeof descriptor);
    ssize_t sent = -1;
    do {
        // MSG_NOSIGNAL makes a peer that has gone away fail the call instead of raising SIGPIPE.
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // A partial send counts as failure, just as a failed one does.
    return sent == ssize_t(size);
}

int receive(int socket, void *bytes, std::size_t size)
{
    char space[CMSG_SPACE(sizeof(int))] = {};
    iovec part{bytes, size};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    ssize_t count = -1;
    do {
        count = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (count < 0 && errno == EINTR);
    // The descriptor is checked before the byte count, so one that comes with a short message is
    // still taken and closed rather than left open.
    const cmsghdr *control = CMSG_FIRSTHDR(&message);
    if (!control || control->cmsg_level != SOL_SOCKET || control->cmsg_type != SCM_RIGHTS ||
        control->cmsg_len != CMSG_LEN(sizeof(int)))
        return -1;
    int descriptor = -1;
    std::memcpy(&descriptor, CMSG_DATA(control), sizeof descriptor);
    if (count != ssize_t(size)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace pagrex::DescriptorPassing
