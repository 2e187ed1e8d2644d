#pragma once

#include "WorkspaceService.h"

#include <functional>
#include <memory>

namespace pagrex {

// The desktop's own services: the file manager (org.freedesktop.FileManager1 on the session
// bus) shows a saved file; QDesktopServices opens addresses. Nothing here waits for an answer.
// An address that nothing on the desktop takes is handed to the failure handler.
class DesktopWorkspace : public WorkspaceService
{
public:
    // Hands an address to the desktop; false when nothing there takes it.
    using Opener = std::function<bool(const QUrl &)>;
    using FailureHandler = std::function<void(const QUrl &)>;

    // open: QDesktopServices::openUrl by default.
    explicit DesktopWorkspace(Opener open = {});

    // Called with the address (a folder's too) that could not be opened.
    void onFailure(FailureHandler handler) { *m_failed = std::move(handler); }

    // Asks the file manager to show the file selected; when no file manager answers in time,
    // or there is no session bus, opens the file's folder instead.
    void revealFile(const QString &path) override;
    void openURL(const QUrl &url) override;

private:
    // Opens the address, or reports it.
    void open(const QUrl &url) const;

    Opener m_open;
    // Shared with the answers still awaited from the file manager.
    std::shared_ptr<FailureHandler> m_failed = std::make_shared<FailureHandler>();
};

} // namespace pagrex
