#pragma once

#include <QString>
#include <QStringList>

namespace pagrex {

class InstanceServer;

// One pagrex per user: the first launch serves a local socket, and every later launch hands
// its files to it and ends.
class SingleInstance
{
public:
    enum class Role {
        // No instance was running: this one now serves the socket and goes on.
        primary,
        // A running instance took the files: this launch is done.
        handedOver,
        // A running instance answered but did not take the files.
        notHandedOver,
        // No instance answered and the socket could not be served: this one goes on alone.
        alone,
    };

    // pagrex.socket in the user's runtime folder ($XDG_RUNTIME_DIR, or Qt's private
    // substitute, a folder only the user can enter).
    static QString defaultSocketPath();

    // Sends filePaths (absolute) to the instance serving socketPath, if one answers;
    // otherwise makes server serve it. A lock beside the socket keeps two launches at the
    // same moment from both serving it.
    static Role start(const QString &socketPath, const QStringList &filePaths, InstanceServer &server);
};

} // namespace pagrex
