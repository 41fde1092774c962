/*
 * Fills a list with font names or file paths and turns the user's pick into one text that stays
 * readable after the dialog closes. One constructor serves fonts of a kind, the other files of a
 * folder, where m_kind keeps its default kUnknown. In both modes OK runs applySettings, while
 * Browse goes to browse or browseExt; each stores m_selected before it accepts.
 */
#include "dialogs/fonts/LuDlgFontStyle.h"

#include "files/LuFileFilter.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuTestUtils.h"
#include "kernel/ui/LuMessageBox.h"
#include "ui_LuDlgFontStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

constexpr Qt::WindowFlags kFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// These are source texts, marked so that the translation tools collect them; the font constructor
// passes them through tr() when the interface language is known.
struct KindTexts {
    const char* description;
    const char* notFound;
    const char* title;
};

// A kind without a case of its own gets an empty notFound text, which the constructor tests before
// it fills in a name.
KindTexts textsOf(LuFonts::Kind kind)
{
    switch (kind) {
    case LuFonts::kShapeFont:
        return {QT_TRANSLATE_NOOP("CLuDlgFontStyle", "SHX Font:"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Font file not found: %1"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Specify font file for %1")};
    case LuFonts::kTrueType:
        return {QT_TRANSLATE_NOOP("CLuDlgFontStyle", "True type Font:"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "True type font file not found: %1"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Specify true type font file for %1")};
    case LuFonts::kShapeFile:
        return {QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Shape File:"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Shape file not found: %1"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Specify shape file for %1")};
    case LuFonts::kBigFont:
        return {QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Big Font:"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Big font file not found: %1"),
                QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Specify big font file for %1")};
    default:
        return {QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Font:"), "", QT_TRANSLATE_NOOP("CLuDlgFontStyle", "Set Font")};
    }
}

/// The same filter as the file dialog of the window reads it: "Shapes (*.shx);;All (*)".
QString dialogFilterOf(const QString& filter)
{
    // For example, "Shapes&*.shx;*.shp&All (*)&*&&" splits into six parts, that is three pairs.
    // The first gives "Shapes (*.shx *.shp)", the second stays "All (*)", and the empty third,
    // made by the closing "&&", is skipped.
    QStringList entries;
    const QStringList parts = filter.split('&');
    // Stepping by pairs drops an odd last part, which has no pattern to go with it.
    for (int at = 0; at + 1 < parts.size(); at += 2) {
        if (parts[at].isEmpty() && parts[at + 1].isEmpty())
            continue;
        const QString pattern = QString(parts[at + 1]).replace(';', ' ');
        // Qt takes the patterns from the parentheses, so a description that already has some is
        // used as it stands.
        entries << (parts[at].contains('(') ? parts[at] : QString("%1 (%2)").arg(parts[at], pattern));
    }
    return entries.join(";;");
}

CLuString chooseFile(const QString& title, const QString& folder, const QString& filter)
{
    // With no main frame the answer is empty, which both callers treat like a cancelled choice.
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    return frame ? frame->ChooseFile(title, folder, dialogFilterOf(filter), false) : CLuString();
}

} // namespace

CLuDlgFontStyle::CLuDlgFontStyle(OdFontType kind, CLuString fontName, QWidget* parent)
    : CLuDialog(parent, true, kFlags), m_form(std::make_unique<Ui_CLuDlgFontStyle>()), m_kind(kind)
{
    // Keeps Qt from ending the application when this happens to be the last window to close.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_form->setupUi(this);
    const KindTexts texts = textsOf(kind);
    m_form->lblFontDesc->setText(tr(texts.description));
    m_form->lblNotFound->setText(*texts.notFound ? tr(texts.notFound).arg(fontName) : QString());
    setWindowTitle(tr(texts.title).arg(fontName));
    // With no font named there is nothing to report as missing, so the label goes and the title
    // becomes a general one.
    if (fontName.isEmpty()) {
        m_form->lblNotFound->hide();
        setWindowTitle(tr("Select file"));
    }
    setupFileList();

    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgFontStyle::applySettings);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CLuDlgFontStyle::cancel);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
    connect(m_form->btnBrowse, &QPushButton::clicked, this, &CLuDlgFontStyle::browse);
    connect(m_form->fontList, &QListWidget::currentItemChanged, this, &CLuDlgFontStyle::updateOk);
    // The list was filled before its signal was connected, so the first state of OK has to be set
    // by hand.
    updateOk();
}

CLuDlgFontStyle::CLuDlgFontStyle(CLuString folder, CLuString title, CLuString filter, bool includeSubfolders,
                                 QWidget* parent)
    : CLuDialog(parent, true, kFlags), m_form(std::make_unique<Ui_CLuDlgFontStyle>()), m_title(std::move(title)),
      m_filter(std::move(filter)), m_folder(std::move(folder))
{
    setAttribute(Qt::WA_QuitOnClose, false);
    m_form->setupUi(this);
    // Replacing the standard buttons deletes the form's own ones, so this has to come before the
    // connections below. It also leaves no Help button to connect.
    m_form->buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_form->lblFontDesc->clear();
    m_form->lblNotFound->clear();
    setWindowTitle(m_title);
    // The parameters were moved from in the initializer list; from here on only the members hold
    // the texts.
    setupFileList(m_folder, includeSubfolders, {});

    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgFontStyle::applySettings);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CLuDlgFontStyle::cancel);
    connect(m_form->btnBrowse, &QPushButton::clicked, this, &CLuDlgFontStyle::browseExt);
    connect(m_form->fontList, &QListWidget::currentItemChanged, this, &CLuDlgFontStyle::updateOk);
    updateOk();
}

CLuDlgFontStyle::~CLuDlgFontStyle() = default;

int CLuDlgFontStyle::exec()
{
    if (CLuTestUtils::IsGUIEnabled())
        return CLuDialog::exec();
    GetLuSystemServices()->WriteMessage("\n" + windowTitle());
    // Sets result() as well, so that it agrees with the value returned.
    reject();
    return Rejected;
}

void CLuDlgFontStyle::disableBrowse()
{
    m_form->btnBrowse->hide();
}

void CLuDlgFontStyle::updateOk()
{
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(m_form->fontList->currentItem() != nullptr);
}

void CLuDlgFontStyle::setupFileList()
{
    // A shape font may be replaced by a TrueType font, so both lists are offered, TrueType first.
    // The kinds that skip this block start with the shape files below, where ValidateFontType
    // sorts out those that fit m_kind.
    if (m_kind == LuFonts::kShapeFont || m_kind == LuFonts::kTrueType) {
        for (const QString& name : LuFonts::GetFontList(LuFonts::kTrueType)) {
            if (!name.isEmpty())
                m_form->fontList->addItem(name);
        }
        if (m_kind == LuFonts::kTrueType)
            return;
    }
    const QStringList folders = GetLuSystemServices()->GetSearchPaths();
    for (const QString& name : LuFonts::GetFontList(LuFonts::kShapeFont)) {
        for (const QString& folder : folders) {
            const QString path = folder + QDir::separator() + name;
            if (!QFileInfo::exists(path))
                continue;
            // Only the first file of the name counts.
            if (!name.isEmpty() && CLuUtils::ValidateFontType(m_kind, path) == CLuUtils::kValidFont)
                m_form->fontList->addItem(name);
            // Reached as soon as a folder has the file. If the first folder's copy fails the
            // check, the name is left out even when a later folder holds a valid one.
            break;
        }
    }
}

void CLuDlgFontStyle::setupFileList(CLuString folder, bool includeSubfolders, CLuString prefix)
{
    for (const LuFileFilter::Match& match :
         LuFileFilter::MatchesIn(folder, LuFileFilter::PatternsOf(m_filter), includeSubfolders, prefix)) {
        // The list is the item's parent, which both adds and owns it. The tool tip is more than a
        // hint: applySettings reads the path back from it.
        auto* item = new QListWidgetItem(match.shown, m_form->fontList);
        item->setToolTip(match.absolutePath);
    }
}

void CLuDlgFontStyle::applySettings()
{
    const QListWidgetItem* current = m_form->fontList->currentItem();
    // OK is disabled without a current entry, but the slot is public and can be called directly.
    if (!current)
        return;
    m_selected = m_kind == LuFonts::kUnknown ? current->toolTip() : current->text();
    accept();
}

void CLuDlgFontStyle::cancel()
{
    // A caller that reads the choice after Cancel gets an empty text.
    m_selected.clear();
    reject();
}

void CLuDlgFontStyle::browse()
{
    const QString path = chooseFile({}, {}, tr("Shape Compiled (*.shx)") + "&*.shx&&");
    if (path.isEmpty())
        return;
    // A file of the wrong kind is refused with its reason, and the dialog stays open for another
    // choice.
    const int validity = CLuUtils::ValidateFontType(m_kind, path);
    if (validity == CLuUtils::kValidFont) {
        const QFileInfo file(path);
        // The name is split and joined at its first dot, so "my.font.shx" comes back whole as "my"
        // and "font.shx", without its folder.
        m_selected = QString("%1.%2").arg(file.baseName(), file.completeSuffix());
        accept();
        return;
    }
    const QString reason = validity == CLuUtils::kFontMissing      ? tr("File could not be found.")
                           : validity == CLuUtils::kFontUnreadable ? tr("File has invalid input format.")
                                                                   : tr("File has an invalid type.");
    CLuMessageBox::warning(this, GetLuResources()->GetProductName(), QString("\"%1\"\n\n%2").arg(path, reason));
}

void CLuDlgFontStyle::browseExt()
{
    const QString path = chooseFile(m_title, m_folder, m_filter);
    if (path.isEmpty())
        return;
    // Gives the path in absolute form, like the tool tips of the listed files.
    m_selected = QFileInfo(path).absoluteFilePath();
    accept();
}
