#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/controls/LuUIControl.h"

/// A combo box that shows a value of the drawing and rebuilds itself lazily: every notice only marks it invalid and
/// asks for a paint, and the paint rebuilds it first. Being shown counts as a notice.
class CLuDrawingComboBox : public CLuQtComboBox, public CLuUIControl {
    Q_OBJECT

public:
    CLuDrawingComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting);

    QObject* GetQObject() override { return this; }
    void UpdateInternal() override { update(); }
    /// The entries of the drawing left go at once: chosen after the switch, they would write that drawing's records
    /// into this one. The next paint lists the drawing now shown.
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;

protected slots:
    /// Hands the keyboard back to the parent once a choice has been handled.
    void onSetFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

/// Signals of the widget stay blocked for the length of a scope, and are as before afterwards.
class CLuBlockedSignals {
public:
    explicit CLuBlockedSignals(QObject* object) : m_object(object), m_before(object->blockSignals(true)) {}
    CLuBlockedSignals(const CLuBlockedSignals&) = delete;
    CLuBlockedSignals& operator=(const CLuBlockedSignals&) = delete;
    ~CLuBlockedSignals() { m_object->blockSignals(m_before); }

private:
    QObject* m_object;
    bool m_before;
};

/// A transaction of the drawing for the length of a scope; none without a drawing.
class CLuControlTransaction {
public:
    explicit CLuControlTransaction(OdDbDatabase* database) : m_database(database)
    {
        if (m_database)
            m_database->startTransaction();
    }
    CLuControlTransaction(const CLuControlTransaction&) = delete;
    CLuControlTransaction& operator=(const CLuControlTransaction&) = delete;
    ~CLuControlTransaction()
    {
        if (m_database)
            m_database->endTransaction();
    }

private:
    OdDbDatabase* m_database;
};
