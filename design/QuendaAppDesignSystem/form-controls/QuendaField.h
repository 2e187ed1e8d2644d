#pragma once

#include <QWidget>

#include <optional>

class QLineEdit;

// A single-line text field, 30 points high, whose label shows as a placeholder while the text
// is empty. Without a width it takes the width offered.
class QuendaField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    QuendaField(const QString &label, std::optional<int> width = std::nullopt, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    QString text() const;
    void setText(const QString &text);
    std::optional<int> fieldWidth() const { return m_width; }
    void setFieldWidth(std::optional<int> width);

    // The editor inside, for focus and typing.
    QLineEdit *editor() const { return m_editor; }

    QSize sizeHint() const override;

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void syncColors();

    QString m_label;
    std::optional<int> m_width;
    QLineEdit *m_editor;
};
