#pragma once

#include <QWidget>

class QGridLayout;

// A captioned block of the gallery holding labelled samples in a grid.
class GallerySection : public QWidget
{
    Q_OBJECT

public:
    explicit GallerySection(const QString &title, QWidget *parent = nullptr);

    // Adds a sample with a caption under it at (row, column).
    void addSample(int row, int column, QWidget *sample, const QString &caption);
    // Adds a widget (with an optional caption) spanning the whole row.
    void addWide(int row, QWidget *widget, const QString &caption = {});

private:
    static QWidget *captioned(QWidget *sample, const QString &caption);

    QGridLayout *m_grid;
};

// Shows a widget in its pointer-over look without a pointer.
void galleryShowHover(QWidget *widget);
// Gives `widget` the keyboard focus whenever its page of the gallery is shown.
void galleryFocusWhenShown(QWidget *widget);
