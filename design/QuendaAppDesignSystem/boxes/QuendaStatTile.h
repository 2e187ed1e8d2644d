#pragma once

#include <QWidget>

#include <optional>

class QVBoxLayout;
class QuendaSymbolImage;
class QuendaText;

// A figure tile: an optional 18-point symbol image, the value in 20-point bold and a label in
// 11-point `muted`, on a `controlSurface` surface with radius 8 and no outline.
class QuendaStatTile : public QWidget
{
    Q_OBJECT

public:
    QuendaStatTile(const QString &value, const QString &label, const std::optional<QString> &systemImage,
                   QWidget *parent = nullptr);

    QString value() const;
    QString label() const;
    void setSystemImage(const std::optional<QString> &systemImage);

    QuendaText *valueText() const { return m_value; }
    QuendaText *labelText() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    QuendaSymbolImage *m_image = nullptr;
    QuendaText *m_value;
    QuendaText *m_label;
};
