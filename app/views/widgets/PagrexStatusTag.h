#pragma once

#include "PhosphorGlyph.h"

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QWidget>

class ActivitySpinner;
class PhosphorIcon;
class QuendaText;

// A compact outlined tag, 20 points high, showing a pictogram (or a spinner while
// showsProgress) and a title, all in the tone's colour. It always takes its full width:
// the title never truncates or wraps. Assistive technology reads it as a label: its title,
// described by its tooltip; a tag given the focus shows its tooltip, for keyboard users.
class PagrexStatusTag : public QWidget, public QuendaForegroundSource
{
    Q_OBJECT

public:
    PagrexStatusTag(const QString &title, PhosphorGlyph glyph, QuendaTone tone, bool showsProgress,
                    QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    PhosphorGlyph glyph() const;
    void setGlyph(PhosphorGlyph glyph);
    QuendaTone tone() const { return m_tone; }
    void setTone(QuendaTone tone);
    bool showsProgress() const { return m_showsProgress; }
    void setShowsProgress(bool showsProgress);

    QuendaColor foregroundColor() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QuendaTone m_tone;
    bool m_showsProgress;
    PhosphorIcon *m_icon;
    ActivitySpinner *m_spinner;
    QuendaText *m_title;
};
