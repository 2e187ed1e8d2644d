#pragma once

class QSettings;

// Where the gallery keeps its panels' widths: an INI file of its own,
// ~/.config/quenda-gallery/panels.ini (under XDG_CONFIG_HOME when that is set).
QSettings &galleryPanelStore();
