#pragma once

#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>

class QuendaText;

// A toolbar button showing the current language as a short code (EN). Pressing it emits
// toggleRequested() with its own rectangle in window coordinates; the owner opens or closes
// the menu there.
class QuendaLanguageSelector : public QuendaIconButton
{
    Q_OBJECT
    Q_PROPERTY(QString preference READ preference WRITE setPreference NOTIFY preferenceChanged)

public:
    QuendaLanguageSelector(const QString &preference, const QString &resolvedCode, const QString &resolvedTitle,
                           const QString &label, QWidget *parent = nullptr);

    QString preference() const { return m_preference; }
    void setPreference(const QString &preference);
    QString resolvedCode() const { return m_resolvedCode; }
    void setResolvedCode(const QString &resolvedCode);
    QString resolvedTitle() const { return m_resolvedTitle; }
    void setResolvedTitle(const QString &resolvedTitle);

    QString displayedCode() const;
    // The selector's rectangle in its window's coordinates.
    QRectF frameInWindow() const;

signals:
    void preferenceChanged(const QString &preference);
    void toggleRequested(const QRectF &frame);

protected:
    QString accessibleLabel() const override;

private:
    void refreshCode();

    QString m_preference;
    QString m_resolvedCode;
    QString m_resolvedTitle;
    QuendaText *m_code;
};
