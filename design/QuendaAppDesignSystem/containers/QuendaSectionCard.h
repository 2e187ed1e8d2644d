#pragma once

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class QuendaSymbolImage;
class QuendaText;

// A titled card: a header at least 43 points high (optional symbol image, title, optional
// trailing accessory), a hairline, then the content; on a rounded `card` surface with a
// `line` outline. The content column is inset 17 points from the card's sides; it is usually
// QuendaSettingRows.
class QuendaSectionCard : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `content` and `trailing` (either may be null).
    QuendaSectionCard(const QString &title, const std::optional<QString> &systemImage, QWidget *content,
                      QWidget *trailing = nullptr, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    void setSystemImage(const std::optional<QString> &systemImage);

    QWidget *header() const { return m_header; }
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_header;
    QHBoxLayout *m_headerLayout;
    QuendaSymbolImage *m_image = nullptr;
    QuendaText *m_title;
    QWidget *m_content;
};
