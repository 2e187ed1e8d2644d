#include "QuendaFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QToolTip>
#include <QtMath>

namespace {
QString &typeface()
{
    static QString family;
    return family;
}

// Sizes are in points, which are Qt's device-independent pixels.
void applySize(QFont &font, qreal size)
{
    font.setPixelSize(qMax(1, qRound(size)));
}
} // namespace

QFont QuendaFont::system(qreal size, qreal weight)
{
    QFont font = typeface().isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(typeface());
    applySize(font, size);
    font.setWeight(QFont::Weight(platformWeight(weight)));
    return font;
}

bool QuendaFont::useTypeface(const QString &family)
{
    const bool available = !family.isEmpty() && QFontDatabase::hasFamily(family);
    typeface() = available ? family : QString();
    // What the toolkit draws itself (menus, tooltips, its dialogs) in the same typeface, at
    // the sizes of the controls beside it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setFont(system(13, 400));
        for (const char *menus : {"QMenu", "QMenuBar"})
            QApplication::setFont(system(13, 400), menus);
        QToolTip::setFont(system(12, 400));
    }
    return available;
}

QFont QuendaFont::monospaced(qreal size, qreal weight)
{
    const bool semibold = weight >= 600;
    // Fonts are found by family here, so the face name splits into family and weight.
    const QString face = monospacedFaceName(weight);
    QFont font;
    // The desktop's fixed-width font may be one Qt does not take for fixed pitch (Noto Sans Mono
    // on Debian), which would make digits proportional: a named fixed-pitch family comes first.
    if (const QString family = face.section(QLatin1Char('-'), 0, 0); QFontDatabase::hasFamily(family)) {
        font = QFont(family);
        font.setWeight(face.endsWith(QLatin1String("Bold")) ? QFont::Bold : QFont::Normal);
    } else if (QFontDatabase::hasFamily(fixedPitchFallback())) {
        font = QFont(fixedPitchFallback());
        font.setWeight(semibold ? QFont::Bold : QFont::Normal);
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setWeight(semibold ? QFont::DemiBold : QFont::Normal);
    }
    font.setStyleHint(QFont::Monospace);
    applySize(font, size);
    return font;
}

int QuendaFont::platformWeight(qreal weight)
{
    if (weight < 450)
        return QFont::Normal;
    if (weight < 550)
        return QFont::Medium;
    if (weight < 625)
        return QFont::DemiBold;
    if (weight < 675)
        return 650;
    return QFont::Bold;
}

QString QuendaFont::monospacedFaceName(qreal weight)
{
    return weight >= 600 ? QStringLiteral("Menlo-Bold") : QStringLiteral("Menlo-Regular");
}
