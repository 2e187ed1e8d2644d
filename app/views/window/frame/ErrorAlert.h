#pragma once

#include <QPointer>
#include <QWidget>

class QuendaButton;
class QuendaButtonLabel;
class QuendaText;
class QVBoxLayout;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;

// Shows the model's message for the user while there is one: a card in the middle of the
// window over a dimmed page, which takes no input until the alert is dismissed. The first line
// of the message is its sentence; each further line is an item of its own (a rejected file,
// "name: reason"), the name kept whole unless it cannot fit, then cut in the middle.
// Dismissing it (its button, Enter or Escape) clears the message; a new message opens it again.
class ErrorAlert : public QWidget
{
    Q_OBJECT

public:
    ErrorAlert(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent);

    QString title() const;
    QString message() const;
    QuendaButton *okButton() const { return m_okButton; }
    QWidget *card() const { return m_card; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void refreshTexts();
    void showMessage(const QString &message);
    // A sentence, then one item per further line ("name: reason").
    void addParagraph(QStringList lines);
    void placeCard();
    void dismiss();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    QWidget *m_card;
    QuendaText *m_title;
    QVBoxLayout *m_body;
    QuendaButtonLabel *m_okLabel;
    QuendaButton *m_okButton;
    QString m_message;
    // Where the focus was before the alert took it; it goes back there afterwards.
    QPointer<QWidget> m_focusBefore;
};

} // namespace pagrex
