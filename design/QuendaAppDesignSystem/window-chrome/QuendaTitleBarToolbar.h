#pragma once

#include <QWidget>

class QHBoxLayout;

// A row of title-bar controls, 8 points apart and centred vertically, kept at its natural
// width.
class QuendaTitleBarToolbar : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of the controls.
    explicit QuendaTitleBarToolbar(const QList<QWidget *> &content = {}, QWidget *parent = nullptr);

    void addWidget(QWidget *control);

private:
    QHBoxLayout *m_layout;
};
