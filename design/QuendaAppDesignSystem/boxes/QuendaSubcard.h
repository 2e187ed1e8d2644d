#pragma once

#include <QWidget>

#include <optional>

class QuendaBoxHeader;

// A grouping card inside a section: a `muted` header at least 35 points high (optional symbol
// image and small-caps title), a hairline, then the content; on a `background` surface with
// radius 8 and a `line` outline. The content column is inset 13 points from the sides.
class QuendaSubcard : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `content` (may be null).
    QuendaSubcard(const QString &title, const std::optional<QString> &systemImage, QWidget *content,
                  QWidget *parent = nullptr);

    QString title() const;
    void setSystemImage(const std::optional<QString> &systemImage);

    QuendaBoxHeader *header() const { return m_header; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaBoxHeader *m_header;
    QWidget *m_content;
};
