#pragma once

#include "kernel/core/LuString.h"
#include "widgets/combos/LuQtComboBox.h"

#include <map>

class QStandardItemModel;

/// Lists the installed fonts and the shape fonts of the search paths, in alphabetical order.
class CLuQtFontCombobox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuQtFontCombobox(QWidget* parent = nullptr);

    /// Refills the list, without signals. The fonts are looked for only once.
    void loadFonts(bool withTrueType, bool bigFontsOnly);
    /// Adds a font that a text style names and the system lacks. The substitute is not shown.
    void appendMappedFont(const CLuString& name, const CLuString& substitute, bool trueType);
    const QStringList& bigFonts() const { return m_bigFonts; }

    bool isTtf(int index) const { return itemData(index).toBool(); }
    bool isCurrentItemTtf() const { return isTtf(currentIndex()); }
    CLuString currentFontName() const { return currentText(); }

    /// True adds the entry for differing values and makes it current, without signals.
    void setFillBlank(bool fill);
    bool fillBlank() const { return m_fillBlank; }

private:
    struct IgnoringCase {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };

    void findFonts();
    void addFont(const QString& name, const QIcon& icon, bool trueType);

    /// The unsorted entries.
    QStandardItemModel* m_entries;
    /// Whether each font is a TrueType font.
    std::map<QString, bool, IgnoringCase> m_fonts;
    QStringList m_bigFonts;
    bool m_fillBlank = false;
};
