/*
 * Keeps a panel's width in a QSettings entry and in step with its resize handle. The handle's
 * panelWidthChanged goes to setSavedWidth, which writes the store, updates the handle, fixes the
 * panel's width and broadcasts the write through a process-wide hub, so other panels on the same
 * store and key reload it. The handle is reparented beside the panel in its parent. event() and a
 * filter on that parent keep the handle's geometry, visibility and stacking in step with the
 * panel.
 */
#include "QuendaPersistentPanel.h"

#include <QuendaAppDesignSystem/panels/QuendaResizeHandle.h>

#include <QEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {
// Tells every panel that a width was stored, so that panels sharing a key follow each other.
class WidthStoredHub : public QObject
{
    Q_OBJECT

public:
    static WidthStoredHub &instance()
    {
        // One hub per process, created on first use.
        static WidthStoredHub hub;
        return hub;
    }

signals:
    void stored(const QSettings *store, const QString &key);
};

const QString resetHint = QStringLiteral("Drag to resize, double click to reset");
} // namespace

QuendaPersistentPanel::QuendaPersistentPanel(const QString &preferenceKey, const QuendaPanelWidth &policy,
                                             QuendaPanelEdge edge, const QString &accessibilityLabel, QSettings &store,
                                             QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_preferenceKey(preferenceKey)
    , m_policy(policy)
    , m_edge(edge)
    , m_store(store)
    , m_content(content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    setAccessibleName(accessibilityLabel);
    // The handle starts from the raw saved width, which may be NaN or outside the policy.
    m_handle = new QuendaResizeHandle(savedWidth(), policy, edge, accessibilityLabel, resetHint, this);
    connect(m_handle, &QuendaResizeHandle::panelWidthChanged, this, &QuendaPersistentPanel::setSavedWidth);
    connect(&WidthStoredHub::instance(), &WidthStoredHub::stored, this,
            [this](const QSettings *store, const QString &key) {
                // This also fires for the panel's own writes, which reloads the same value.
                if (store != &m_store || key != m_preferenceKey)
                    return;
                // Following another panel's write must not write again.
                const QSignalBlocker quiet(m_handle);
                m_handle->setPanelWidth(savedWidth());
                applyWidth();
            });
    applyWidth();
    placeHandle();
}

QuendaPersistentPanel::~QuendaPersistentPanel()
{
    // The handle may live in the parent; it goes with the panel.
    delete m_handle;
}

double QuendaPersistentPanel::savedWidth() const
{
    const QVariant stored = m_store.value(m_preferenceKey);
    if (!stored.isValid())
        return m_policy.standard();
    bool ok = false;
    const double width = stored.toDouble(&ok);
    // A value that does not convert, such as text, gives NaN, which clamped() turns into the
    // minimum.
    return ok ? width : std::numeric_limits<double>::quiet_NaN();
}

void QuendaPersistentPanel::setSavedWidth(double width)
{
    m_store.setValue(m_preferenceKey, width);
    // For a non-NaN width the handle already holds, as when the handle is the caller, this emits
    // nothing.
    m_handle->setPanelWidth(width);
    applyWidth();
    emit WidthStoredHub::instance().stored(&m_store, m_preferenceKey);
    // Rewrites an out-of-policy width clamped. With limits 200 to 400, writing 500 leads to a
    // second write of 400, after which saved equals clamped and the recursion stops.
    normalizePersistedWidth();
}

void QuendaPersistentPanel::applyWidth()
{
    // Rounded to whole pixels; e.g. a stored 250.6 fixes the panel at 251.
    setFixedWidth(qRound(m_policy.clamped(savedWidth())));
}

void QuendaPersistentPanel::normalizePersistedWidth()
{
    const double saved = savedWidth();
    const double clamped = m_policy.clamped(saved);
    // NaN differs from everything, itself included.
    if (!(saved == clamped))
        setSavedWidth(clamped);
}

void QuendaPersistentPanel::placeHandle()
{
    QWidget *host = parentWidget();
    // Only a change of parent moves the filter and re-parents the handle.
    if (m_watchedParent != host) {
        if (m_watchedParent)
            m_watchedParent->removeEventFilter(this);
        m_watchedParent = host;
        if (host)
            host->installEventFilter(this);
        // Beside the panel the strip can reach over the edge; without a parent it stays inside.
        m_handle->setParent(host ? host : this);
    }
    // geometry() is in the parent's coordinates, where the handle lives; rect() is in the panel's
    // own.
    const QRect panel = host ? geometry() : rect();
    m_handle->setGeometry(QuendaResizeHandle::placement(panel, m_edge));
    // The handle is not the panel's child, so it does not hide along with the panel; its
    // visibility is mirrored here instead.
    m_handle->setVisible(host ? isVisibleTo(host) : true);
    m_handle->raise();
}

bool QuendaPersistentPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!m_normalized) {
            m_normalized = true;
            normalizePersistedWidth();
        }
        placeHandle();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::ParentChange: placeHandle(); break;
    default: break;
    }
    return QWidget::event(event);
}

bool QuendaPersistentPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets added to the parent later would cover the strip.
    if (watched == m_watchedParent && event->type() == QEvent::ChildAdded && m_handle)
        m_handle->raise();
    return QWidget::eventFilter(watched, event);
}

#include "QuendaPersistentPanel.moc"
