#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdSmartPtr.h"

class CLuDatabase;
class CLuUserIO;
class OdDbLayout;
class OdDbPlotSettings;

/// Fills the print settings of a layout: called with a pointer to the layout's OdDbObjectId and a pointer to the
/// OdDbPlotSettings to fill.
using LuLayoutSettingsFunction = void (*)(void*, void*);

/// The host's callback; null until the host installs one through `CLuLayoutControl::SetFeaturePrintConfigurations`.
extern LuLayoutSettingsFunction g_layout_func;

/// The sheet operations that the host's layout commands run: create, delete, make current, rename, reorder, copy,
/// take from a template, give an empty sheet its page setup and its first viewports. Static operations only.
///
/// The Do operations take the user I/O of the running command and the drawing, ask for what they are not given with
/// empty prompts (the host says what is asked), and return a LuResult: the result of their last request, kNormal when
/// nothing was asked, or kError after a refusal that the user has been told of. A cancelled or failed request ends
/// them at once with its result, and nothing has changed.
class CLuLayoutControl {
public:
    CLuLayoutControl() = delete;

    /// Whether named print configurations are in use, and the callback that fills a layout's print settings (null
    /// for none: the layout's own settings are taken).
    static void SetFeaturePrintConfigurations(bool hasPrintConfigurations, LuLayoutSettingsFunction function);

    /// Creates a sheet; does not make it current. `name` null: asked. `echo`: prints "<New layout>".
    /// `usedName`, when given, receives the name.
    static int DoNew(CLuUserIO* userIO, CLuDatabase* database, const CLuString* name, bool echo,
                     CLuString* usedName = nullptr);
    /// Removes spaces and tabs at both ends.
    static void PrepareLayoutName(CLuString& name);
    /// False after a message box that tells why the drawing refused.
    static bool Rename(CLuDatabase* database, const CLuString& oldName, const CLuString& newName);
    /// Asks the old name and the new one.
    static int DoRename(CLuUserIO* userIO, CLuDatabase* database);

    /// Makes a sheet current, giving an empty one its page setup and viewports first.
    static int DoActivate(CLuUserIO* userIO, CLuDatabase* database, const CLuString* name, bool echo);
    /// Deletes a sheet. Unless the product reserves its first sheet, a drawing keeps at least one: "Sheet1" is made
    /// when the last goes. `echoOfCalls` is the echo flag of the calls that make a sheet and make one current; when
    /// it is true they print their lines and this prints no "<Delete layout(s)>" line of its own.
    static int DoDelete(CLuUserIO* userIO, CLuDatabase* database, const CLuString* name, bool echoOfCalls);

    /// Asks a sheet and its new tab position, counted from 1.
    static int DoTabOrder(CLuUserIO* userIO, CLuDatabase* database);
    /// Puts a sheet at a position among the sheets, clamped to 1 ... n + 1, and numbers them all from 1. Sheets that
    /// shared a tab keep their name order. Does nothing for the model layout or an id that is no layout.
    static void SetTabOrder(const CLuDatabase* database, OdDbObjectId layout, int position);
    /// Asks the source sheet, the copy's name and the copy's position. The ids, when asked for, receive the source's
    /// and the copy's (null for none).
    static int DoCopy(CLuUserIO* userIO, CLuDatabase* database, OdDbObjectId* sourceId = nullptr,
                      OdDbObjectId* copyId = nullptr);
    /// Copies a sheet, of this drawing or another, with its contents; null when no copy was made.
    static OdDbObjectId CopyLayout(OdSmartPtr<CLuDatabase> database, const CLuString& name, OdDbObjectId source);

    /// Takes sheets from a template drawing that the user chooses.
    static int DoTemplate(CLuUserIO* userIO, CLuDatabase* database);

    /// Makes a sheet ready to be shown: a page setup for one without paper, the viewports of a sheet without them,
    /// a valid active viewport. Returns the viewport made for an empty sheet, to be zoomed to its contents, or null.
    /// `result`, when given, becomes kNormal for a layout of that name, or kError when a sheet with contents but no
    /// overall viewport could not be given one. `noPageSetupCommand` keeps the page setup command from starting.
    static OdDbObjectId FixEmptyLayout(const CLuString& layoutName, CLuDatabase* database, bool noPageSetupCommand,
                                       int* result);
    /// Fills `settings` with the print settings of a layout: the host's callback when there is one, else the
    /// layout's own.
    static void LayoutSettings(OdDbObjectId layoutId, OdDbPlotSettings* settings);
    /// The corners of the paper and of the printable area of those settings, as GetPaperProperties gives them: of
    /// the layout itself when the host has no callback, so that its limits tell its paper as the sheet shows it.
    static void LayoutPaper(OdDbObjectId layoutId, OdGePoint3dArray& paper, OdGePoint3dArray& printable);

    /// Gives a sheet open for write its overall viewport, when it has none, and unless `single`, a viewport into the
    /// model. Returns the last viewport made; null when the sheet's block does not point back to it.
    static OdDbObjectId CreatePaperViewports(OdDbLayout* layout, bool single);
    /// Recomputes the pictures of the dimensions on a sheet: all, or only the 3-point angular ones.
    static void FixDimensionForLayout(const OdDbObjectId& layoutId, bool only3PointAngular);

    /// Whether an empty sheet gets a viewport into the model besides its overall one.
    static bool m_createDefaultVP;

private:
    static bool m_hasPrintConfigurations;
};
