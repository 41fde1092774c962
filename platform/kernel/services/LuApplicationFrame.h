#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QStringList>
#include <qwindowdefs.h>

class QWidget;

/// The host's window, as far as the kernel and the library need it.
class CLuApplicationFrame {
public:
    virtual ~CLuApplicationFrame() = default;

    /// The parent of dialogs, and the receiver of posted LuEvents.
    virtual QWidget* GetMainWindow() const = 0;
    /// Where the user types answers.
    virtual QWidget* GetFocusWidget() const = 0;
    /// Whether more than the last few lines of the command history can be seen.
    virtual bool IsHistoryShown() const = 0;
    virtual void ShowHistory(bool show) = 0;
    /// How many of its lines can be seen at once.
    virtual int GetVisibleHistoryLines() const = 0;
    /// Stays in the status bar until another replaces it.
    virtual void SetStatusMessage(const CLuString& message) = 0;
    /// Shows where the cursor is: a point as it stands, or with a base point, both in world coordinates, the distance
    /// and angle from that. A frame without a coordinate display ignores it.
    virtual void ShowCoordinates(const OdGePoint3d& /*point*/, bool /*inCommand*/, const OdGePoint3d* /*base*/) {}

    /// Asks for a file in a dialog; empty when the user cancels.
    virtual CLuString ChooseFile(const CLuString& title, const CLuString& defaultPath, const CLuString& filter,
                                 bool forSaving) = 0;
    /// The same, over the window whose native id is `window`, such as a window of its own that would otherwise hide
    /// the dialog. A frame that knows no such window asks over itself.
    virtual CLuString ChooseFileOver(WId /*window*/, const CLuString& title, const CLuString& defaultPath,
                                     const CLuString& filter, bool forSaving)
    {
        return ChooseFile(title, defaultPath, filter, forSaving);
    }
    /// Asks for a file in a dialog that offers several kinds of file and starts with the one at `filterIndex`;
    /// `filters` holds one description (such as "Drawing (*.dxf)") for each kind. `filterIndex` becomes the kind that
    /// the user chose. Empty when the user cancels. A frame whose dialog offers one kind at a time offers that one.
    virtual CLuString ChooseFileOfType(const CLuString& title, const CLuString& defaultPath, const QStringList& filters,
                                       int& filterIndex, bool forSaving)
    {
        return ChooseFile(title, defaultPath, filters.value(filterIndex), forSaving);
    }
};
