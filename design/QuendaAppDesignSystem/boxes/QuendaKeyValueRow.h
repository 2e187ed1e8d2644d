#pragma once

#include <QWidget>

// A two-column row: the key in a column exactly 96 points wide, then the value, aligned to the
// top, 8 points apart; at least `height` points high.
class QuendaKeyValueRow : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `key` and `value`.
    QuendaKeyValueRow(int height, QWidget *key, QWidget *value, QWidget *parent = nullptr);

    int rowHeight() const { return m_height; }
    void setRowHeight(int height);

    QWidget *key() const { return m_key; }
    QWidget *value() const { return m_value; }

private:
    int m_height;
    QWidget *m_key;
    QWidget *m_value;
};
