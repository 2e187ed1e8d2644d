#pragma once

#include <QWidget>

class QuendaLanguageMenuOverlay;

// The gallery's window: a header with the light/dark switch above three columns of sections.
class GalleryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeColumns(QuendaLanguageMenuOverlay *overlay);
};
