/*
 * Opens the dialog on a tolerance frame and writes the edited text back on OK. The constructor
 * builds the widgets, fills the table that gives each picture path its font letter and only then
 * reads the frame, because composing the text relies on that table and on the separators. It keeps
 * the text that the widgets yield right after reading, and saveAndExit compares with that one to
 * tell whether anything was changed. The dark theme exchanges shown pictures only; the table's
 * keys stay the light paths.
 */
#include "textdialogs/tolerances/LuDlgTolerances.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/combos/LuQtComboBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string_view>

namespace {

const QString kSymbolKind = QStringLiteral("SYMBOL");
const QString kMaterialKind = QStringLiteral("MATERIAL");
const QString kLightPictures = QStringLiteral(":/images/tol/Resources/svg_icons/light/");
const QString kDarkPictures = QStringLiteral(":/images/tol/Resources/svg_icons/dark/");
const QString kEmptyPicture = QStringLiteral(":/images/tol/Resources/tolempty.png");

} // namespace

CLuDlgTolerances::CLuDlgTolerances(OdSmartPtr<OdDbFcf> fcf, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pFcf(std::move(fcf))
{
    // Comes first: until it has run, every widget pointer in m_ui is null.
    m_ui.setupUi(this);
    setWindowTitle(tr("Geometric Tolerance"));
    for (auto* box : findChildren<CLuQtComboBox*>())
        box->setHideEmptyText(false);
    if (GetLuSystemServices()->IsDarkTheme())
        useDarkPictures();

    connect(m_ui.buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CLuDlgTolerances::reject);
    connect(m_ui.buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgTolerances::saveAndExit);
    connect(m_ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CLuDlgTolerances::Help);

    // These paths become keys of the table, so they are set before fillIconMap runs.
    m_strPrecedingPath = kLightPictures + QStringLiteral("tolpre.svg");
    m_strProjectedPath = kLightPictures + QStringLiteral("tolproj.svg");
    m_strEmptyPath = kEmptyPicture;
    fillIconMap();
    m_strSeparator = QStringLiteral("%%v");
    m_strLineBreak = QStringLiteral("\n");

    if (m_pFcf)
        setFcfText(m_pFcf->text());
    // Taken from the widgets and not from the frame: a seventh box, for example, is missing here
    // and in the text composed on OK alike, so OK without an edit leaves it in the frame.
    m_openedText = getFcfText();
}

CLuDlgTolerances::~CLuDlgTolerances() = default;

void CLuDlgTolerances::fillIconMap()
{
    // The letters of the GDT font, in the order of the boxes' items from 1.
    const auto add = [this](std::string_view letters, const QString& pattern, const QString& kind) {
        // Item numbers are one above the index: 'j' goes with tolsym1.svg and 't' with
        // tolsym14.svg. getIndexFromChar keeps the reverse mapping in a table of its own, so the
        // two have to change together.
        for (std::size_t index = 0; index < letters.size(); ++index)
            m_iconMap.emplace(kLightPictures + pattern.arg(index + 1),
                              std::pair(QChar::fromLatin1(letters[index]), kind));
    };
    add("jrifbagceudkht", QStringLiteral("tolsym%1.svg"), kSymbolKind);
    add("mls", QStringLiteral("tolmat%1.svg"), kMaterialKind);
    m_iconMap.emplace(m_strPrecedingPath, std::pair(QChar('n'), QStringLiteral("PRECEDING")));
    m_iconMap.emplace(m_strProjectedPath, std::pair(QChar('p'), QStringLiteral("PROJECTED")));
    m_iconMap.emplace(m_strEmptyPath, std::pair(QChar(), QStringLiteral("EMPTY")));
}

void CLuDlgTolerances::useDarkPictures()
{
    const QIcon empty(kEmptyPicture);
    // Only icons are exchanged. The item numbers, from which the symbol codes are made, stay as
    // they are.
    const auto repaint = [&](CLuQtComboBox* box, const char* pattern) {
        box->setItemIcon(0, empty);
        for (int item = 1; item < box->count(); ++item)
            box->setItemIcon(item, QIcon(kDarkPictures + QString::fromLatin1(pattern).arg(item)));
    };
    for (auto* box : {m_ui.cbSymbol1, m_ui.cbSymbol2})
        repaint(box, "tolsym%1.svg");
    for (auto* box : {m_ui.cb1Date1, m_ui.cb1Date2, m_ui.cb1Date3, m_ui.cb2Date1, m_ui.cb2Date2, m_ui.cb2Date3,
                      m_ui.cbSucc1Tol1, m_ui.cbSucc1Tol2, m_ui.cbSucc2Tol1, m_ui.cbSucc2Tol2})
        repaint(box, "tolmat%1.svg");
    for (auto* label : {m_ui.label_16, m_ui.label_19})
        label->setPixmap(QPixmap(kDarkPictures + QStringLiteral("tolpre.svg")));
}

void CLuDlgTolerances::saveAndExit()
{
    const QString text = getFcfText();
    // An empty text would leave no frame to see, and an unchanged one may hold more than the widgets show.
    if (!text.isEmpty() && m_pFcf && text != m_openedText) {
        // True only while setText runs. After a failed upgradeOpen there is no write access to
        // give back, and a failed downgradeOpen is not tried again, so the handler downgrades
        // after a failed setText alone.
        bool writing = false;
        try {
            m_pFcf->upgradeOpen();
            writing = true;
            m_pFcf->setText(text);
            writing = false;
            m_pFcf->downgradeOpen();
        } catch (const OdError& error) {
            if (writing)
                m_pFcf->downgradeOpen();
            CLuMessageBox::warning(this, windowTitle(),
                                   tr("The tolerance could not be changed: %1").arg(QString(error.description())));
            reject();
            return;
        }
    }
    accept();
}
