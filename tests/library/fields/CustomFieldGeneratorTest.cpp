/*
 * Checks how a host's own field generator takes part in the field dialog: its category, names,
 * titles and codes appear in the dialog's lists. The fixture registers the generator with a
 * process-wide manager before a dialog is opened and removes it afterwards. As rows are chosen,
 * the dialog passes the choice to the generator through its setters, then asks for the next list
 * or for the field code. The generator logs the drawings and entities it is handed, so that tests
 * can check when it receives and releases them. The last test exercises the manager by itself.
 */
#include "kernel/fields/LuCustomFieldGeneratorManager.h"
#include "library/fields/FieldDialogTest.h"

#include <QHeaderView>
#include <QTest>
#include <QToolButton>

namespace {

using testing::ElementsAre;

/// A host's category "Project": the drawing's author or title, each in the case that its format names.
class ProjectFields : public CLuCustomFieldGenerator {
public:
    // "Who" before "What" is deliberately not alphabetical, so a list that sorted the generator's
    // names would be noticed.
    QStringList fieldNames() const override { return {"Who", "What"}; }
    QStringList propertyNames() const override
    {
        // The list depends on the field name set before: "Who" has one property, while any other
        // name, the initial empty one included, gets the two of "What".
        return m_name == "Who" ? QStringList{"Author"} : QStringList{"Title", "Subject"};
    }
    QStringList formatNames() const override { return {"as written", "shouting"}; }
    bool refersToEntity() const override { return m_name == "What"; }
    bool hasAdditionalFormat() const override { return additionalFormat; }
    // Logs whether a drawing was given, not which one; null is how the dialog takes it back.
    // `setEntity` logs in the same way.
    void setDatabase(OdDbDatabase* database) override { told.append(database ? "database" : "no database"); }
    void setFieldName(const QString& name) override { m_name = name; }
    void setEntity(const OdSmartPtr<OdDbEntity>& entity) override { told.append(entity ? "entity" : "no entity"); }
    void setProperty(const QString& property) override { m_property = property; }
    QString fieldNameTitle() const override { return "Project field"; }
    QString entityName() const override { return "A project entity"; }
    QString propertyTitle() const override { return "Project property"; }
    QString formatTitle() const override { return "Project format"; }
    QString fieldCode(const QString& format) const override
    {
        // An empty code tells the dialog that there is nothing to insert. That is the case until a
        // property is set, and for all choices while `codeless` is on.
        if (m_property.isEmpty() || codeless)
            return {};
        // With property Author, "shouting" gives `\AcVar Author \f "%tc1"`; any other format name
        // gives the bare `\AcVar Author`.
        return R"(\AcVar )" + m_property + (format == "shouting" ? R"( \f "%tc1")" : "");
    }

    // Calls to `setDatabase` and `setEntity` in the order made; tests clear it to watch a single
    // phase.
    QStringList told;
    bool additionalFormat = false;
    // Lets a test withdraw the code while a dialog is open.
    bool codeless = false;

private:
    QString m_name;
    QString m_property;
};

// The manager is handed the address of a member, so the registration must not outlive the fixture.
// The destructor body removes it before `generator` is destroyed.
class CustomFieldGenerator : public FieldDialog {
protected:
    CustomFieldGenerator() { CLuCustomFieldGeneratorManager::instance().add("Project", &generator); }
    ~CustomFieldGenerator() override { CLuCustomFieldGeneratorManager::instance().remove("Project"); }

    ProjectFields generator;
};

TEST_F(CustomFieldGenerator, ServesItsCategoryThroughTheDialogsLists)
{
    const auto dialog = open();
    EXPECT_THAT(rows(*dialog, "tvCategory"),
                ElementsAre("All", "Date and Time", "Document", "Entities", "Others", "Project"));
    choose(*dialog, "tvCategory", "Project");
    // The generator's order is kept, not sorted.
    EXPECT_THAT(rows(*dialog, "tvType"), ElementsAre("Who", "What"));
    EXPECT_EQ(part<QTableView>(*dialog, "tvType").model()->headerData(0, Qt::Horizontal).toString(), "Project field");
    // Exactly one entry: choosing the category hands over the drawing once, and no entity call has
    // been made by then.
    EXPECT_THAT(generator.told, ElementsAre("database"));

    choose(*dialog, "tvType", "Who");
    EXPECT_THAT(rows(*dialog, "tvProperty"), ElementsAre("Author"));
    // "Who" does not refer to an entity, so the pick button is hidden.
    EXPECT_TRUE(part(*dialog, "Btn_SelectEntity").isHidden());
    choose(*dialog, "tvProperty", "Author");
    EXPECT_THAT(rows(*dialog, "tvFormat"), ElementsAre("as written", "shouting"));
    EXPECT_EQ(part<QTableView>(*dialog, "tvFormat").model()->headerData(0, Qt::Horizontal).toString(),
              "Project format");
    choose(*dialog, "tvFormat", "shouting");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar Author \f "%tc1">%)");
    // The preview is the evaluated code: the drawing's author, put in capitals by `%tc1`.
    EXPECT_EQ(preview(*dialog), "ADA");
    EXPECT_TRUE(okEnabled(*dialog));

    // A field of an entity offers the pick.
    choose(*dialog, "tvType", "What");
    EXPECT_FALSE(part(*dialog, "Btn_SelectEntity").isHidden());
    EXPECT_FALSE(part(*dialog, "Btn_AddFormat").isHidden());
    EXPECT_FALSE(part(*dialog, "Btn_AddFormat").isEnabled());
    // The button is there to be pressed where the generator has more formats to offer.
    generator.additionalFormat = true;
    // "What" is already the current row, so choosing it again would change nothing. The detour
    // through "Who" makes the dialog ask the generator anew.
    choose(*dialog, "tvType", "Who");
    choose(*dialog, "tvType", "What");
    EXPECT_TRUE(part(*dialog, "Btn_AddFormat").isEnabled());
}

// A choice for which the generator has no code shows that there is nothing to insert, not the value of the last one.
TEST_F(CustomFieldGenerator, ShowsNothingAndRefusesOkWhenItHasNoCode)
{
    const auto dialog = open();
    choose(*dialog, "tvCategory", "Project");
    choose(*dialog, "tvType", "Who");
    choose(*dialog, "tvProperty", "Author");
    choose(*dialog, "tvFormat", "shouting");
    // Makes sure that a value is on display first; otherwise the "----" below could not show that
    // the old one was replaced.
    ASSERT_EQ(preview(*dialog), "ADA");
    generator.codeless = true;
    // A change of format makes the dialog request the code again, and this time it is empty.
    choose(*dialog, "tvFormat", "as written");
    EXPECT_EQ(preview(*dialog), "----");
    EXPECT_EQ(part<QLabel>(*dialog, "lblPreview").toolTip(), "----");
    EXPECT_FALSE(okEnabled(*dialog));
}

TEST_F(CustomFieldGenerator, IsToldHowTheDialogClosedAndLetsGoOfTheDrawing)
{
    const auto accepted = open();
    // Sets the category that the last dialog of this test is expected to open on.
    choose(*accepted, "tvCategory", "Document");
    // Drops whatever was logged while opening, so that the log holds just the calls made on
    // closing.
    generator.told.clear();
    accepted->accept();
    EXPECT_EQ(CLuCustomFieldGeneratorManager::instance().lastDialogAccepted(), true);
    // The entity is released before the drawing it would belong to, and this happens although the
    // generator's category was not the one chosen.
    EXPECT_THAT(generator.told, ElementsAre("no entity", "no database"));

    // Its category is not the one that the next dialog opens on.
    const auto cancelled = open();
    choose(*cancelled, "tvCategory", "Project");
    cancelled->reject();
    EXPECT_EQ(CLuCustomFieldGeneratorManager::instance().lastDialogAccepted(), false);
    EXPECT_EQ(current(*open(), "tvCategory"), "Document");
}

// A pick for one of its fields that refer to an entity hands the generator the entity, and the property list is the
// generator's own for it, in its order and under its own title.
TEST_F(CustomFieldGenerator, ListsItsOwnPropertiesForThePickedEntity)
{
    // The pick at 2,0 lands in the middle of this line, within the zoomed view.
    drawing.addLine({0, 0}, {4, 0});
    zoomTo({-5, -5}, {5, 5});
    DialogAnswers answers;
    // Runs in the first showing and ends it by asking for the pick; the second handler runs when
    // the dialog returns with the entity.
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "tvCategory", "Project");
        choose(dialog, "tvType", "What");
        QTest::mouseClick(&part<QToolButton>(dialog, "Btn_SelectEntity"), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        EXPECT_THAT(rows(dialog, "tvProperty"), ElementsAre("Title", "Subject"));
        EXPECT_EQ(part<QTableView>(dialog, "tvProperty").model()->headerData(0, Qt::Horizontal).toString(),
                  "Project property");
        EXPECT_EQ(part<QLabel>(dialog, "labelEntityType").text(), "A project entity");
        dialog.reject();
    });
    const auto dialog = open();
    OdDbFieldPtr field = OdDbField::createObject();
    // Cleared after the dialog is opened, so that an "entity" entry can stem only from the run
    // below.
    generator.told.clear();
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "2,0"), QDialog::Rejected);
    // Other calls are logged around the pick, hence a search for the entry rather than a
    // comparison of the whole log.
    EXPECT_THAT(generator.told, testing::Contains("entity"));
}

// A generator that takes the name of a built-in category is listed beside it, and either row leads to the generator.
TEST_F(CustomFieldGenerator, NamedLikeABuiltInCategoryIsListedBesideItAndServesBothRows)
{
    // The same generator is now registered under two names. This second one is unknown to the
    // fixture, so the test has to remove it itself.
    CLuCustomFieldGeneratorManager::instance().add("Document", &generator);
    const auto dialog = open();
    EXPECT_THAT(rows(*dialog, "tvCategory"),
                ElementsAre("All", "Date and Time", "Document", "Document", "Entities", "Others", "Project"));
    QTableView& categories = part<QTableView>(*dialog, "tvCategory");
    // In the sorted list "All" is row 0 and "Date and Time" row 1, so the two "Document" rows are
    // 2 and 3. They are selected by index because their text cannot tell them apart.
    for (const int row : {2, 3}) {
        categories.selectionModel()->setCurrentIndex(categories.model()->index(row, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        EXPECT_THAT(rows(*dialog, "tvType"), ElementsAre("Who", "What")) << row;
    }
    // A click on the header turns the list round, both rows included.
    categories.horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_THAT(rows(*dialog, "tvCategory"),
                ElementsAre("Project", "Others", "Entities", "Document", "Document", "Date and Time", "All"));
    // Without this the manager would keep a pointer to a destroyed generator and later tests would
    // see a second "Document" row.
    CLuCustomFieldGeneratorManager::instance().remove("Document");
}

// Works on the shared manager without the fixture, so it relies on earlier tests having left no
// category registered.
TEST(CustomFieldGeneratorManager, KeepsOneGeneratorACategoryInTheOrderAdded)
{
    CLuCustomFieldGeneratorManager& manager = CLuCustomFieldGeneratorManager::instance();
    ProjectFields first;
    ProjectFields second;
    manager.add("B", &first);
    manager.add("A", &first);
    // Adding "B" again replaces its generator but keeps its place before "A". The empty name and
    // the null generator that follow are ignored.
    manager.add("B", &second);
    manager.add("", &first);
    manager.add("C", nullptr);
    EXPECT_THAT(manager.categories(), ElementsAre("B", "A"));
    EXPECT_EQ(manager.get("B"), &second);
    // Category names are case-sensitive, and an unknown one gives null.
    EXPECT_EQ(manager.get("b"), nullptr);
    // Empties the manager before `first` and `second` go out of scope.
    manager.remove("B");
    manager.remove("A");
    EXPECT_TRUE(manager.categories().isEmpty());
    EXPECT_EQ(manager.get("A"), nullptr);
}

} // namespace
