#pragma once

#include <QAbstractButton>

class PhosphorIcon;

// A full-width row that acts as a button, the base of the rows of choice lists: the whole row
// is the hit area, it shows the hover fill under the pointer, and Enter presses it as Space
// does. Its check mark, which the row places in its layout, keeps its place while hidden, so
// that the texts of the rows of a list start at the same x.
class PagrexRowButton : public QAbstractButton
{
    Q_OBJECT

protected:
    explicit PagrexRowButton(QWidget *parent = nullptr);

    PhosphorIcon *checkMark() const { return m_check; }

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    PhosphorIcon *m_check;
};
