#pragma once

#include "kernel/core/LuString.h"
#include "kernel/services/LuFonts.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgFontStyle;

/// Asks which font stands in for one that a drawing names and the system lacks, from the fonts of that kind that the
/// application knows (and, for a shape font, the TrueType fonts); or, in file mode, asks for one file of a folder
/// that matches a filter. It writes nothing: the caller reads the choice after `exec` returned 1.
///
/// OK is enabled only while an entry is chosen, so that OK never answers with no value.
class CLuDlgFontStyle : public CLuDialog {
    Q_OBJECT

public:
    using OdFontType = LuFonts::Kind;

    /// Font mode. `fontName` is the missing file as the drawing names it; it may be empty.
    CLuDlgFontStyle(OdFontType kind, CLuString fontName, QWidget* parent = nullptr);
    /// File mode. The filter alternates descriptions and patterns, each followed by "&", and ends with one more "&".
    CLuDlgFontStyle(CLuString folder, CLuString title, CLuString filter, bool includeSubfolders,
                    QWidget* parent = nullptr);
    ~CLuDlgFontStyle() override;

    /// Without a user interface it writes its title on the command line and answers 0.
    int exec() override;
    int GetHelpId() const override { return kHelpTopic; }

    /// A font name as listed, or the bare file name of a font chosen by Browse; in file mode an absolute path.
    CLuString getSelectedFile() const { return m_selected; }
    void disableBrowse();

    void setupFileList();
    void setupFileList(CLuString folder, bool includeSubfolders, CLuString prefix);

public slots:
    void applySettings();
    void cancel();
    void browse();
    void browseExt();

private:
    static constexpr int kHelpTopic = 1974;

    void updateOk();

    std::unique_ptr<Ui_CLuDlgFontStyle> m_form;
    OdFontType m_kind = LuFonts::kUnknown;
    CLuString m_selected;
    CLuString m_title;
    CLuString m_filter;
    CLuString m_folder;
};
