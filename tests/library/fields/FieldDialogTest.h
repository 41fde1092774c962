#pragma once

#include "fields/LuDlgField.h"
#include "fields/LuDlgFieldOpFilename.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "support/kernel/DocumentTest.h"
#include "support/workbench/WorkbenchTest.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gmock/gmock.h>

#include <cmath>

// The dialog as its user sees it: the lists, the panels, the preview, worked through the views themselves. Picks of
// table cells need the workbench's table editing: those tests stand on a WorkbenchTest.
template <class Base>
class FieldDialogOf : public Base {
protected:
    FieldDialogOf()
    {
        // The custom names are added out of alphabetical order and one starts in lower case, so a
        // list that sorts them looks different from one that keeps their order.
        OdDbSummaryInfo info;
        info.author = "ada";
        info.setCustomProperty("Zone", "north");
        info.setCustomProperty("Approved", "yes");
        info.setCustomProperty("alpha", "first");
        // Base is a template parameter, so its members are found only through this->.
        oddbPutSummaryInfo(this->database(), info);
    }
    // The destructor body runs before the members are destroyed, so the saved text is still there
    // to be put back.
    ~FieldDialogOf() override { CLuDlgFieldOpFilename::m_strOptionDialogFormat = m_optionsBefore; }

    // A null field opens the dialog without a field to edit; the caller owns the dialog either
    // way.
    std::unique_ptr<CLuDlgField> open(OdDbField* field = nullptr)
    {
        return std::make_unique<CLuDlgField>(nullptr, field, CLuDlgField::eModeNormal);
    }

    template <class Widget = QWidget>
    static Widget& part(const CLuDlgField& dialog, const char* name)
    {
        // The search goes through nested children too. EXPECT_TRUE does not stop the test, so a
        // wrong name or widget type is logged first and then ends in a null dereference.
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return *widget;
    }

    static QStringList rows(const CLuDlgField& dialog, const char* list)
    {
        // Only column 0 is read, in the order of the view's own model.
        const QAbstractItemModel& model = *part<QTableView>(dialog, list).model();
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, 0).data().toString());
        return texts;
    }

    static QString current(const CLuDlgField& dialog, const char* list)
    {
        // A row counts here only when it is selected across its columns; with no such row the
        // answer is an empty string, not a failure.
        const QModelIndexList chosen = part<QTableView>(dialog, list).selectionModel()->selectedRows();
        return chosen.isEmpty() ? QString() : chosen.first().data().toString();
    }

    /// As a click on the row would choose it.
    static void choose(const CLuDlgField& dialog, const char* list, const QString& text)
    {
        QTableView& view = part<QTableView>(dialog, list);
        // The search starts at the first row and stops after one hit, so of two rows with the same
        // text the upper one is taken.
        const QModelIndexList found =
            view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        // ASSERT_EQ leaves just this helper: the test is marked as failed, but its body goes on.
        ASSERT_EQ(found.size(), 1) << list << ": " << text.toStdString();
        // Selecting by rows is what lets current() see the choice through selectedRows().
        view.selectionModel()->setCurrentIndex(found.first(),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    static void choose(const CLuDlgField& dialog, const QString& category, const QString& name, const QString& format)
    {
        // The order matters: each list is searched as it stands after the choice before it.
        choose(dialog, "tvCategory", category);
        choose(dialog, "tvType", name);
        choose(dialog, "tvFormat", format);
    }

    static QString preview(const CLuDlgField& dialog) { return part<QLabel>(dialog, "lblPreview").text(); }
    static QString fieldString(const CLuDlgField& dialog)
    {
        return part<QPlainTextEdit>(dialog, "lineFieldString").toPlainText();
    }
    static bool okEnabled(const CLuDlgField& dialog)
    {
        return part<QDialogButtonBox>(dialog, "buttonBox").button(QDialogButtonBox::Ok)->isEnabled();
    }

private:
    /// The options dialog offers the options accepted last in the process; each test leaves them as it found them.
    const OdString m_optionsBefore = CLuDlgFieldOpFilename::m_strOptionDialogFormat;
};

using FieldDialog = FieldDialogOf<DocumentTest>;

// Circles publish their radius, as the host's property model does.
struct CircleProperties : CLuPropertyPEImpl {
    // The containers handed out below hold pointers to these descriptions, so this object has to
    // outlive them.
    CLuPropertyDescriptionImpl radius;
    CLuPropertyDescriptionImpl area;
    CLuPropertyDescriptionImpl transparency;
    CLuPropertyDescriptionImpl lineweight;
    // Both switches are read whenever the names are asked for, so a test can set them after the
    // object has been registered.
    bool withArea = false;
    bool withLineweight = false;

    CircleProperties()
    {
        lineweight.SetName("Lineweight");
        lineweight.SetType(CLuPropertyTypeImpl(CLuVariant::kLineWeight));
        lineweight.PutGetMethod(
            [](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) { return CLuVariant("ByLayer"); });
        transparency.SetName("Transparency");
        transparency.SetType(CLuPropertyTypeImpl(CLuVariant::kString));
        transparency.PutGetMethod(
            [](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) { return CLuVariant("ByLayer"); });
        area.SetName("Area");
        area.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble));
        // An object that is not a circle gets an empty variant. A circle of radius 2 gives pi * 2
        // * 2, about 12.57.
        area.PutGetMethod([](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&) {
            const auto* circle = OdDbCircle::cast(object).get();
            return circle ? CLuVariant(M_PI * circle->radius() * circle->radius(), true) : CLuVariant();
        });
        radius.SetName("Radius");
        radius.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble));
        radius.PutGetMethod([](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&) {
            const auto* circle = OdDbCircle::cast(object).get();
            return circle ? CLuVariant(circle->radius(), true) : CLuVariant();
        });
    }
    CLuString GetClassName(const OdDbObject*) const override { return "circle"; }
    void GetPropertyNames(const OdDbObject*, CLuPropertiesContainer*& container, const OdRxClass*, const OdRxClass*,
                          bool) const override
    {
        // The container leaves through the reference parameter and is not freed here.
        auto* made = new CLuPropertiesContainerImpl;
        // Transparency is published together with the area; the radius is there in both cases.
        made->Add(withArea ? OdArray<const CLuPropertyDescription*>{&radius, &area, &transparency}
                           : OdArray<const CLuPropertyDescription*>{&radius});
        if (withLineweight)
            made->Add(&lineweight);
        container = made;
    }
};
