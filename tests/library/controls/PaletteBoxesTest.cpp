/*
 * Checks the palette's linetype, lineweight and print style editors. Inside a palette an editor
 * reads and writes through the property description it was given; outside one it writes as the
 * tool bar boxes do. To tell these routes apart, wrapper descriptions forward to a real property
 * but refuse its writes or replace what it reads. The fixture lists two lines in a shown palette
 * and fetches the real descriptions from the first of them. Tests build an editor, name its
 * objects with SetIdsOverride, update it, pick a row and then look at the lines, the variables or
 * the shown text.
 */
#include "StyleControlTest.h"
#include "kernel/core/LuResult.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/boxes/LuQtLineTypePropertiesComboBox.h"
#include "properties/boxes/LuQtLineWeightPropertiesCombobox.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"

#include <QTranslator>

using testing::ElementsAre;

namespace {

/// A published property whose writes the publisher refuses, as it refuses a value out of range.
class Refusing : public CLuPropertyDescription {
public:
    // Holds a reference, so the wrapped description must outlive this object. Those from
    // PaletteBoxes::description() do, as the fixture keeps their containers.
    explicit Refusing(const CLuPropertyDescription& real) : m_real(real) {}

    const CLuString& GetName() const override { return m_real.GetName(); }
    const CLuString& GetCategory() const override { return m_real.GetCategory(); }
    const CLuString& GetDescription() const override { return m_real.GetDescription(); }
    const CLuPropertyType& GetType() const override { return m_real.GetType(); }
    const QIcon* GetIcon() const override { return m_real.GetIcon(); }
    const QIcon* GetDarkIcon() const override { return m_real.GetDarkIcon(); }
    const QIcon* GetLightIcon() const override { return m_real.GetLightIcon(); }
    // Answered here and not by the real property. Should a caller ask for a grouped write all the
    // same, DoGroupedAction refuses that too.
    bool IsDynamic() const override { return false; }
    bool IsGroupedAction() const override { return false; }
    CLuVariant DoGroupedAction(const OdArray<OdDbObjectId>&, const CLuVariant&, const CLuVariant&,
                               bool* failed) const override
    {
        // The refusal is told through the flag, which may be null; the value returned is empty.
        if (failed)
            *failed = true;
        return {};
    }
    CLuVariant GetValue(const OdDbObject* object, const CLuVariant& context) const override
    {
        return m_real.GetValue(object, context);
    }
    // Fails without touching the object, so a change found afterwards must have come by another
    // route.
    int SetValue(const OdDbObject*, const CLuVariant&, const CLuVariant&) const override { return LuResult::kError; }
    bool IsReadOnly(const OdDbObject* object) const override { return m_real.IsReadOnly(object); }
    int GetVisibility() const override { return m_real.GetVisibility(); }

private:
    const CLuPropertyDescription& m_real;
};

/// A published property that reads one linetype, whatever the object's own.
class ReadsOneLinetype : public Refusing {
public:
    ReadsOneLinetype(const CLuPropertyDescription& real, OdDbObjectId linetype) : Refusing(real), m_linetype(linetype)
    {}

    // Ignores the object, so listed objects agree whatever linetypes they have.
    CLuVariant GetValue(const OdDbObject*, const CLuVariant&) const override { return CLuVariant(m_linetype); }

private:
    OdDbObjectId m_linetype;
};

/// A published property that reads one lineweight, whatever the object's own.
class ReadsOneLineweight : public Refusing {
public:
    // The weight is in hundredths of a millimetre: 50 is shown as "0.50 mm".
    ReadsOneLineweight(const CLuPropertyDescription& real, int weight) : Refusing(real), m_weight(weight) {}

    CLuVariant GetValue(const OdDbObject*, const CLuVariant&) const override { return CLuVariant(m_weight); }

private:
    int m_weight;
};

/// Translates the stored names of print styles, as a translated user interface shows them.
class ForeignNames : public QTranslator {
public:
    // A null string tells Qt that there is no translation here, and the source text is then shown.
    // That is why "Normal" and the drawing's own style names stay as they are.
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("CLuUtils"))
            return {};
        if (QLatin1String(text) == QLatin1String("ByLayer"))
            return "Vom Layer";
        if (QLatin1String(text) == QLatin1String("ByBlock"))
            return "Vom Block";
        return {};
    }
    // No file is loaded into this translator, so the base class would call it empty, and Qt
    // announces no language change for an empty one.
    bool isEmpty() const override { return false; }
};

/// The palette beside the drawing, listing two lines.
class PaletteBoxes : public StyleControlTest {
protected:
    // The selection is made before the forced update, so that the palette lists both lines by the
    // time a test starts.
    PaletteBoxes()
    {
        palette.resize(400, 600);
        palette.show();
        select(lines);
        palette.ForcedUpdate();
        database()->startUndoRecord("Prepared");
    }

    /// The line's published property of that name.
    const CLuPropertyDescription* description(const char* name)
    {
        const OdDbObjectPtr line = lines[0].openObject();
        // Filled in by GetPropertyNames, and possibly still null afterwards, hence the check on
        // return.
        CLuPropertiesContainer* made = nullptr;
        CLuPropertyBase::GetPropertyPE(line)->GetPropertyNames(line, made, line->isA(), nullptr, false);
        // Takes ownership before the container is used. A new one is made per call, and the
        // earlier ones stay, so descriptions fetched before remain valid; growing the vector moves
        // the pointers, not the containers.
        m_containers.emplace_back(made);
        return made ? made->GetPropertyDescriptionByName(name, "") : nullptr;
    }

    OdDbObjectId linetypeOf(OdDbObjectId id) const { return id.openAs<OdDbEntity>()->linetypeId(); }

    // Positive lengths are dashes and negative ones gaps: 0.5 drawn, 0.25 left open.
    const OdDbObjectId dashed = addLinetype("DASHED", "Dashed __ __", {0.5, -0.25});
    OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
    CLuPropertiesWindow palette;

private:
    std::vector<std::unique_ptr<CLuPropertiesContainer>> m_containers;
};

} // namespace

TEST_F(PaletteBoxes, TheLinetypeEditorShowsAndWritesTheListedObjectsProperty)
{
    // One line differs from the other, so the editor has no single value to show until the choice
    // makes them equal.
    lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(dashed);
    const CLuPropertyDescription* linetype = description("Line style");
    ASSERT_TRUE(linetype);
    auto* box = new CLuQtLineTypePropertiesComboBox(&palette, linetype, nullptr, true);
    box->m_bShowOther = true;
    box->SetIdsOverride(lines);
    box->show();
    box->Update();
    ASSERT_EQ(box->currentText(), box->GetVARIESString()) << texts(*box).join('|').toStdString();

    announcements.events.clear();
    choose(*box, "DASHED");
    EXPECT_EQ(linetypeOf(lines[0]), dashed);
    EXPECT_EQ(linetypeOf(lines[1]), dashed);
    EXPECT_EQ(undoSteps().first(), "Modify Property");
    // Only the outermost events are pinned down; what is announced between them is left open.
    EXPECT_EQ(announcements.events.front(), "start LINETYPE_VALUE");
    EXPECT_EQ(announcements.events.back(), "end LINETYPE_VALUE");
}

// The editor shows the linetype that the property gives, which need not be the object's own.
TEST_F(PaletteBoxes, TheLinetypeEditorShowsThePropertysLinetype)
{
    const CLuPropertyDescription* linetype = description("Line style");
    ASSERT_TRUE(linetype);
    // Reads "DASHED" for lines that do not have it, which sets the property's answer apart from
    // the entity's.
    const ReadsOneLinetype dashedAlways(*linetype, dashed);
    auto* box = new CLuQtLineTypePropertiesComboBox(&palette, &dashedAlways, nullptr, true);
    box->SetIdsOverride(lines);
    box->show();
    box->Update();
    EXPECT_TRUE(box->currentText().startsWith("DASHED")) << box->currentText().toStdString();
    // Confirms that the shown name cannot have been read from the line itself.
    EXPECT_NE(linetypeOf(lines[0]), dashed);
}

// The lineweight editor reads the listed objects through the property it edits: one value, or *VARIES*.
TEST_F(PaletteBoxes, TheLineweightEditorShowsTheListedObjectsPropertyOrVaries)
{
    const CLuPropertyDescription* lineweight = description("Line weight");
    ASSERT_TRUE(lineweight);
    const ReadsOneLineweight halfAlways(*lineweight, 50);
    // LWUNITS 1 selects millimetres, on which the texts compared below depend.
    odSetVar(OdVar::LWUNITS, 1);
    for (const OdDbObjectId line : lines)
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(OdDb::LineWeight(25));
    // Makes a new editor for each reading, so no text is left over from the description read
    // before.
    const auto shown = [&](const CLuPropertyDescription* read) {
        auto* box = new CLuQtLineWeightPropertiesCombobox(read, &palette, nullptr, true);
        box->SetIdsOverride(lines);
        box->show();
        box->Update();
        return box->currentText().toStdString();
    };
    EXPECT_EQ(shown(lineweight), "0.25 mm");
    // The lines still hold 25, so 0.50 can only have come through the property.
    EXPECT_EQ(shown(&halfAlways), "0.50 mm");
    EXPECT_EQ(shown(nullptr), "*VARIES*") << "without the property nothing is read";
    // Now 25 and 35 through the real property: no common value, hence *VARIES*.
    lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(OdDb::LineWeight(35));
    EXPECT_EQ(shown(lineweight), "*VARIES*");
}

TEST_F(PaletteBoxes, AWriteThatThePaletteRefusedIsNotMadeAnotherWay)
{
    const CLuPropertyDescription* linetype = description("Line style");
    const CLuPropertyDescription* lineweight = description("Line weight");
    ASSERT_TRUE(linetype && lineweight);
    const Refusing refusingLinetype(*linetype);
    const Refusing refusingLineweight(*lineweight);
    auto* linetypes = new CLuQtLineTypePropertiesComboBox(&palette, &refusingLinetype, nullptr, true);
    auto* lineweights = new CLuQtLineWeightPropertiesCombobox(&refusingLineweight, &palette, nullptr, true);
    // The two editors meet in the base class CLuUIControl, which is enough for setting their
    // objects.
    for (CLuUIControl* box : std::initializer_list<CLuUIControl*>{linetypes, lineweights})
        box->SetIdsOverride(lines);
    linetypes->show();
    lineweights->show();
    linetypes->Update();
    lineweights->Update();
    odSetVar(OdVar::LWUNITS, 1);
    // Taken after the boxes are filled, so that a difference can only stem from the two choices.
    const auto before = drawing.snapshot();
    choose(*linetypes, "DASHED");
    choose(*lineweights, "0.50 mm");
    // After the refusal an editor must not fall back on writing to the entities directly, as it
    // would outside a palette.
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PaletteBoxes, OutsideAPaletteTheEditorsWriteAsTheToolBarBoxes)
{
    const CLuPropertyDescription* lineweight = description("Line weight");
    ASSERT_TRUE(lineweight);
    // The fixture selected the lines; with the selection emptied, the choice goes to the drawing's
    // current lineweight.
    document->GetSelectionSet()->Clear();
    auto* box = add(new CLuQtLineWeightPropertiesCombobox(lineweight, nullptr, nullptr, true));
    odSetVar(OdVar::LWUNITS, 1);
    refreshed(box);
    choose(*box, "0.30 mm");
    // "0.30 mm" is stored as 30.
    EXPECT_EQ(database()->get(OdVar::CELWEIGHT), 30);
}

TEST_F(PaletteBoxes, ThePrintStyleEditorStoresByLayerAsTheDrawingNamesIt)
{
    // Switches the drawing to named print styles, without which objects could not be given one by
    // name.
    database()->set(OdVar::PSTYLEMODE, false);
    const auto names = database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
    // The name must be in the dictionary before the lines can take it; the placeholder carries
    // nothing but the entry.
    names->setAt("Style 1", OdDbPlaceHolder::createObject());
    for (const OdDbObjectId line : lines)
        ASSERT_EQ(line.openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("Style 1"), eOk);
    ForeignNames foreign;
    // Installed before the box is filled, so that its rows are made with the translated names.
    QCoreApplication::installTranslator(&foreign);
    auto* box = add(new CLuQtPlotStylePropertiesComboBox(true, true, nullptr, nullptr, true, nullptr));
    box->SetIdsOverride(lines);
    refreshed(box);
    EXPECT_EQ(texts(*box), QStringList({"Vom Block", "Vom Layer", "Normal", "Style 1", "Other..."}))
        << texts(*box).join('|').toStdString();
    EXPECT_EQ(box->currentText(), "Style 1");

    choose(*box, "Vom Layer");
    // What is stored is the untranslated name; "Vom Layer" exists in the row alone.
    EXPECT_EQ(lines[0].openAs<OdDbEntity>()->plotStyleName(), "ByLayer");
    EXPECT_EQ(refreshed(box)->currentText(), "Vom Layer");

    lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("Style 1");
    // The line was edited behind the editor's back, so the box is told to read again.
    box->Invalidate();
    EXPECT_EQ(refreshed(box)->currentText(), box->GetVARIESString());
    // The application outlives this test, and later ones expect the untranslated names.
    QCoreApplication::removeTranslator(&foreign);
}
