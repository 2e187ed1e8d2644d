#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaAppearance.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarIconButton.h>

#include <functional>

class QuendaSymbolImage;

// A title-bar button that cycles the appearance: system, light, dark, system. It shows the
// current appearance's symbol; its tooltip and accessibility label name the current
// appearance. It only changes its value; applying the appearance is the owner's task.
class QuendaThemeCycleButton : public QuendaTitleBarIconButton
{
    Q_OBJECT

public:
    using Label = std::function<QString(QuendaAppearance)>;

    explicit QuendaThemeCycleButton(QuendaAppearance appearance, Label label = defaultLabel, QWidget *parent = nullptr);

    QuendaAppearance appearance() const { return m_appearance; }
    void setAppearance(QuendaAppearance appearance);

    // "Theme: same as the system. Click to change" and so on.
    static QString defaultLabel(QuendaAppearance appearance);

signals:
    void appearanceChanged(QuendaAppearance appearance);

private:
    void refresh();

    QuendaAppearance m_appearance;
    Label m_labelFor;
    QuendaSymbolImage *m_symbol;
};
