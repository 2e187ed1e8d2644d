#pragma once

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QuendaSymbolImage;
class QuendaText;

// An outlined tag, exactly 20 points high: an optional symbol image and 11-point text in the
// tone's colour, 7 points from a radius-2 outline of the same colour. It keeps its own size
// however little room its container has.
class QuendaTag : public QWidget, public QuendaForegroundSource
{
    Q_OBJECT

public:
    QuendaTag(const QString &text, const std::optional<QString> &systemImage, QuendaTone tone,
              QWidget *parent = nullptr);

    QString text() const;
    QuendaTone tone() const { return m_tone; }
    void setTone(QuendaTone tone);
    void setSystemImage(const std::optional<QString> &systemImage);

    QuendaColor foregroundColor() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QuendaSymbolImage *m_image = nullptr;
    QuendaText *m_text;
    QuendaTone m_tone;
};
