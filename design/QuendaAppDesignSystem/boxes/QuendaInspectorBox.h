#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QWidget>

#include <optional>

class QuendaBoxHeader;

// A box for inspector panes: a small-caps header (in the tone's colour, else `muted`), a
// hairline, then the content; on a `card` surface with radius 10, outlined in the tone's
// colour or `line`.
class QuendaInspectorBox : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `content` (may be null).
    QuendaInspectorBox(const QString &title, const std::optional<QString> &systemImage,
                       const std::optional<QuendaTone> &tone, QWidget *content, QWidget *parent = nullptr);

    QString title() const;
    void setSystemImage(const std::optional<QString> &systemImage);
    std::optional<QuendaTone> tone() const { return m_tone; }
    void setTone(const std::optional<QuendaTone> &tone);

    QuendaBoxHeader *header() const { return m_header; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaColor toneColor() const;

    QuendaBoxHeader *m_header;
    QWidget *m_content;
    std::optional<QuendaTone> m_tone;
};
