#pragma once

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QuendaSmallCapsTitle;
class QuendaSymbolImage;

// The header row that subcards and inspector boxes share: an optional 14-point symbol image,
// the small-caps title and a flexible space, 6 points apart. Both take the header's
// foreground colour.
class QuendaBoxHeader : public QWidget
{
    Q_OBJECT

public:
    QuendaBoxHeader(const QString &title, const std::optional<QString> &systemImage, QWidget *parent = nullptr);

    QString title() const;
    void setSystemImage(const std::optional<QString> &systemImage);
    QuendaSymbolImage *image() const { return m_image; }
    QuendaSmallCapsTitle *titleText() const { return m_title; }

private:
    QHBoxLayout *m_layout;
    QuendaSymbolImage *m_image = nullptr;
    QuendaSmallCapsTitle *m_title;
};
