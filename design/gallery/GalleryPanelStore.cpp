/*
 * Returns a function-local static QSettings, built on first call and shared by every caller.
 */
#include "GalleryPanelStore.h"

#include <QSettings>

QSettings &galleryPanelStore()
{
    static QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quenda-gallery"),
                           QStringLiteral("panels"));
    return store;
}
