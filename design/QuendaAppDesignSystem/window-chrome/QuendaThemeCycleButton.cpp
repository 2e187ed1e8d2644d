/*
 * A title-bar icon button that holds one appearance value. Each click advances the value through
 * QuendaAppearances::next, and every change updates the symbol image and the label and then emits
 * appearanceChanged. The label text comes from a function the caller supplies, which defaults to
 * defaultLabel.
 */
#include "QuendaThemeCycleButton.h"

#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>

namespace {
constexpr int symbolSize = 16;
constexpr int symbolFrame = 19;
} // namespace

// The symbol image is handed to the base class as its icon, and m_symbol gets it back from icon()
// by static_cast. The cast is valid because exactly a QuendaSymbolImage is passed here.
QuendaThemeCycleButton::QuendaThemeCycleButton(QuendaAppearance appearance, Label label, QWidget *parent)
    : QuendaTitleBarIconButton(
          QString(),
          new QuendaSymbolImage(QuendaAppearances::symbolName(appearance), symbolSize, QSize(symbolFrame, symbolFrame)),
          parent)
    , m_appearance(appearance)
    , m_labelFor(std::move(label))
    , m_symbol(static_cast<QuendaSymbolImage *>(icon()))
{
    setObjectName(QStringLiteral("quendaThemeCycle"));
    connect(this, &QAbstractButton::clicked, this, [this] { setAppearance(QuendaAppearances::next(m_appearance)); });
    // Sets the first label; without this call the button would keep the empty label it gave the
    // base class.
    refresh();
}

void QuendaThemeCycleButton::setAppearance(QuendaAppearance appearance)
{
    // An unchanged value returns early, so no signal fires; an appearanceChanged handler that sets
    // the current value back does not loop.
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    refresh();
    emit appearanceChanged(appearance);
}

QString QuendaThemeCycleButton::defaultLabel(QuendaAppearance appearance)
{
    switch (appearance) {
    case QuendaAppearance::system: return QStringLiteral("Theme: same as the system. Click to change");
    case QuendaAppearance::light: return QStringLiteral("Theme: light. Click to change");
    case QuendaAppearance::dark: return QStringLiteral("Theme: dark. Click to change");
    }
    // Reached only for a value outside the three enumerators, and gives an empty label.
    return {};
}

void QuendaThemeCycleButton::refresh()
{
    m_symbol->setName(QuendaAppearances::symbolName(m_appearance));
    setLabel(m_labelFor(m_appearance));
}
