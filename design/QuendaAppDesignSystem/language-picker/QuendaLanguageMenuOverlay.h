#pragma once

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>

#include <QList>
#include <QRectF>
#include <QWidget>

#include <optional>

class QuendaLanguageMenu;

// A transparent layer over its whole parent (the window content) that shows the language menu
// while `anchor` holds the selector's rectangle. A click outside the panel or Escape closes
// it; choosing an available row writes the preference, closes the menu and emits
// languageSelected(). While closed it is hidden and takes no clicks.
class QuendaLanguageMenuOverlay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString preference READ preference WRITE setPreference NOTIFY preferenceChanged)

public:
    explicit QuendaLanguageMenuOverlay(QWidget *parent);

    // The selector's rectangle in window coordinates while the menu is open.
    std::optional<QRectF> anchor() const { return m_anchor; }
    void setAnchor(const std::optional<QRectF> &anchor);
    QString preference() const { return m_preference; }
    void setPreference(const QString &preference);
    QString resolvedCode() const { return m_resolvedCode; }
    void setResolvedCode(const QString &resolvedCode);
    QList<QuendaLanguageChoice> choices() const { return m_choices; }
    void setChoices(const QList<QuendaLanguageChoice> &choices);

    // The open panel, or null while closed.
    QWidget *menu() const;

signals:
    void anchorChanged();
    void preferenceChanged(const QString &preference);
    void languageSelected(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void choose(const QuendaLanguageChoice &choice);
    void rebuild();

    std::optional<QRectF> m_anchor;
    QString m_preference;
    QString m_resolvedCode;
    QList<QuendaLanguageChoice> m_choices;
    QuendaLanguageMenu *m_menu = nullptr;
};
