#pragma once

#include "fields/LuDlgField.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "support/kernel/DocumentTest.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gmock/gmock.h>

// The dialog as its user sees it: the lists, the panels, the preview, worked through the views themselves.
class FieldDialog : public DocumentTest {
protected:
    FieldDialog()
    {
        OdDbSummaryInfo info;
        info.author = "ada";
        info.setCustomProperty("Zone", "north");
        info.setCustomProperty("Approved", "yes");
        info.setCustomProperty("alpha", "first");
        oddbPutSummaryInfo(database(), info);
    }

    std::unique_ptr<CLuDlgField> open(OdDbField* field = nullptr)
    {
        return std::make_unique<CLuDlgField>(nullptr, field, CLuDlgField::eModeNormal);
    }

    template <class Widget = QWidget>
    static Widget& part(const CLuDlgField& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return *widget;
    }

    static QStringList rows(const CLuDlgField& dialog, const char* list)
    {
        const QAbstractItemModel& model = *part<QTableView>(dialog, list).model();
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, 0).data().toString());
        return texts;
    }

    static QString current(const CLuDlgField& dialog, const char* list)
    {
        const QModelIndexList chosen = part<QTableView>(dialog, list).selectionModel()->selectedRows();
        return chosen.isEmpty() ? QString() : chosen.first().data().toString();
    }

    /// As a click on the row would choose it.
    static void choose(const CLuDlgField& dialog, const char* list, const QString& text)
    {
        QTableView& view = part<QTableView>(dialog, list);
        const QModelIndexList found =
            view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << list << ": " << text.toStdString();
        view.selectionModel()->setCurrentIndex(found.first(),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    static void choose(const CLuDlgField& dialog, const QString& category, const QString& name, const QString& format)
    {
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
};
