#pragma once

#include <QLocale>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QuendaText;

// A whole-number field, 139 by 30 points: the value (in the user's locale, aligned to the
// trailing edge), up and down arrows that step it, and the unit. Every value it stores lies
// within [minimum, maximum]; typed numbers are clamped into it when the edit is committed.
class QuendaNumberField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY valueChanged)

public:
    // A step below 1 is stored as 1. `minimum` must not exceed `maximum`.
    QuendaNumberField(qint64 value, qint64 minimum, qint64 maximum, qint64 step, const QString &unit,
                      QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // Stores `value` limited to the range.
    void setValue(qint64 value);
    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    qint64 step() const { return m_step; }
    QString unit() const { return m_unit; }

    void stepUp();
    void stepDown();

    QLineEdit *editor() const { return m_editor; }
    QAbstractButton *upArrow() const { return m_up; }
    QAbstractButton *downArrow() const { return m_down; }

    QSize sizeHint() const override;

    // The locale's whole number in `text`, or nullopt (group separators are accepted).
    static std::optional<qint64> parse(const QString &text, const QLocale &locale);

signals:
    void valueChanged(qint64 value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void commitEdit();
    void showValue();
    void syncColors();

    qint64 m_value;
    qint64 m_minimum;
    qint64 m_maximum;
    qint64 m_step;
    QString m_unit;
    QLineEdit *m_editor;
    QAbstractButton *m_up;
    QAbstractButton *m_down;
};
