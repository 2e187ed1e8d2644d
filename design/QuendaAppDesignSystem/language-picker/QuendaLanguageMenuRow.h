#pragma once

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>
#include <QuendaAppDesignSystem/painting/QuendaForeground.h>

#include <QAbstractButton>

// One row of the language menu: the code badge and the language's name. An unavailable row is
// muted, disabled and shows no hover fill.
class QuendaLanguageMenuRow : public QAbstractButton, public QuendaForegroundSource
{
    Q_OBJECT

public:
    QuendaLanguageMenuRow(const QuendaLanguageChoice &choice, bool selected, QWidget *parent = nullptr);

    QuendaLanguageChoice choice() const { return m_choice; }
    bool isSelected() const { return m_selected; }

    QuendaColor foregroundColor() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QuendaLanguageChoice m_choice;
    bool m_selected;
};
