/*
 * Checks the additional codes in a field's format, such as %ps for prefix and suffix or %pr for
 * precision, and the dialog that edits them. The first tests call the static helpers that split,
 * join, escape and classify such strings. The dialog tests then go one of two ways: through a
 * button of the field dialog, with an answer registered beforehand that works the options dialog,
 * or directly, by passing a record to set, changing controls, calling accept and reading get.
 * Accepting also stores the codes in a static string from which later dialogs start, so the
 * fixture empties it around each test.
 */
#include "fields/LuDlgFieldOpFilename.h"
#include "library/fields/FieldDialogTest.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/kernel/DialogAnswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <limits>

namespace {

using Options = CLuDlgFieldOpFilename;

// Splitting a stored string keeps each code as it was written, escapes included, so that joining the codes again
// gives the same string.
TEST(AdditionalFormatCodes, SplitsAStringIntoItsCodesAsWritten)
{
    // The format to split, followed by the text expected in each member; an empty text means that
    // the code is absent or was refused.
    struct Row {
        const char* format;
        const char* preSuf;
        const char* factor;
        const char* decimal;
        const char* zero;
        const char* axis;
        const char* precision;
        const char* list;
    };
    // An escaped comma or bracket does not end its part. An unclosed %ps gets its bracket, and a
    // lone backslash at the end is dropped, but an unclosed %ds is refused. %zs takes one digit,
    // so %zs16 becomes %zs1; %ds needs two digits or a bracketed text, so %ds4 gives nothing. The
    // first of two equal codes decides, even when it is empty: %zs0 hides the %zs5 after it. A
    // refused code does not stop the reading: %ls47 is found after %prx.
    const Row table[] = {
        {"%ps[Length: ,m]%ct8[0.001]%ds44%zs8%pr2", "%ps[Length: ,m]", "%ct8[0.001]", "%ds44", "%zs8", "", "%pr2", ""},
        {R"(%ps[a\,b,c])", R"(%ps[a\,b,c])", "", "", "", "", "", ""},
        {R"(%ps[x\]y,z\]])", R"(%ps[x\]y,z\]])", "", "", "", "", "", ""},
        {R"(%ps[\\,\[])", R"(%ps[\\,\[])", "", "", "", "", "", ""},
        {"%ps[,m]", "%ps[,m]", "", "", "", "", "", ""},
        {"%ps[a,b", "%ps[a,b]", "", "", "", "", "", ""},
        {R"(%ps[a,b\)", "%ps[a,b]", "", "", "", "", "", ""},
        {"%ct8[-2]%ct8[3]", "", "%ct8[-2]", "", "", "", "", ""},
        {"%zs16", "", "", "", "%zs1", "", "", ""},
        {"%zs0%zs5", "", "", "", "", "", "", ""},
        {"%ds4", "", "", "", "", "", "", ""},
        {"%ds4x", "", "", "", "", "", "", ""},
        {"%dsx4", "", "", "", "", "", "", ""},
        {"%ds[;", "", "", "", "", "", "", ""},
        {R"(%ds[\]]%ls59)", "", "", R"(%ds[\]])", "", "", "", "%ls59"},
        {"%ds[ab]%ds44", "", "", "%ds[ab]", "", "", "", ""},
        {"%pt", "", "", "", "", "%pt", "", ""},
        {"%pt3%pr9", "", "", "", "", "%pt3", "", ""},
        {"%prx%ls47", "", "", "", "", "", "", "%ls47"},
        {"", "", "", "", "", "", "", ""},
    };
    for (const Row& row : table) {
        const Options::sAddFormat codes = Options::ExtractAdditionalFormat(row.format);
        EXPECT_EQ(codes.m_strPreSuf, row.preSuf) << row.format;
        EXPECT_EQ(codes.m_strFactor, row.factor) << row.format;
        EXPECT_EQ(codes.m_strDecimal, row.decimal) << row.format;
        EXPECT_EQ(codes.m_strZero, row.zero) << row.format;
        EXPECT_EQ(codes.m_strAxis, row.axis) << row.format;
        EXPECT_EQ(codes.m_strPrecision, row.precision) << row.format;
        EXPECT_EQ(codes.m_strListSep, row.list) << row.format;
    }
}

TEST(AdditionalFormatCodes, JoinsTheCodesInTheirWrittenOrder)
{
    Options::sAddFormat codes;
    EXPECT_EQ(codes.getResult(), "");
    // Precision is filled in before the prefix but comes out after it, so the order is that of
    // getResult and not of the assignments.
    codes.m_strPrecision = "%pr2";
    codes.m_strPreSuf = "%ps[a,b]";
    // The base format has a member of its own, yet getResult leaves it out; the expected text
    // below has no %lu2.
    codes.m_strFormat = "%lu2";
    EXPECT_EQ(codes.getResult(), "%ps[a,b]%pr2");

    // Both texts already have their codes in the order in which getResult joins them, which is why
    // they come back unchanged. Between them they cover prefix and suffix, factor, decimal and
    // thousands separators, zero suppression, axis, list separator and precision.
    for (const char* written : {"%ps[Length: ,m]%ct8[0.001]%ds44%zs8%pr2", R"(%ps[a\,b,c\]]%ds[\,]%th32%pt5%ls59)"})
        EXPECT_EQ(Options::ExtractAdditionalFormat(written).getResult(), written);
}

TEST(AdditionalFormatCodes, ClassifiesZeroSuppression)
{
    const std::pair<const char*, Options::EZero> table[] = {
        {"%zs1", Options::eZeroFeetInches},
        {"%zs3", Options::eZeroFeetInches},
        {"%zs16", Options::eZeroFeetInches},
        {"%zs4", Options::eZeroLeadingTrailing},
        {"%zs12", Options::eZeroLeadingTrailing},
        {"%zs14", Options::eZeroNone},
        {"%zs0", Options::eZeroNone},
        {"", Options::eZeroNone},
    };
    for (const auto& [format, expected] : table) {
        OdString text(format);
        // Starts with a value other than eZeroNone, so the rows that expect none prove that the
        // function writes its result even for an empty text.
        Options::EZero zero = Options::eZeroLeadingTrailing;
        Options::ExtractZeroLeading(text, zero);
        EXPECT_EQ(zero, expected) << format;
    }
}

TEST(AdditionalFormatCodes, EscapesAndRemovesCodeWordsAndFindsTheUnits)
{
    // The backslash, the comma and both brackets are the characters with a meaning inside
    // %ps[...], and each gets a backslash in front. The text is changed in place.
    QString text = R"(a\b,c[d]e)";
    processPreSuf(text);
    EXPECT_EQ(text, R"(a\\b\,c\[d\]e)");

    // Only the code words go; their arguments stay and run together, so %ps[a,b]%ds44 leaves
    // [a,b]44.
    QString codes = "%ps[a,b]%ds44";
    removeCommand(codes);
    EXPECT_EQ(codes, "[a,b]44");

    // The units code counts only with its digit, and whatever follows is cut off: %lu2%pr2 gives
    // %lu2, while %lu and %lux give nothing.
    for (const auto& [format, units] : {std::pair{"%lu2%pr2", "%lu2"}, {"%lu", ""}, {"%lux", ""}, {"%tc1", ""}}) {
        OdString text(format);
        EXPECT_EQ(Options::ExtractUnitsFormat(text), units) << format;
    }
}

TEST(AdditionalFormatCodes, TakesAByteOfANumberAndCopiesATextWhole)
{
    struct Case {
        int n;
        int value;
        int byte;
    };
    // Byte 0 is the lowest: of 0x12345678 it is 0x78, and byte 3 is 0x12. Index 4 gives the same
    // as index 0. Negative numbers yield bytes from 0 to 255 without a sign, so the top byte of
    // the smallest int is 0x80.
    for (const Case& row : {Case{0, 0x12345678, 0x78}, Case{3, 0x12345678, 0x12}, Case{4, 0x12345678, 0x78},
                            Case{1, -1, 0xff}, Case{3, std::numeric_limits<int>::min(), 0x80}, Case{2, 0xff00, 0}}) {
        EXPECT_EQ(Options::get_byte_in_integer(row.n, row.value), row.byte) << row.n << " of " << row.value;
    }

    // The last character lies outside the basic plane and takes two UTF-16 units, so a copy that
    // counts characters instead of units would lose part of it.
    QString from = QString::fromUtf8("Gr\u00f6\u00dfe \U0001D11E");
    // Holds a text beforehand, so that the check also fails if convert appends instead of
    // replacing.
    OdString to = "old";
    Options::convert(from, to);
    EXPECT_EQ(QString(to), from);
}

TEST(AdditionalFormatCodes, TellsTheFlowOfACodeByItsFirstWord)
{
    // The word must stand at the very start: with an x before it, \AcVar no longer counts. Such a
    // text, like an empty one, gets 2, the same as an expression.
    const std::pair<const char*, int> table[] = {
        {R"(\AcVar Author)", 4},
        {R"(\AcObjProp Object(%<\_ObjId 1>%).Area)", 1},
        {R"(\AcObjProp.16.2 Object(?BlockRefId,1).Position)", 3},
        {R"(\AcExpr (1+2))", 2},
        {R"(\AcSm Sheet.Title)", 5},
        {R"(x \AcVar Author)", 2},
        {"", 2},
    };
    for (const auto& [code, flow] : table) {
        OdString text(code);
        EXPECT_EQ(Options::getCodeTypeFlow(text), flow) << code;
    }
}

// The dialog as its user works it, opened from the field dialog's buttons.
class AdditionalFormat : public FieldDialog {
protected:
    // The string is static and outlives the dialogs, so separators accepted in one test would
    // otherwise be the starting values of the next.
    AdditionalFormat() { Options::m_strOptionDialogFormat = OdString(); }
    ~AdditionalFormat() override { Options::m_strOptionDialogFormat = OdString(); }

    // Finds a control by its object name and type, and reports the name if there is none. It is
    // static so that the answer lambdas, which capture nothing, can call it.
    template <class Widget>
    static Widget& control(const Options& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return *widget;
    }
    static QLineEdit& edit(const Options& dialog, const char* name) { return control<QLineEdit>(dialog, name); }
    static QComboBox& box(const Options& dialog, const char* name) { return control<QComboBox>(dialog, name); }
    static QCheckBox& check(const Options& dialog, const char* name) { return control<QCheckBox>(dialog, name); }
    static QString shown(const Options& dialog) { return control<QLabel>(dialog, "labelPreview").text(); }

    /// A field dialog on the formula "1500" in decimal units, evaluated.
    std::unique_ptr<CLuDlgField> formulaDialog()
    {
        auto dialog = open();
        choose(*dialog, "tvCategory", "Entities");
        choose(*dialog, "tvType", "Formula");
        part<QPlainTextEdit>(*dialog, "ptextFormulaEdit").setPlainText("1500");
        choose(*dialog, "tvFormat", "Decimal");
        // Evaluated last, once the text and the format are in place; the tests start from the
        // preview of this result.
        QTest::mouseClick(&part<QPushButton>(*dialog, "pbFormulaEvaluate"), Qt::LeftButton);
        return dialog;
    }

    /// A record that only decides what the dialog enables: a variable field, which has no preview.
    static Options::SLuOptions record(CLuVariant::_Type type, int base, int flow = Options::eCodeVariable)
    {
        Options::SLuOptions options;
        // A field has to be there, even an empty one, because set refuses a record without it.
        options.m_pField = OdDbField::createObject();
        options.m_eType = type;
        // The base comes as a plain number so that a table of rows can hold it.
        options.m_eObject = static_cast<CLuFieldStrGen::EObject>(base);
        options.m_nFlow = flow;
        return options;
    }
};

TEST_F(AdditionalFormat, WritesAFormulasOptionsIntoItsFormatAndReadsThemBack)
{
    const auto dialog = formulaDialog();
    ASSERT_EQ(preview(*dialog), "1500.0000");
    ASSERT_TRUE(part(*dialog, "Btn_AddFormat_2").isEnabled());

    DialogAnswers answers;
    // Registered before the click, because the dialog opens and closes while the click is handled;
    // the lines after the click already read its result.
    answers.operate<Options>([](Options& options) {
        EXPECT_EQ(options.windowTitle(), "Additional Format Options");
        EXPECT_EQ(control<QLabel>(options, "labelCurrentValue").text(), "1500.0000");
        edit(options, "lineEditPrefix").setText("Length: ");
        edit(options, "lineEditSuffix").setText("m");
        edit(options, "lineEditConversationFactor").setText("0.001");
        box(options, "comboBoxDecimal").setCurrentIndex(1);
        check(options, "checkBoxTrailing").setChecked(true);
        // Item 0 stands for the current precision, so item 3 means two decimals and is written as
        // %pr2.
        box(options, "comboBoxPrecision").setCurrentIndex(3);
        // 1500 times 0.001 is 1.5; two decimals make it 1.50, the suppressed trailing zero leaves
        // 1.5, the comma replaces the period, and prefix and suffix go around it.
        EXPECT_EQ(shown(options), "Length: 1,5m");
        options.accept();
    });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat_2"), Qt::LeftButton);
    // The units code %lu2 comes first and the options follow it in their joining order. 44 is the
    // character code of the comma.
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcExpr (1500) \f "%lu2%ps[Length: ,m]%ct8[0.001]%ds44%zs8%pr2">%)");
    EXPECT_EQ(preview(*dialog), "Length: 1,5m");
    // The static string gets the options alone, without the units code of the field.
    EXPECT_EQ(Options::m_strOptionDialogFormat, "%ps[Length: ,m]%ct8[0.001]%ds44%zs8%pr2");

    // Reopened, the field offers its own options again, and keeps them when nothing changes.
    dialog->accept();
    const auto reopened = open(dialog->getField());
    QTest::mouseClick(&part<QPushButton>(*reopened, "pbFormulaEvaluate"), Qt::LeftButton);
    EXPECT_EQ(preview(*reopened), "Length: 1,5m");
    answers.operate<Options>([](Options& options) {
        EXPECT_EQ(edit(options, "lineEditPrefix").text(), "Length: ");
        EXPECT_EQ(edit(options, "lineEditSuffix").text(), "m");
        EXPECT_EQ(edit(options, "lineEditConversationFactor").text(), "0.001");
        // The positions are worked back from the codes: %ds44 selects item 1, %zs8 checks the
        // trailing zeros and %pr2 selects item 3.
        EXPECT_EQ(box(options, "comboBoxDecimal").currentIndex(), 1);
        EXPECT_TRUE(check(options, "checkBoxTrailing").isChecked());
        EXPECT_EQ(box(options, "comboBoxPrecision").currentIndex(), 3);
        options.accept();
    });
    QTest::mouseClick(&part<QPushButton>(*reopened, "Btn_AddFormat_2"), Qt::LeftButton);
    // Accepting an untouched dialog must write the same string, or a field would change each time
    // its options are looked at.
    EXPECT_EQ(fieldString(*reopened), fieldString(*dialog));
}

// A comma or bracket inside the prefix or suffix stays inside it: the field shows what the user typed.
TEST_F(AdditionalFormat, KeepsCommasAndBracketsInsideThePrefixAndSuffix)
{
    const auto dialog = formulaDialog();
    DialogAnswers answers;
    answers.operate<Options>([](Options& options) {
        edit(options, "lineEditPrefix").setText("a,b[");
        edit(options, "lineEditSuffix").setText("c]\\");
        options.accept();
    });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat_2"), Qt::LeftButton);
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcExpr (1500) \f "%lu2%ps[a\,b\[,c\]\\]">%)");
    EXPECT_EQ(preview(*dialog), "a,b[1500.0000c]\\");

    // Another row rebuilds the format from the stored options, which are split and joined again unchanged.
    choose(*dialog, "tvFormat", "Scientific");
    // Only the units code changes, from %lu2 to %lu1. Escaping the stored parts a second time
    // would show here as doubled backslashes.
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcExpr (1500) \f "%lu1%ps[a\,b\[,c\]\\]">%)");
    answers.operate<Options>([](Options& options) {
        EXPECT_EQ(edit(options, "lineEditPrefix").text(), "a,b[");
        EXPECT_EQ(edit(options, "lineEditSuffix").text(), "c]\\");
        // This opening only reads the controls, so it is left without writing.
        options.reject();
    });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat_2"), Qt::LeftButton);
}

TEST_F(AdditionalFormat, EnablesOnlyTheControlsThatSuitTheValueAndItsBaseFormat)
{
    // The value's type, its base format and its flow together decide which controls are enabled;
    // those not named in the last member must be disabled.
    struct Row {
        CLuVariant::_Type type;
        int base;
        int flow;
        std::vector<const char*> enabled;
    };
    // Only the names in this list are looked up, so a control that is added to a row below has to
    // be added here too.
    const std::vector<const char*> all = {"lineEditPrefix",
                                          "lineEditSuffix",
                                          "comboBoxDecimal",
                                          "comboBoxThousands",
                                          "lineEditConversationFactor",
                                          "checkBoxLeading",
                                          "checkBoxTrailing",
                                          "checkBox0feet",
                                          "checkBox0inches",
                                          "checkBoxX",
                                          "comboBoxListSeparator",
                                          "comboBoxPrecision"};
    // Base 7 offers leading and trailing zeros, where base 8 offers zero feet and inches. An
    // integer here has neither decimal separator nor precision. A point has the axes and the list
    // separator but no factor. A text keeps only prefix and suffix.
    const Row table[] = {
        {CLuVariant::kDouble,
         7,
         4,
         {"lineEditPrefix", "lineEditSuffix", "comboBoxDecimal", "comboBoxThousands", "lineEditConversationFactor",
          "checkBoxLeading", "checkBoxTrailing", "comboBoxPrecision"}},
        {CLuVariant::kDouble,
         8,
         4,
         {"lineEditPrefix", "lineEditSuffix", "comboBoxDecimal", "comboBoxThousands", "lineEditConversationFactor",
          "checkBox0feet", "checkBox0inches", "comboBoxPrecision"}},
        {CLuVariant::kInt,
         6,
         4,
         {"lineEditPrefix", "lineEditSuffix", "comboBoxThousands", "lineEditConversationFactor", "checkBoxLeading",
          "checkBoxTrailing"}},
        {CLuVariant::kPoint,
         0,
         4,
         {"lineEditPrefix", "lineEditSuffix", "checkBoxX", "comboBoxListSeparator", "checkBoxLeading",
          "checkBoxTrailing"}},
        {CLuVariant::kString, 1, 4, {"lineEditPrefix", "lineEditSuffix"}},
        {CLuVariant::kString, 13, 4, {"lineEditPrefix", "lineEditSuffix"}},
    };
    for (const Row& row : table) {
        // Each row gets a new dialog, so what one record enabled cannot show up in the next.
        Options options(nullptr);
        ASSERT_TRUE(options.set(record(row.type, row.base, row.flow)));
        for (const char* name : all) {
            // The string_view makes the search compare the texts; two char pointers would be
            // compared by address.
            const bool expected =
                std::find(row.enabled.begin(), row.enabled.end(), std::string_view(name)) != row.enabled.end();
            EXPECT_EQ(options.findChild<QWidget*>(name)->isEnabled(), expected)
                << name << " for type " << row.type << ", base " << row.base;
        }
    }

    Options integer(nullptr);
    // Same type as the integer row above, but with another base and flow; there the decimal box is
    // disabled.
    ASSERT_TRUE(integer.set(record(CLuVariant::kInt, 0, Options::eCodeObjectProperty)));
    EXPECT_TRUE(box(integer, "comboBoxDecimal").isEnabled()) << "an object's integer takes a decimal separator";

    Options architectural(nullptr);
    ASSERT_TRUE(architectural.set(record(CLuVariant::kDouble, 8)));
    // The base format also fills the precision list: item 4 is an eighth of an inch for base 8,
    // while for base 7 item 3 is two decimals and the list has ten items.
    EXPECT_EQ(box(architectural, "comboBoxPrecision").itemText(0), "Current precision");
    EXPECT_EQ(box(architectural, "comboBoxPrecision").itemText(4), "0'-0 1/8\"");
    Options decimal(nullptr);
    ASSERT_TRUE(decimal.set(record(CLuVariant::kDouble, 7)));
    EXPECT_EQ(box(decimal, "comboBoxPrecision").itemText(3), "0.00");
    EXPECT_EQ(box(decimal, "comboBoxPrecision").count(), 10);

    Options nothing(nullptr);
    EXPECT_FALSE(nothing.set(Options::SLuOptions())) << "no field, no dialog";
}

TEST_F(AdditionalFormat, WritesOnlyCodesThatDifferFromTheirDefaults)
{
    Options options(nullptr);
    ASSERT_TRUE(options.set(record(CLuVariant::kDouble, 7)));
    // Accepts the dialog and reads what it wrote. The same dialog is accepted again and again, and
    // each result has to reflect the controls as they stand at that moment.
    const auto result = [&] {
        options.accept();
        return QString(options.get().m_strAddFormat);
    };
    for (const char* factor : {"1", "1.0000001", "0", "x"})
        edit(options, "lineEditConversationFactor").setText(factor);
    EXPECT_EQ(result(), "");
    // The style sheet is the visible mark of a bad number. It is set for x and has to go again as
    // soon as a number such as -2 is entered.
    EXPECT_FALSE(edit(options, "lineEditConversationFactor").styleSheet().isEmpty()) << "a text that is no number";
    edit(options, "lineEditConversationFactor").setText("-2");
    EXPECT_EQ(result(), "%ct8[-2]");
    EXPECT_TRUE(edit(options, "lineEditConversationFactor").styleSheet().isEmpty());
    // A factor of 1 writes no code, so the results below hold only the code being checked.
    edit(options, "lineEditConversationFactor").setText("1");

    edit(options, "lineEditSuffix").setText("m");
    // The comma stays even when the prefix is empty, as it tells which side the text belongs to.
    EXPECT_EQ(result(), "%ps[,m]");
    edit(options, "lineEditSuffix").clear();

    // The comma as decimal separator takes it out of the thousands list, and the thousands code with it.
    QComboBox& thousands = box(options, "comboBoxThousands");
    thousands.setCurrentIndex(thousands.findText(", ( Comma )"));
    EXPECT_EQ(result(), "%th44");
    box(options, "comboBoxDecimal").setCurrentIndex(1);
    // The selected item has vanished from the list, so the box falls back to item 0, which writes
    // no code; -1 is Qt's answer for a text that is not found.
    EXPECT_EQ(thousands.currentIndex(), 0);
    EXPECT_EQ(thousands.findText(", ( Comma )"), -1);
    EXPECT_EQ(result(), "%ds44");

    // A typed separator is bracketed and escaped; five characters are cut to four, six empty the box.
    QComboBox& decimal = box(options, "comboBoxDecimal");
    // Sets the box's own line edit, as typing would, so the text need not be one of the items.
    decimal.lineEdit()->setText("]");
    EXPECT_EQ(result(), R"(%ds[\]])");
    decimal.lineEdit()->setText("abcde");
    EXPECT_EQ(decimal.lineEdit()->text(), "abcd");
    EXPECT_EQ(result(), "%ds[abcd]");
    decimal.lineEdit()->setText("abcdef");
    EXPECT_EQ(decimal.lineEdit()->text(), "");
    EXPECT_EQ(result(), "");
    // Left empty, the box goes back to its first item, the period.
    decimal.setCurrentIndex(2);
    decimal.lineEdit()->clear();
    // Clearing by code does not send this signal, which Qt sends when the user presses Return or
    // leaves the field, so it is sent by hand.
    emit decimal.lineEdit()->editingFinished();
    EXPECT_EQ(decimal.currentIndex(), 0);
    EXPECT_EQ(result(), "");
}

// Controls that do not apply to a text are disabled and write nothing, whatever they hold.
TEST_F(AdditionalFormat, WritesOnlyThePrefixAndSuffixOfAText)
{
    Options options(nullptr);
    ASSERT_TRUE(options.set(record(CLuVariant::kString, 13)));
    // Setting a value by code works on a disabled control too, so these controls really hold
    // values that would produce codes if they applied.
    edit(options, "lineEditConversationFactor").setText("2");
    box(options, "comboBoxDecimal").setCurrentIndex(1);
    box(options, "comboBoxListSeparator").setCurrentIndex(1);
    check(options, "checkBoxLeading").setChecked(true);
    check(options, "checkBoxX").setChecked(false);
    edit(options, "lineEditPrefix").setText("<");
    options.accept();
    EXPECT_EQ(options.get().m_strAddFormat, "%ps[<,]");
}

TEST_F(AdditionalFormat, ReadsATypedSeparatorBackAndKeepsOnePointAxis)
{
    Options options(nullptr);
    Options::SLuOptions point = record(CLuVariant::kPoint, 0);
    // %pt2 shows the Y axis alone. The list separator is stored with its bracket escaped and
    // appears in the box without the backslash.
    point.m_strAddFormat = R"(%pt2%ls[\]x])";
    ASSERT_TRUE(options.set(point));
    EXPECT_FALSE(check(options, "checkBoxX").isChecked());
    EXPECT_TRUE(check(options, "checkBoxY").isChecked());
    EXPECT_FALSE(check(options, "checkBoxZ").isChecked());
    EXPECT_EQ(box(options, "comboBoxListSeparator").currentText(), "]x");
    // The last axis shown cannot be taken away.
    check(options, "checkBoxY").setChecked(false);
    EXPECT_TRUE(check(options, "checkBoxY").isChecked());
    options.accept();
    // The typed separator is escaped again on the way out, so the text equals the one read, and
    // the refused change of the axis left no trace.
    EXPECT_EQ(options.get().m_strAddFormat, R"(%pt2%ls[\]x])");

    Options::m_strOptionDialogFormat = OdString();
    Options onlyZ(nullptr);
    point.m_strAddFormat = "%pt4";
    // The value 4 stands for Z alone, and the axis code survives when only the list separator is
    // changed.
    ASSERT_TRUE(onlyZ.set(point));
    EXPECT_FALSE(check(onlyZ, "checkBoxX").isChecked());
    EXPECT_TRUE(check(onlyZ, "checkBoxZ").isChecked());
    box(onlyZ, "comboBoxListSeparator").setCurrentIndex(1);
    onlyZ.accept();
    EXPECT_EQ(onlyZ.get().m_strAddFormat, "%pt4%ls59");

    // The accept above left its codes in the static string, and a record without a format of its
    // own starts from there. Emptied, it lets the check below see the real defaults.
    Options::m_strOptionDialogFormat = OdString();
    Options all(nullptr);
    ASSERT_TRUE(all.set(record(CLuVariant::kPoint, 0)));
    all.accept();
    EXPECT_EQ(all.get().m_strAddFormat, "") << "all three axes are the default";
}

// A field without options of its own starts with the zero suppression and separators accepted last.
TEST_F(AdditionalFormat, StartsFromTheLastAcceptedSeparatorsAndZeroSuppression)
{
    // Takes the place of an earlier accepted dialog.
    Options::m_strOptionDialogFormat = "%ps[a,b]%ct8[2]%ds44%zs8%pr2";
    Options options(nullptr);
    ASSERT_TRUE(options.set(record(CLuVariant::kDouble, 7)));
    EXPECT_TRUE(check(options, "checkBoxTrailing").isChecked());
    EXPECT_EQ(box(options, "comboBoxDecimal").currentIndex(), 1);
    // Prefix, factor and precision are in the stored string as well but are not taken over: they
    // belong to one field, and the new one starts with no prefix, a factor of 1 and item 0.
    EXPECT_EQ(edit(options, "lineEditPrefix").text(), "");
    EXPECT_EQ(edit(options, "lineEditConversationFactor").text(), "1");
    EXPECT_EQ(box(options, "comboBoxPrecision").currentIndex(), 0);
    options.accept();
    // Of the five stored codes only the two that were taken over are written.
    EXPECT_EQ(options.get().m_strAddFormat, "%ds44%zs8");

    // Trailing zeros do not apply to architectural units, so nothing of them is written.
    Options feet(nullptr);
    ASSERT_TRUE(feet.set(record(CLuVariant::kDouble, 8)));
    // The check mark is taken over although the box is disabled for base 8; it is the disabled
    // state that keeps %zs8 out of the result.
    EXPECT_TRUE(check(feet, "checkBoxTrailing").isChecked());
    feet.accept();
    EXPECT_EQ(feet.get().m_strAddFormat, "%ds44");
}

// The object's own property, shown with the options, and its square-foot area.
class AdditionalFormatOfObject : public AdditionalFormat {
protected:
    AdditionalFormatOfObject()
    {
        // Attaches the properties to the class itself, and so to every circle and not just the one
        // made here. The destructor has to detach them, or they would stay for the tests that
        // follow.
        OdDbCircle::desc()->addX(CLuPropertyBase::desc(), properties);
        const OdDbCirclePtr made = OdDbCircle::createObject();
        made->setRadius(2);
        circle = drawing.add(made);
    }
    ~AdditionalFormatOfObject() override { OdDbCircle::desc()->delX(CLuPropertyBase::desc()); }

    // Created before the constructor's body runs, so the object exists when it is attached to the
    // class.
    OdSmartPtr<OdRxObjectImpl<CircleProperties>> properties = OdRxObjectImpl<CircleProperties>::createObject();
    OdDbObjectId circle;
};

TEST_F(AdditionalFormatOfObject, PreviewsAnObjectsPropertyWithItsOptions)
{
    // Switched on before the dialog opens, as the test later picks the area and the lineweight
    // from its property list.
    properties->withArea = true;
    properties->withLineweight = true;
    OdDbFieldPtr field;
    OdString none;
    OdString value;
    // Makes a field on the circle's radius in decimal units without additional codes, so that the
    // dialog can open on an existing field.
    ASSERT_EQ(
        CLuDlgField::setFieldForEntity(field, circle, "Radius", CLuFieldStrGen::eObjDecimal, none, value, database()),
        eOk);
    const auto dialog = open(field);
    ASSERT_EQ(current(*dialog, "tvProperty"), "Radius");
    ASSERT_FALSE(part(*dialog, "Btn_AddFormat").isHidden());
    DialogAnswers answers;
    answers.operate<Options>([](Options& options) {
        EXPECT_EQ(control<QLabel>(options, "labelCurrentValue").text(), "2.0000");
        edit(options, "lineEditSuffix").setText(" mm");
        // Item 2 is one decimal, so the radius of 2 shows as 2.0 and the code is %pr1.
        box(options, "comboBoxPrecision").setCurrentIndex(2);
        EXPECT_EQ(shown(options), "2.0 mm");
        options.accept();
    });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat"), Qt::LeftButton);
    EXPECT_EQ(preview(*dialog), "2.0 mm");
    // Only the end of the string is compared, because the object's id comes before it.
    EXPECT_THAT(fieldString(*dialog).toStdString(), testing::HasSubstr(R"(.Radius \f "%lu2%ps[, mm]%pr1">%)"));

    // An area in architectural units shows in square feet, unless the user gave a prefix or suffix of his own.
    choose(*dialog, "tvProperty", "Area");
    choose(*dialog, "tvFormat", "Architectural");
    // The suffix given for the radius is still in force for the area, which makes this the case of
    // a suffix of the user's own.
    EXPECT_THAT(fieldString(*dialog).toStdString(), testing::HasSubstr(R"(.Area \f "%lu2%ps[, mm]%pr1">%)"));

    // A lineweight that follows its layer is a text: the number's suffix is not put around it.
    choose(*dialog, "tvProperty", "Line weight");
    EXPECT_EQ(preview(*dialog), "ByLayer");
    // The string ends right after the property's name, so no \f part with codes was written for
    // it.
    EXPECT_THAT(fieldString(*dialog).toStdString(), testing::EndsWith(".Lineweight>%"));
}

} // namespace
