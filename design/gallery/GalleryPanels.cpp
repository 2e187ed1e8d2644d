/*
 * Builds the "Resizable panels" section in a fixed 620 by 170 frame: a "Files" panel, a hairline,
 * a middle hint surface, a second hairline and an "Inspector" panel. Both panels keep their widths
 * in galleryPanelStore under keys made from their names, and the middle surface absorbs every
 * change in their widths. text and panelContent build the themed labels and the panels' heading
 * and key/value rows.
 */
#include "GalleryPanelStore.h"
#include "GallerySection.h"
#include "GallerySections.h"
#include "GallerySurface.h"

#include <QuendaAppDesignSystem/boxes/QuendaKeyValueRow.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/panels/QuendaPersistentPanel.h>
#include <QuendaAppDesignSystem/panels/QuendaResizeHandle.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaDesignPreferenceKey.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Regular weight (400) at a default size of 12, in the given colour token.
QuendaText *text(const QString &value, const QuendaColor &color, int size = 12)
{
    auto *t = new QuendaText(value);
    t->setFont(QuendaFont::system(size, 400));
    t->setColor(color);
    return t;
}

// The heading is created at weight 400 and then set to 600 at size 13. Each pair becomes a row
// with a muted key and a value in the text colour, and the stretch keeps the rows at the top of
// the panel surface.
QWidget *panelContent(const QString &title, const QList<QPair<QString, QString>> &rows)
{
    auto *content = new GallerySurface(QuendaTheme::panel());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    auto *heading = text(title, QuendaTheme::text(), 13);
    heading->setFont(QuendaFont::system(13, 600));
    layout->addWidget(heading);
    for (const auto &[key, value] : rows)
        layout->addWidget(new QuendaKeyValueRow(20, text(key, QuendaTheme::muted()), text(value, QuendaTheme::text())));
    layout->addStretch(1);
    return content;
}

// Both panels at their widest leave the middle 178 points of the 620: room for its text.
QuendaPersistentPanel *panel(const QString &name, QuendaPanelEdge edge, QWidget *content)
{
    // The name serves both as part of the preference key and as the panel's title; both panels
    // share the limits 130, 160 and 220.
    return new QuendaPersistentPanel(QuendaDesignPreferenceKey::panelWidth(QStringLiteral("QuendaGallery"), name),
                                     QuendaPanelWidth(130, 160, 220), edge, name, galleryPanelStore(), content);
}
} // namespace

QWidget *makeResizablePanelsSection()
{
    auto *section = new GallerySection(QStringLiteral("Resizable panels"));
    auto *frame = new QWidget;
    // With the frame's width fixed and stretch 1 on the middle, widening one panel narrows only
    // the middle surface, and the total stays 620.
    frame->setFixedSize(620, 170);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // "Files" uses the trailing edge and "Inspector" the leading edge, so each panel's edge faces
    // the middle.
    row->addWidget(panel(QStringLiteral("Files"), QuendaPanelEdge::trailing,
                         panelContent(QStringLiteral("Files"), {{QStringLiteral("Queued"), QStringLiteral("3")},
                                                                {QStringLiteral("Saved"), QStringLiteral("12")}})));
    row->addWidget(new QuendaHairline(true, QuendaTheme::line()));
    auto *middle = new GallerySurface(QuendaTheme::background());
    auto *middleLayout = new QVBoxLayout(middle);
    auto *hint = text(QStringLiteral("Drag either edge (double-click resets); Tab to a handle, then the arrow keys. "
                                     "Widths are kept in the gallery's settings."),
                      QuendaTheme::muted());
    hint->setWrapping(true);
    middleLayout->addWidget(hint);
    row->addWidget(middle, 1);
    row->addWidget(new QuendaHairline(true, QuendaTheme::line()));
    row->addWidget(panel(QStringLiteral("Inspector"), QuendaPanelEdge::leading,
                         panelContent(QStringLiteral("Inspector"), {{QStringLiteral("Size"), QStringLiteral("2.4 MB")},
                                                                    {QStringLiteral("Pages"), QStringLiteral("18")}})));
    section->addWide(0, frame, QStringLiteral("a panel on each side, handles on their inner edges"));
    return section;
}
