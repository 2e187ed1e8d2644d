#pragma once

#include "QuendaLanguageChoice.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGraphicsDropShadowEffect;

// The floating panel of the language menu: one row per choice, 210 points wide.
class QuendaLanguageMenu : public QWidget
{
    Q_OBJECT

public:
    QuendaLanguageMenu(const QString &resolvedCode, const QList<QuendaLanguageChoice> &choices,
                       std::function<void(const QuendaLanguageChoice &)> select, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void syncShadow();

    QGraphicsDropShadowEffect *m_shadow;
};
