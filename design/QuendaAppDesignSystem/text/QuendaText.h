#pragma once

#include <QuendaAppDesignSystem/painting/QuendaWholePixels.h>
#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

#include <optional>

// Text drawn in a token colour (or the surrounding foreground), on one line unless wrapping
// is switched on. Its font is the widget font, so a control can set it for its whole label.
class QuendaText : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit QuendaText(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // nullopt: the foreground of the surroundings.
    void setColor(const std::optional<QuendaColor> &color);
    // Wrapped text keeps its full height and follows the width it is given.
    void setWrapping(bool wrapping);
    // How a one-line text that does not fit is cut; Qt::ElideNone keeps its full width.
    void setElideMode(Qt::TextElideMode mode);
    void setAlignment(Qt::Alignment alignment);
    // Draws the text shifted onto whole points (layout is unchanged).
    void setWholePixels(const std::optional<QuendaWholePixels> &snap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool fitsOnOneLine(int width) const;

    QString m_text;
    std::optional<QuendaColor> m_color;
    bool m_wrapping = false;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QuendaWholePixels> m_wholePixels;
};
