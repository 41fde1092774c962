#pragma once

#include "library/widgets/FormTest.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QComboBox>

/// Hears which modeless operations start and end, in order: "+COLOR_VALUE", "-COLOR_VALUE".
class ModelessOperations : public OdStaticRxObject<OdEditorReactor> {
public:
    ModelessOperations() : m_registration(odedEditor()->reactors().subscribe(this)) {}

    void modelessOperationWillStart(const OdString& name) override { heard.push_back("+" + name.toStdString()); }
    void modelessOperationEnded(const OdString& name) override { heard.push_back("-" + name.toStdString()); }

    std::vector<std::string> heard;

private:
    OdReactorRegistration<OdEditorReactor> m_registration;
};

/// A form with a drawing, in which a control is shown and refreshed as it would be painted.
class ControlTest : public FormTest {
protected:
    static QStringList rows(const QComboBox& box)
    {
        QStringList texts;
        for (int row = 0; row < box.count(); ++row)
            texts << box.itemText(row);
        return texts;
    }

    /// Paints the box, which rebuilds it if something changed.
    template <class Box>
    static Box& painted(Box& box)
    {
        box.repaint();
        return box;
    }

    /// Makes the row current as a choice of the user's does, then lets run what the box does after handling it: a box
    /// opens the dialog that a row asks for once the choice has been handled.
    static void chooseRow(QComboBox& box, int row)
    {
        box.setCurrentIndex(row);
        QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);
    }
    /// Chooses the last row once painting has rebuilt the box, so that the row is the last of the rows shown.
    static void chooseLastRow(QComboBox& box)
    {
        painted(box);
        chooseRow(box, box.count() - 1);
    }

    void select(const OdDbObjectIdArray& ids);

    ModelessOperations operations;
};
