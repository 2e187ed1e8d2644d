#pragma once

#include "FilledBand.h"

namespace pagrex {

class AppCoordinator;
class AppSettings;
class PDFProcessingViewModel;
class WorkspaceService;

// The settings page: a header with the way back to the queue, then three cards (general,
// output, about) in a scrolling column. Every control writes straight to its model.
class SettingsView : public FilledBand
{
    Q_OBJECT

public:
    SettingsView(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
                 WorkspaceService &workspace, QWidget *parent = nullptr);
};

} // namespace pagrex
