#pragma once

#include <QWidget>

class QuendaText;

namespace pagrex {

class AppSettings;

// The picture of an empty queue: a file pictogram, a title and how to add files.
class EmptyQueueView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyQueueView(AppSettings &settings, QWidget *parent = nullptr);

private:
    void refresh();

    AppSettings &m_settings;
    QuendaText *m_title;
    QuendaText *m_description;
};

} // namespace pagrex
