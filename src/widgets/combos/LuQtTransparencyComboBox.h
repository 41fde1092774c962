#pragma once

#include "sdk/database/values/OdCmTransparency.h"
#include "widgets/combos/LuQtComboBox.h"

/// Offers a transparency as a whole percentage. The list holds the tens; any other value is the text of an editable
/// box, or else an entry at the top for as long as it is current.
class CLuQtTransparencyComboBox : public CLuQtComboBox {
    Q_OBJECT

public:
    static constexpr int kMostTransparent = 90;

    explicit CLuQtTransparencyComboBox(QWidget* parent = nullptr);

    /// Limits an editable box to whole percentages, and selects its text.
    void initLineEdit();
    /// Appends "Other...", which asks for a value in a dialog.
    void addEditItem();

    void setCurrentTransparency(const OdCmTransparency& transparency);
    void setCurrentTransparency(QString percentage);
    /// Opaque for a text that is no number.
    OdCmTransparency getCurrentTransparency() const { return GetTransparency(currentText().toInt()); }

    /// 0 for ByLayer and ByBlock.
    static int GetTransparency(const OdCmTransparency& transparency) { return transparency.percent(); }
    static OdCmTransparency GetTransparency(int percent) { return OdCmTransparency::fromPercent(percent); }

    /// Inserts a blank entry at the top for a text of the owner's; `isCustomSelected` counts it only with `shown`.
    virtual void showCustomText(bool shown);
    bool isCustomSelected() const;

public slots:
    void onItemActivated(int index);
    void onSetTransparency(const QString& percentage) { m_percentage = percentage; }

private:
    QString askForPercentage();

    /// The last one that was chosen, typed or set.
    QString m_percentage = "0";
    bool m_customTextShown = false;
};
