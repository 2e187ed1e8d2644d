#pragma once

class QSettings;

// Where the gallery keeps its panels' widths: a store of the application's own kind (JSON
// QSettings), in the gallery's own file, ~/.config/quenda-gallery/quenda-gallery.json.
QSettings &galleryPanelStore();
