#pragma once

#include <QWidget>

class QuendaText;

// A button label: an optional icon in a 16 by 16 frame, 6 points of space, then the title.
class QuendaButtonLabel : public QWidget
{
    Q_OBJECT

public:
    explicit QuendaButtonLabel(const QString &title);
    // Takes ownership of `icon`.
    QuendaButtonLabel(const QString &title, QWidget *icon, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

private:
    QuendaText *m_title;
};
