#include "QuendaIconFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>

namespace {
const QString resourcePath = QStringLiteral(":/fonts/Phosphor-Regular.ttf");
}

QString QuendaIconFont::family()
{
    return QStringLiteral("Phosphor");
}

void QuendaIconFont::registerOnce()
{
    // A function-local static runs exactly once, even under concurrent first use.
    static const bool done = [] {
        // Without the resource nothing is registered; the result of a registration is not checked.
        if (QFile::exists(resourcePath))
            QFontDatabase::addApplicationFont(resourcePath);
        return true;
    }();
    Q_UNUSED(done);
}

QFont QuendaIconFont::font(qreal size)
{
    registerOnce();
    QFont font(family());
    font.setPixelSize(qMax(1, qRound(size)));
    // The font also maps a-z for ligatures and must never lend or borrow glyphs.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void QuendaIconFont::paintGlyph(QPainter &painter, const QRectF &frame, char32_t codePoint, qreal size,
                                const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(size));
    painter.setPen(color);
    const char32_t text[] = {codePoint};
    painter.drawText(frame, Qt::AlignCenter, QString::fromUcs4(text, 1));
    painter.restore();
}
