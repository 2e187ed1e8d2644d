#include "GalleryPanelStore.h"

#include <DefaultsStore.h>

#include <memory>

QSettings &galleryPanelStore()
{
    using namespace pagrex;
    static const std::unique_ptr<QSettings> store =
        DefaultsStore::open(QSettings(DefaultsStore::jsonFormat(), QSettings::UserScope,
                                      QStringLiteral("quenda-gallery"), QStringLiteral("quenda-gallery"))
                                .fileName());
    return *store;
}
