#pragma once

#include <QString>
#include <QUrl>

namespace pagrex {

// The desktop services a window asks for: showing a saved file and opening an address.
// Implementations return at once; they never wait for the desktop to answer.
class WorkspaceService
{
public:
    virtual ~WorkspaceService() = default;

    // Shows the file selected in the desktop's file manager, or at least its folder.
    virtual void revealFile(const QString &path) = 0;
    // Opens the address with the desktop's handler (browser, mail client, file manager).
    virtual void openURL(const QUrl &url) = 0;
};

} // namespace pagrex
