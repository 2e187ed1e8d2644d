#pragma once

#include <QObject>

namespace pagrex {

// Which page the window shows. Not persisted: every launch starts on the queue.
class AppCoordinator : public QObject
{
    Q_OBJECT

public:
    enum class Page { queue, settings };

    explicit AppCoordinator(QObject *parent = nullptr);

    Page page() const { return m_page; }
    void setPage(Page page);

signals:
    // After every assignment of the page.
    void pageChanged();

private:
    Page m_page = Page::queue;
};

} // namespace pagrex
