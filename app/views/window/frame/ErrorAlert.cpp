/*
 * Shows the model's error messages as a modal-looking overlay over its parent. A translucent scrim
 * covers the whole parent, and a centred card holds a header, a body and an OK button. The
 * errorMessageChanged signal drives `refresh`, which either rebuilds the body through
 * `showMessage` and `addParagraph` or puts the alert away. `dismiss` hides the alert, returns the
 * focus to where it was before, and clears the message in the model. While the alert is up, the
 * event filter keeps it sized to the parent, and `focusNextPrevChild` holds the focus on OK.
 */
#include "ErrorAlert.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PhosphorIcon.h"
#include "StyledText.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaSpacing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pagrex {

namespace {

constexpr int cardWidth = 420;
constexpr int windowMargin = 24;
constexpr int cardPadding = 20;
// The page stays readable behind the card, clearly out of reach.
constexpr int scrimAlpha = 90;

// The card, filled and outlined like the window's other cards.
class AlertCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Antialiased so the rounded corners and the inner stroke come out smooth.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QuendaShape shape = QuendaShape::rounded(rect(), QuendaMetrics::sectionRadius);
        painter.fillPath(shape.path(), QuendaTheme::panel().resolved(this));
        QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1.0);
    }
};

// Assistive technologies announce an alert when it appears.
QAccessibleInterface *alertAccessible(const QString &className, QObject *object)
{
    // Matched on the class name that the meta-object system reports, so only this class is
    // announced as an alert message and any other widget is left to Qt's default.
    if (className == QLatin1String("pagrex::ErrorAlert") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

ErrorAlert::ErrorAlert(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_settings(settings)
    , m_card(new AlertCard(this))
    , m_title(styledText("errorAlertTitle", 15, 650, QuendaTheme::text()))
    , m_body(new QVBoxLayout)
    , m_okLabel(new QuendaButtonLabel(QString()))
    , m_okButton(new QuendaButton(m_okLabel, QuendaButtonKind::primary))
{
    // A function-local static installs the factory exactly once, however many alerts are built.
    static const bool accessibleInstalled = (QAccessible::installFactory(alertAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("errorAlert"));
    m_card->setObjectName(QStringLiteral("errorAlertCard"));
    m_okButton->setObjectName(QStringLiteral("errorAlertOK"));
    // Gives the OK button a visible focus ring, which the focus set when the alert opens relies
    // on.
    quendaFocusRing(m_okButton);

    auto *icon = new PhosphorIcon(PhosphorGlyph::warning, 20);
    icon->setColor(QuendaTheme::warning());
    auto *header = new QHBoxLayout;
    header->setSpacing(QuendaSpacing::standard);
    header->addWidget(icon, 0, Qt::AlignVCenter);
    header->addWidget(m_title, 1, Qt::AlignVCenter);

    m_body->setSpacing(QuendaSpacing::standard);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);

    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    layout->setSpacing(QuendaSpacing::large);
    layout->addLayout(header);
    layout->addLayout(m_body);
    layout->addSpacing(QuendaSpacing::xSmall);
    layout->addLayout(buttons);

    // Follows the parent's resizes, so the scrim always covers it, even while hidden.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    // Hidden until the first message. refresh and showMessage are what show it.
    hide();

    connect(m_okButton, &QAbstractButton::clicked, this, &ErrorAlert::dismiss);
    connect(&model, &PDFProcessingViewModel::errorMessageChanged, this, &ErrorAlert::refresh);
    connect(&settings, &AppSettings::languageChanged, this, &ErrorAlert::refreshTexts);
    // Only the fixed texts are set here. The message comes through refresh.
    refreshTexts();
}

QString ErrorAlert::title() const
{
    return m_title->text();
}

QString ErrorAlert::message() const
{
    return m_message;
}

void ErrorAlert::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    m_title->setText(L10n::text(QStringLiteral("error_title"), language));
    setAccessibleName(m_title->text());
    m_okLabel->setTitle(L10n::text(QStringLiteral("ok"), language));
    m_okButton->setAccessibleName(m_okLabel->title());
}

void ErrorAlert::refresh()
{
    const std::optional<QString> &message = m_model.errorMessage();
    if (!message) {
        // Gone without the user: put the alert away quietly.
        if (isVisible())
            dismiss();
        // A null message while the alert is hidden needs nothing.
        return;
    }
    showMessage(*message);
}

void ErrorAlert::showMessage(const QString &message)
{
    m_message = message;
    // Each message replaces the body entirely. Both the paragraph widgets and their layout items
    // are freed.
    while (QLayoutItem *item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Messages given together are paragraphs apart; each opens with its sentence.
    for (const QString &paragraph : message.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        addParagraph(paragraph.split(QLatin1Char('\n')));
    setAccessibleDescription(message);

    // A message that arrives while the alert is already up only replaces the body, and keeps the
    // focus saved the first time.
    const bool opening = !isVisible();
    if (opening) {
        QWidget *focused = window()->focusWidget();
        // The alert's own button is never saved, so dismiss cannot hand the focus back into the
        // hidden alert.
        m_focusBefore = focused && !isAncestorOf(focused) ? focused : nullptr;
        // Its size is taken again here in case the parent was resized while the alert was hidden.
        // It is raised above siblings created later.
        setGeometry(parentWidget()->rect());
        raise();
        show();
    }
    placeCard();
    // With its ring: Enter confirms, and the ring says which button.
    m_okButton->setFocus(Qt::OtherFocusReason);
    if (opening) {
        // Announced only when the alert opens, so a replaced message does not repeat the alert
        // sound.
        QAccessibleEvent shown(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
}

void ErrorAlert::addParagraph(QStringList lines)
{
    auto *sentence = styledText("errorAlertMessage", 13, 400, QuendaTheme::text());
    sentence->setWrapping(true);
    // A paragraph is never empty, because empty parts are skipped, so the list always has a first
    // line to take.
    sentence->setText(lines.takeFirst());
    m_body->addWidget(sentence);
    for (const QString &line : std::as_const(lines)) {
        // The reason follows the name after the last ": " (names may hold one, reasons never do).
        const qsizetype split = line.lastIndexOf(QStringLiteral(": "));
        auto *name = styledText("errorAlertItem", 12, 500, QuendaTheme::text());
        name->setElideMode(Qt::ElideMiddle);
        // Ignored width lets a long name elide in the middle instead of widening the card.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        name->setText(split < 0 ? line : line.left(split));
        name->setToolTip(name->text());
        // Texts let the pointer through; the tooltip shows a cut name whole.
        name->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        auto *item = new QWidget;
        auto *itemLayout = new QVBoxLayout(item);
        itemLayout->setContentsMargins(0, 0, 0, 0);
        itemLayout->setSpacing(QuendaSpacing::hairline);
        itemLayout->addWidget(name);
        if (split >= 0) {
            auto *reason = styledText("errorAlertReason", 12, 400, QuendaTheme::muted());
            reason->setWrapping(true);
            reason->setText(line.mid(split + 2));
            itemLayout->addWidget(reason);
        }
        m_body->addWidget(item);
    }
}

void ErrorAlert::placeCard()
{
    // Example: in a 480-wide alert, the width is min(420, 480 − 48) = 420, and the card sits at x
    // = 30.
    const int width = std::min(cardWidth, this->width() - 2 * windowMargin);
    // Activated first so that totalHeightForWidth reflects the body that was just rebuilt.
    m_card->layout()->activate();
    const int height = std::min(m_card->layout()->totalHeightForWidth(width), this->height() - 2 * windowMargin);
    // Placed a third of the way down, not centred. Example: for a 200-high card in a 680-high
    // alert, y = max(24, 480 / 3) = 160.
    m_card->setGeometry((this->width() - width) / 2, std::max(windowMargin, (this->height() - height) / 3), width,
                        height);
}

void ErrorAlert::dismiss()
{
    // Hidden before the message is cleared. If clearing calls refresh back, refresh finds the
    // alert hidden and does not dismiss it a second time.
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    m_model.clearErrorMessage();
}

bool ErrorAlert::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The parent's events are only observed here. They still go on to the parent.
    return QWidget::eventFilter(watched, event);
}

void ErrorAlert::resizeEvent(QResizeEvent *)
{
    placeCard();
}

void ErrorAlert::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, scrimAlpha));
}

void ErrorAlert::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    // Escape, Return and Enter all confirm, because the alert has no other choice to make.
    case Qt::Key_Enter: dismiss(); break;
    default: QWidget::keyPressEvent(event);
    }
}

bool ErrorAlert::focusNextPrevChild(bool)
{
    // The page below is out of reach while the alert is up; its one button keeps the focus.
    m_okButton->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace pagrex
