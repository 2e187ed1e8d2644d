#pragma once

#include "FilledBand.h"

class QuendaText;

namespace pagrex {

class AppSettings;

// The captions above the queue list: the file column on the left, the output column above the
// rows' state column on the right.
class QueueColumnLabels : public FilledBand
{
    Q_OBJECT

public:
    QueueColumnLabels(AppSettings &settings, int statusColumnWidth, QWidget *parent = nullptr);

private:
    void refresh();

    AppSettings &m_settings;
    QuendaText *m_file;
    QuendaText *m_output;
};

} // namespace pagrex
