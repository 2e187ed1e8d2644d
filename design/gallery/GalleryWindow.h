#pragma once

#include <QWidget>

class QuendaLanguageMenuOverlay;

class QStackedWidget;
class QuendaSegmentedControl;

// The gallery's window: a header with the page and light/dark switches above two pages of
// sections in three columns each.
class GalleryWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Page { components, further };

    explicit GalleryWindow(QWidget *parent = nullptr);

    void setPage(Page page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeColumns(QuendaLanguageMenuOverlay *overlay);
    QWidget *makeFurtherColumns();

    QStackedWidget *m_pages;
    QuendaSegmentedControl *m_pageSwitch;
};
