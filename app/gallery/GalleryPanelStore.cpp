/*
 * Opens the gallery's JSON store once, on the first call, and keeps it for the process.
 */
#include "GalleryPanelStore.h"

#include <DefaultsStore.h>

#include <memory>

QSettings &galleryPanelStore()
{
    using namespace pagrex;
    static const std::unique_ptr<QSettings> store =
        DefaultsStore::open(DefaultsStore::userFilePath(QStringLiteral("quenda-gallery")));
    return *store;
}
