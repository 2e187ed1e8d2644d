/*
 * Draws one icon-font glyph, looked up by a symbol name, in a fixed frame that ignores the mouse.
 * The name goes through codePoint()'s table, and a name missing from it paints nothing. The colour
 * is the set token colour, resolved for this widget's scheme, or else the surrounding foreground.
 * showLeading() manages an optional leading symbol held in a caller's pointer, creating it,
 * renaming it or deleting it.
 */
#include "QuendaSymbolImage.h"

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/text/QuendaIconFont.h>

#include <QBoxLayout>
#include <QHash>
#include <QPainter>

// image is passed by reference so that the caller's pointer is filled on creation and reset to
// null on deletion.
void QuendaSymbolImage::showLeading(QuendaSymbolImage *&image, const std::optional<QString> &name, int size,
                                    QBoxLayout *layout, const std::optional<QuendaColor> &color,
                                    Qt::Alignment alignment)
{
    if (!name) {
        delete image;
        image = nullptr;
        return;
    }
    // Size, colour and alignment apply only when the image is created; later calls on an existing
    // image change only its name.
    if (!image) {
        image = new QuendaSymbolImage(*name, size, QSize(size, size));
        image->setColor(color);
        // Index 0 puts the symbol before everything else in the layout.
        layout->insertWidget(0, image, 0, alignment);
    }
    image->setName(*name);
}

// Names match exactly, case included; anything else gives nullopt.
std::optional<char32_t> QuendaSymbolImage::codePoint(const QString &name)
{
    // System symbol names used by the design system and its callers, mapped to Phosphor glyphs.
    static const QHash<QString, char32_t> table = {
        {QStringLiteral("chevron.up"), 0xE13C},
        {QStringLiteral("chevron.down"), 0xE136},
        {QStringLiteral("xmark"), 0xE4F6},
        {QStringLiteral("eye"), 0xE220},
        {QStringLiteral("lock"), 0xE2FA},
        {QStringLiteral("circle.lefthalf.filled"), 0xE18C},
        {QStringLiteral("sun.max"), 0xE472},
        {QStringLiteral("moon"), 0xE330},
        {QStringLiteral("checkmark"), 0xE182},
        {QStringLiteral("info.circle"), 0xE2CE},
        {QStringLiteral("exclamationmark.triangle"), 0xE4E0},
        {QStringLiteral("gearshape"), 0xE272},
        {QStringLiteral("magnifyingglass"), 0xE30C},
        {QStringLiteral("plus"), 0xE3D4},
        {QStringLiteral("minus"), 0xE32A},
        {QStringLiteral("folder"), 0xE24A},
        {QStringLiteral("doc"), 0xE230},
        {QStringLiteral("star"), 0xE46A},
        {QStringLiteral("bell"), 0xE0CE},
        {QStringLiteral("trash"), 0xE4A6},
    };
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

QuendaSymbolImage::QuendaSymbolImage(const QString &name, qreal size, const QSize &frame, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_size(size)
{
    // The frame fixes the widget size; m_size is the glyph's font size, drawn centred inside it.
    setFixedSize(frame);
    // Mouse events go to the widget underneath, so the symbol never takes clicks from its control.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QuendaSymbolImage::setName(const QString &name)
{
    m_name = name;
    update();
}

void QuendaSymbolImage::setColor(const std::optional<QuendaColor> &color)
{
    m_color = color;
    update();
}

void QuendaSymbolImage::paintEvent(QPaintEvent *)
{
    // Looked up at each paint, so setting an unknown name blanks the symbol at the next repaint.
    const auto glyph = codePoint(m_name);
    if (!glyph)
        return;
    QPainter painter(this);
    const QColor color = m_color ? m_color->resolved(this) : QuendaForeground::resolve(this);
    QuendaIconFont::paintGlyph(painter, rect(), *glyph, m_size, color);
}
