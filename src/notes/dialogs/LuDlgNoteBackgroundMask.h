#pragma once

#include "kernel/ui/LuDialog.h"
#include "sdk/database/values/OdCmColor.h"

#include <memory>

class CLuUnitsFormatter;
class Ui_CLuDlgNoteBackgroundMask;

/// Sets a note's background mask: whether an opaque background is drawn behind the text, its margin as a multiple of
/// the text height (1 to 5), and whether it takes the drawing's background colour or one of its own. It changes only
/// its own copy of the values, which the caller reads back after Ok.
class CLuDlgNoteBackgroundMask : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgNoteBackgroundMask(QWidget* parent = nullptr);
    ~CLuDlgNoteBackgroundMask() override;

    /// Fills the dialog, shows it modally and, when the user confirms, gives the new values back in place.
    /// 1 on Ok, else 0.
    static int run(QWidget* parent, bool& useMask, bool& useDrawingBackgroundColor, double& borderOffsetFactor,
                   OdCmColor& fillColor);

    /// A fill colour of none is taken as red: the mask must have a colour.
    void SetValues(bool useMask, bool useDrawingBackgroundColor, double borderOffsetFactor, OdCmColor fillColor);
    void GetValues(bool& useMask, bool& useDrawingBackgroundColor, double& borderOffsetFactor,
                   OdCmColor& fillColor) const;
    /// Shows the stored values.
    void updateControlsValue();
    void setTextForBorderOffsetFactor();
    /// The enabling for a mask that is on or off, without storing it.
    void enablesControls(bool on);
    /// 5100 when the factor's text is a number from 1 to 5, which it then shows in the drawing's units; otherwise
    /// says so, brings back the factor from before and gives -5001.
    int validBorderOffsetFactor();

public slots:
    void whenSelectUseBackgroundMask(bool on);
    void whenSelectUseDrawingBackgroundColor(bool on);
    void changeColorIndex(int index);
    void ok_clicked();
    void cancel_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui_CLuDlgNoteBackgroundMask> m_form;
    bool m_useMask = false;
    bool m_useDrawingBackground = false;
    double m_borderOffsetFactor = 1.5;
    OdCmColor m_fillColor = OdCmColor::fromIndex(1);
    /// Of the active drawing, or of a new one when none is open.
    std::unique_ptr<CLuUnitsFormatter> m_formatter;
};
