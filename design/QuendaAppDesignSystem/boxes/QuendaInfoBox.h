#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QWidget>

class QuendaSymbolImage;

// A message box with a tone: the tone's symbol image beside the content (13-point text in
// `text`), on `card` tinted with the tone at 8 %, outlined in `line`, with a 3-point stripe of
// the tone along its leading edge that follows the rounded corners.
class QuendaInfoBox : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `content`; text inside it takes the box's font and colour.
    QuendaInfoBox(QuendaTone tone, const QString &systemImage, QWidget *content, QWidget *parent = nullptr);

    QuendaTone tone() const { return m_tone; }
    void setTone(QuendaTone tone);
    void setSystemImage(const QString &systemImage);

    QuendaSymbolImage *image() const { return m_image; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaTone m_tone;
    QuendaSymbolImage *m_image;
    QWidget *m_content;
};
