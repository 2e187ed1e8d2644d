#pragma once

#include "QuendaColor.h"

#include <QWidget>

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

    // The glyph drawn for a symbol name; nullopt for names outside the table (they draw nothing).
    static std::optional<char32_t> codePoint(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_size;
    std::optional<QuendaColor> m_color;
};
