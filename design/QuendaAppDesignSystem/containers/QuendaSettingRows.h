#pragma once

#include <QList>
#include <QWidget>

class QuendaSettingRow;

// The rows of a section card, stacked with no space between them: each row but the first
// shows its hairline, so that a line separates every two rows and none tops the first.
class QuendaSettingRows : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `rows` and makes the first of them first.
    explicit QuendaSettingRows(const QList<QuendaSettingRow *> &rows, QWidget *parent = nullptr);
};
