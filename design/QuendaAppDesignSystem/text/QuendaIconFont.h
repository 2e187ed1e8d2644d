#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRectF;
class QColor;

// The Phosphor icon font embedded in the program's resources. It is registered once per
// process, on first use; a missing resource leaves glyphs to a substitute font.
class QuendaIconFont
{
public:
    QuendaIconFont() = delete;

    static QString family();
    static void registerOnce();
    // The icon font at `size` points, never merged with other fonts for missing glyphs.
    static QFont font(qreal size);
    // Draws one glyph centred in `frame`.
    static void paintGlyph(QPainter &painter, const QRectF &frame, char32_t codePoint, qreal size, const QColor &color);
};
