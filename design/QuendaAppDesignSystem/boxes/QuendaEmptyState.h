#pragma once

#include <QWidget>

class QuendaText;

// A placeholder for an empty list: centred `muted` text inside a dashed `line` outline of
// radius 12, the text 27 points inside the outline and the outline 16 points inside the
// widget's bounds.
class QuendaEmptyState : public QWidget
{
    Q_OBJECT

public:
    explicit QuendaEmptyState(const QString &text, QWidget *parent = nullptr);

    QString text() const;
    QuendaText *textView() const { return m_text; }

    // Where the dashed outline runs, in the widget's coordinates.
    QRect outlineRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaText *m_text;
};
