#pragma once

#include <QWidget>

class QuendaText;

namespace pagrex {

class AppSettings;

// Laid over the queue card while files are dragged over it: a pictogram and "release to add",
// on the card colour with a hint of the selection tint. It lets every pointer event through.
class DropIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit DropIndicator(AppSettings &settings, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    AppSettings &m_settings;
    QuendaText *m_text;
};

} // namespace pagrex
