#pragma once

class QWidget;

// One builder per gallery section.
QWidget *makeTokensSection();
QWidget *makeFontsSection();
QWidget *makeButtonsSection();
QWidget *makeIconButtonsSection();
QWidget *makeFormControlsSection();
QWidget *makeContainersSection();
// The selector opens the live menu on `overlay`; a static panel shows the rows' states.
QWidget *makeLanguagePickerSection(QWidget *overlay);

// The second page: window chrome, pipeline tabs, panels, boxes and tiles.
QWidget *makeWindowChromeSection();
QWidget *makePipelineTabsSection();
QWidget *makeResizablePanelsSection();
QWidget *makeBoxesSection();
QWidget *makeTilesSection();
