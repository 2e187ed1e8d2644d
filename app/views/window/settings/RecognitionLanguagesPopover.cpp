/*
 * Builds and places the popover listing the installed recognition packs. The constructor turns the
 * engine's installed pack names into rows sorted by title, and each clicked row goes through
 * toggle, which rewrites the model's list and then lets refreshChecks re-read it, so the rows show
 * what the model holds. popUp sizes the scrolled list to the room above or below the anchor and
 * shows it. The event filter keeps a focused row, ring included, scrolled into view.
 */
#include "RecognitionLanguagesPopover.h"

#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "RecognitionLanguageNames.h"
#include "RecognitionLanguageRow.h"
#include "TextRecognition.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/containers/QuendaScrollBar.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaSpacing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pagrex {

namespace {

constexpr int popoverWidth = 300;
constexpr int padding = 6;
constexpr int gapToAnchor = 4;
// Room round the rows inside the scrolled list for their focus rings, which the list clips.
constexpr int ringRoom = 5;

} // namespace

RecognitionLanguagesPopover::RecognitionLanguagesPopover(PDFProcessingViewModel &model, AppLanguage language,
                                                         QWidget *anchor)
    : PopoverPanel(anchor)
    , m_model(model)
    , m_language(language)
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("recognitionLanguagesPopover"));
    setFixedWidth(popoverWidth);
    const QString title = L10n::text(QStringLiteral("recognition_languages_title"), language);
    setAccessibleName(title);
    QuendaAccessibility::setRole(this, QAccessible::PopupMenu);

    auto *heading = new QuendaSmallCapsTitle(title);
    heading->setColor(QuendaTheme::muted());

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(ringRoom, ringRoom, ringRoom, ringRoom);
    rows->setSpacing(2);
    QStringList codes;
    for (const std::string &code : installedRecognitionLanguages())
        codes << QString::fromStdString(code);
    for (const QString &code : RecognitionLanguageNames::sortedByTitle(codes, language)) {
        auto *row = new RecognitionLanguageRow(code, RecognitionLanguageNames::title(code, language));
        addKeyboardChoice(row);
        // Uses clicked rather than toggled: it fires only on the user's click or key, so
        // setChecked in refreshChecks does not loop back into toggle.
        connect(row, &QAbstractButton::clicked, this, [this, row](bool chosen) { toggle(row, chosen); });
        rows->addWidget(row);
        m_rows << row;
    }
    m_scroll->setWidget(list);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The popover's own fill shows through.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    quendaScrollBar(m_scroll->verticalScrollBar(), padding);

    // Only installed packs are offered: say where the others come from.
    auto *note = new QuendaText(L10n::text(QStringLiteral("recognition_languages_more"), language));
    note->setObjectName(QStringLiteral("recognitionLanguagesNote"));
    note->setFont(QuendaFont::system(11, 400));
    note->setColor(QuendaTheme::muted());
    note->setWrapping(true);

    auto *layout = new QVBoxLayout(this);
    // The side margins give up ringRoom because the list's own margins add it back; 6 - 5 = 1
    // outside plus 5 inside puts the rows 6 from the edge.
    layout->setContentsMargins(padding - ringRoom, padding, padding - ringRoom, padding);
    layout->setSpacing(0);
    // The texts line up with the rows' check marks.
    const auto inset = [layout](QWidget *text, int top, int bottom) {
        auto *margins = new QVBoxLayout;
        // The texts sit outside the list, so they get ringRoom back plus the large spacing to
        // start where the rows' contents do.
        margins->setContentsMargins(QuendaSpacing::large + ringRoom, top, QuendaSpacing::large + ringRoom, bottom);
        margins->addWidget(text);
        layout->addLayout(margins);
    };
    inset(heading, QuendaSpacing::small, 0);
    layout->addWidget(m_scroll);
    inset(note, 0, QuendaSpacing::xSmall);
    refreshChecks();
    quendaFocusRings(this);
}

void RecognitionLanguagesPopover::toggle(RecognitionLanguageRow *row, bool chosen)
{
    QStringList languages = m_model.recognitionLanguages(m_language);
    // Removing before appending keeps each code once; a chosen code ends up last in the list.
    languages.removeAll(row->code());
    if (chosen)
        languages << row->code();
    // An empty choice is refused by the model: the row is checked again below.
    m_model.setRecognitionLanguages(languages);
    // Re-reads the model rather than trusting `chosen`, so a refused change puts the row's check
    // back.
    refreshChecks();
}

void RecognitionLanguagesPopover::refreshChecks()
{
    const QStringList chosen = m_model.recognitionLanguages(m_language);
    for (RecognitionLanguageRow *row : std::as_const(m_rows))
        row->setChecked(chosen.contains(row->code()));
}

void RecognitionLanguagesPopover::popUp()
{
    // The scroll area first takes the list's full height, so the layout reports the unclipped
    // height; rest is what the heading, note and margins need besides the list.
    m_scroll->setFixedHeight(m_scroll->widget()->sizeHint().height());
    const int wanted = layout()->totalHeightForWidth(popoverWidth);
    const int rest = wanted - m_scroll->height();
    const QRect anchor = anchorOnScreen();
    const QRect area = roomInWindow();
    const int below = area.bottom() - anchor.bottom() - gapToAnchor;
    const int above = anchor.top() - area.top() - gapToAnchor;
    // Below wins when everything fits there or it has at least as much room as above; with wanted
    // 400, below 250 and above 300 it opens above.
    const bool opensBelow = wanted <= below || below >= above;
    // Capped by the chosen room but never under rest + 1, so the list keeps at least one pixel;
    // wanted 400, room 300 and rest 80 give 300 and a 220-pixel list.
    const int height = std::min(wanted, std::max(opensBelow ? below : above, rest + 1));
    m_scroll->setFixedHeight(height - rest);
    setFixedHeight(height);
    const auto first = std::find_if(m_rows.begin(), m_rows.end(), [](auto *row) { return row->isChecked(); });
    // The first checked row takes the focus, else the first row, else nothing when no pack is
    // installed.
    QWidget *focused = first != m_rows.end() ? *first : m_rows.isEmpty() ? nullptr : m_rows.first();
    // QRect::right is the last pixel, hence the + 1 to line up the right edges; when opening
    // above, the popover's bottom ends a gap above the anchor's top.
    showAt(anchor.right() + 1 - width(),
           opensBelow ? anchor.bottom() + 1 + gapToAnchor : anchor.top() - gapToAnchor - height, focused);
}

bool RecognitionLanguagesPopover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        m_scroll->ensureWidgetVisible(static_cast<QWidget *>(watched), 0, ringRoom);
    return PopoverPanel::eventFilter(watched, event);
}

} // namespace pagrex
