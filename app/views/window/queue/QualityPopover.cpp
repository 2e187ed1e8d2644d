#include "QualityPopover.h"

#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PagrexChoiceRow.h"
#include "QualityTexts.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/tokens/QuendaSpacing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace pagrex {

namespace {

constexpr int popoverWidth = 300;
constexpr int padding = 6;
constexpr int gapBelowAnchor = 4;

} // namespace

QualityPopover::QualityPopover(PDFProcessingViewModel &model, AppLanguage language, QWidget *anchor)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , m_anchor(anchor)
{
    setObjectName(QStringLiteral("qualityPopover"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(popoverWidth);
    setAccessibleName(L10n::text(QStringLiteral("quality_title"), language));
    QuendaAccessibility::setRole(this, QAccessible::PopupMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(2);
    for (const QualityPreset preset : QualityPreset::allCases())
        addChoice(QStringLiteral("qualityChoice_") + QualityTexts::rawValue(preset),
                  QualityTexts::title(preset, language), QualityTexts::detail(preset, language),
                  model.quality() == preset, [&model, preset] { model.setQuality(preset); });
    auto *colours = new QuendaSmallCapsTitle(L10n::text(QStringLiteral("colour_mode_title"), language));
    colours->setObjectName(QStringLiteral("colourModeTitle"));
    colours->setColor(QuendaTheme::muted());
    colours->setContentsMargins(QuendaSpacing::medium, QuendaSpacing::medium, 0, QuendaSpacing::xSmall);
    layout->addWidget(colours);
    for (const ColourMode mode : allColourModes())
        addChoice(QStringLiteral("colourModeChoice_") + QualityTexts::rawValue(mode),
                  QualityTexts::title(mode, language), QualityTexts::detail(mode, language), model.colourMode() == mode,
                  [&model, mode] { model.setColourMode(mode); });
    quendaFocusRings(this);
}

QWidget *QualityPopover::addChoice(const QString &name, const QString &title, const QString &detail, bool selected,
                                   const std::function<void()> &choose)
{
    auto *row = new PagrexChoiceRow(title, detail, selected);
    row->setObjectName(name);
    QuendaAccessibility::setRole(row, QAccessible::MenuItem);
    row->installEventFilter(this);
    m_choices << row;
    layout()->addWidget(row);
    connect(row, &QAbstractButton::clicked, this, [this, choose] {
        choose();
        close();
    });
    return row;
}

void QualityPopover::popUp()
{
    // The details wrap: the height follows from the fixed width.
    setFixedHeight(layout()->totalHeightForWidth(popoverWidth));
    const QRect anchor(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    QPoint origin(anchor.center().x() - width() / 2, anchor.bottom() + 1 + gapBelowAnchor);
    // Inside the window with the bands' margin on both sides, so that its outline never meets
    // the window's edge.
    const QWidget *window = m_anchor->window();
    const QRect area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size())
                           .adjusted(QuendaSpacing::large, 0, -QuendaSpacing::large, 0);
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    move(origin);
    const Qt::FocusReason reason = quendaHandOnFocusReason();
    show();
    for (QWidget *choice : m_choices) {
        if (static_cast<PagrexChoiceRow *>(choice)->isSelected()) {
            choice->setFocus(reason);
            break;
        }
    }
}

bool QualityPopover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const qsizetype index = m_choices.indexOf(static_cast<QWidget *>(watched));
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const qsizetype next = std::clamp<qsizetype>(index + (key == Qt::Key_Down ? 1 : -1), 0, m_choices.size() - 1);
    m_choices.at(next)->setFocus(Qt::TabFocusReason);
    return true;
}

void QualityPopover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QuendaTheme::panel().resolved(this));
    // A top-level window has square corners on a desktop without a compositor: so has the outline.
    QuendaControlBorder::strokeInside(painter, QuendaShape::rounded(rect(), 0), QuendaTheme::line().resolved(this),
                                      1.0);
}

void QualityPopover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace pagrex
