#pragma once

#include <QComboBox>
#include <QPointer>

/// The base of the library's combo boxes. The wheel turns it only while it has the focus; while its list is open the
/// drawing shows an arrow for a cursor, and a click on the title bar of its dialog closes the list.
class CLuQtComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CLuQtComboBox(QWidget* parent = nullptr);
    ~CLuQtComboBox() override;

    /// What a derived class shows when the selected objects differ.
    const QString& GetVARIESString() const { return m_variesText; }
    void SetVARIESString(const QString& text) { m_variesText = text; }
    /// Whether the list hides the rows that have neither text nor icon, as it does at first.
    void setHideEmptyText(bool hide) { m_hideEmptyText = hide; }
    /// Set by a derived class while it runs a modal dialog for one of its entries.
    bool GetNestedEventLoopActive() const { return m_nestedEventLoopActive; }
    void SetNestedEventLoopActive(bool active) { m_nestedEventLoopActive = active; }

    /// Qt's, widened where a style sheet leaves too little room beside the drop-down arrow for the widest item.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void showPopup() override;
    void hidePopup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void OnActivated(int) { restoreViewCursor(); }
    void ShowPopup() { showPopup(); }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    /// The pixels that the closed box, at its present size, has for the text of its current row beside its icon.
    int currentTextRoom() const;

private:
    /// The width of the edit field of a box of `size`: the narrower of what the style sheet and the style under it
    /// give, as either may draw the text.
    int editFieldWidth(const QSize& size) const;
    QSize withRoomForItems(QSize hint) const;
    void hideEmptyRows();
    void replaceViewCursor();
    void restoreViewCursor();

    QString m_variesText;
    bool m_hideEmptyText = true;
    bool m_nestedEventLoopActive = false;
    bool m_popupShown = false;
    /// The drawing view whose cursor is to be put back.
    QPointer<QWidget> m_drawingView;
    QCursor m_viewCursor;
};
