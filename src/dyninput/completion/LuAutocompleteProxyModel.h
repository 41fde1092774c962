#pragma once

#include "kernel/core/LuString.h"

#include <QFontMetrics>
#include <QSortFilterProxyModel>

/// Which suggestions match the typed text, and in which order: names that begin with it first. While it filters, it
/// measures the widest row that it lets through, so that the popup can size itself.
class CLuAutocompleteProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CLuAutocompleteProxyModel(QObject* parent = nullptr);

    /// The typed text; the popup sets it before each filtering.
    const CLuString& filterText() const { return m_filterText; }
    void setFilterText(const CLuString& text) { m_filterText = text; }
    /// In pixels; the popup resets it before each filtering.
    int widestText() const { return m_widestText; }
    void resetWidestText() { m_widestText = 0; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool matchesInside(const QString& name) const;

    CLuString m_filterText;
    mutable int m_widestText = 0;
    QFontMetrics m_boldMetrics;
};
