#pragma once

#include "WorkspaceService.h"

#include <functional>

namespace pagrex {

// The desktop's own services: the file manager (org.freedesktop.FileManager1 on the session
// bus) shows a saved file; QDesktopServices opens addresses. Nothing here waits for an answer.
class DesktopWorkspace : public WorkspaceService
{
public:
    using Opener = std::function<void(const QUrl &)>;

    // open hands an address to the desktop; QDesktopServices::openUrl by default.
    explicit DesktopWorkspace(Opener open = {});

    // Asks the file manager to show the file selected; when no file manager answers in time,
    // or there is no session bus, opens the file's folder instead.
    void revealFile(const QString &path) override;
    void openURL(const QUrl &url) override;

private:
    Opener m_open;
};

} // namespace pagrex
