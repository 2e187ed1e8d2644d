#pragma once

#include <QuendaAppDesignSystem/panels/QuendaPanelWidth.h>
#include <QuendaAppDesignSystem/panels/QuendaResizeHandle.h>

#include <QPointer>
#include <QWidget>

class QSettings;

// A side panel whose width the user sets with a resize handle on one of its edges, kept in
// the caller's settings store under `preferenceKey` (QuendaDesignPreferenceKey::panelWidth()
// forms such keys). While the key holds nothing the panel is `standard` wide and nothing is
// written; a stored width outside the policy, or not a number, is brought inside it and
// written back when the panel is first shown. Panels given the same store and key share one
// width. The handle lives beside the panel in its parent so that it can reach over the edge.
class QuendaPersistentPanel : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `content`; `store` must outlive the panel.
    QuendaPersistentPanel(const QString &preferenceKey, const QuendaPanelWidth &policy, QuendaPanelEdge edge,
                          const QString &accessibilityLabel, QSettings &store, QWidget *content,
                          QWidget *parent = nullptr);
    ~QuendaPersistentPanel() override;

    QString preferenceKey() const { return m_preferenceKey; }
    QuendaPanelWidth policy() const { return m_policy; }
    QuendaPanelEdge edge() const { return m_edge; }
    // The stored width, or `standard` while the key holds nothing; NaN for a stored value
    // that is not a number.
    double savedWidth() const;
    // Writes the store.
    void setSavedWidth(double width);

    QuendaResizeHandle *handle() const { return m_handle; }
    QWidget *content() const { return m_content; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWidth();
    void normalizePersistedWidth();
    void placeHandle();

    QString m_preferenceKey;
    QuendaPanelWidth m_policy;
    QuendaPanelEdge m_edge;
    QSettings &m_store;
    QWidget *m_content;
    QPointer<QuendaResizeHandle> m_handle;
    QPointer<QWidget> m_watchedParent;
    bool m_normalized = false;
};
