#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

class QBoxLayout;

#include <optional>

// A symbol image named like a system symbol ("xmark", "chevron.up"), drawn as a Phosphor
// glyph in a fixed frame. Its colour is the surrounding foreground unless one is set.
class QuendaSymbolImage : public QWidget
{
    Q_OBJECT

public:
    QuendaSymbolImage(const QString &name, qreal size, const QSize &frame, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    void setColor(const std::optional<QuendaColor> &color);

    // Keeps image, a square symbol of size at the start of layout, showing name: made on first
    // use, deleted when there is no name. For the optional symbols of headers and tiles.
    static void showLeading(QuendaSymbolImage *&image, const std::optional<QString> &name, int size, QBoxLayout *layout,
                            const std::optional<QuendaColor> &color, Qt::Alignment alignment = {});

    // The glyph drawn for a symbol name; nullopt for names outside the table (they draw nothing).
    static std::optional<char32_t> codePoint(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_size;
    std::optional<QuendaColor> m_color;
};
