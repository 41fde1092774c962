/*
 * Tests a text edit that mixes typed characters with database fields, each held in the document as
 * one object character whose format carries the field. The fixture stores an author and a title in
 * the database, so that fields naming them have known values. Tests build fields with fieldOf(),
 * put them in by loading, inserting or through the field dialog, and read the document back with
 * contents(), which gives the text and the fields side by side. Menus and dialogs block their
 * caller, so the code that answers them is always set up beforehand.
 */
#include "FormTest.h"
#include "fields/LuDlgField.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/text/OdDbText.h"
#include "widgets/edits/LuFieldTextObjectInt.h"
#include "widgets/edits/LuOneLineTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

// Makes a field from its code without evaluating it. EXPECT is used because the fatal ASSERT
// macros need a function that returns void, so a rejected code is reported and the field is
// returned all the same.
OdDbFieldPtr fieldOf(const OdString& code, int flags = 0)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    EXPECT_EQ(field->setFieldCode(code, flags), eOk);
    return field;
}

class OneLineTextEdit : public FormTest {
protected:
    OneLineTextEdit()
    {
        // Stored before any test body runs: a field for Author evaluates to "ada" and one for
        // Title to "plan".
        OdDbSummaryInfo info;
        info.author = "ada";
        info.title = "plan";
        oddbPutSummaryInfo(database(), info);
    }

    // Each call adds one more edit to the same form, so a test can hold several at once. The form
    // owns them.
    CLuOneLineTextEdit* edit(bool singleLine = true) { return add(new CLuOneLineTextEdit(nullptr, singleLine)); }

    /// The fields of the edit's text in order, and its plain text with each field as "#".
    static std::pair<QString, std::vector<OdDbFieldPtr>> contents(const CLuOneLineTextEdit& edit)
    {
        QString text;
        std::vector<OdDbFieldPtr> fields;
        // Blocks are joined without a mark between them, so a line break does not show in the
        // returned text. Tests that care about lines look at blockCount().
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (format.objectType() == CLuFieldTextObjectInt::kObjectType) {
                    // Qt merges neighbouring characters of equal format into one fragment, so two
                    // adjacent objects with the same field arrive as one fragment of length 2 and
                    // must count as "##" with two entries.
                    for (int count = 0; count < fragment.fragment().length(); ++count) {
                        text += '#';
                        fields.push_back(format.property(CLuFieldTextObjectInt::kFieldProperty).value<OdDbFieldPtr>());
                    }
                } else {
                    text += fragment.fragment().text();
                }
            }
        }
        return {text, fields};
    }

    /// The point of the viewport in the middle of the character at the position.
    static QPoint pointAt(const CLuOneLineTextEdit& edit, int position)
    {
        // Takes the caret positions on both sides of the character and returns the point halfway,
        // so carets at x 10 and 40 give 25. This works for a wide field as well as for a letter,
        // provided that the character exists and both carets are on the same line.
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        const QRect before = edit.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = edit.cursorRect(cursor);
        return {(before.left() + after.left()) / 2, before.center().y()};
    }

    /// What the context menu at the point offers last, closing it.
    static QString lastOffer(CLuOneLineTextEdit& edit, const QPoint& at)
    {
        QString offered;
        // Queued before the event is sent, because the menu runs its own loop and sendEvent()
        // returns only after it has closed. If no menu is open, the ASSERT leaves just the lambda
        // and the result stays empty.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            offered = menu->actions().last()->text();
            menu->close();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, edit.viewport()->mapToGlobal(at));
        QApplication::sendEvent(edit.viewport(), &click);
        return offered;
    }

    // Tells whether anything took the event. It starts out accepted, so false means that the
    // widget refused it expressly and that no parent, to which Qt passes refused keys and wheel
    // turns, took it either. The rvalue reference allows a temporary event to be passed.
    static bool accepted(QWidget& widget, QEvent&& event)
    {
        event.setAccepted(true);
        QApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }
};

TEST_F(OneLineTextEdit, LooksLikeALineEditAndPassesReturnAndTheWheelOn)
{
    CLuOneLineTextEdit& single = *edit();
    EXPECT_EQ(single.height(), single.sizeHint().height());
    // Leaves room for one line and a frame but not for a second line, while the next check keeps
    // it no lower than a genuine line edit.
    EXPECT_LT(single.height(), 2 * single.fontMetrics().height() + 12);
    EXPECT_GE(single.height(), QLineEdit().sizeHint().height());
    EXPECT_GE(single.sizeHint().width(), 17 * single.fontMetrics().horizontalAdvance('x'));
    EXPECT_EQ(single.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(single.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(single.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A single-line edit does not give way here: the setter is called with false and the property
    // still reads true.
    single.setIgnoreReturn(false);
    EXPECT_TRUE(single.ignoreReturn());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        EXPECT_FALSE(accepted(single, QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier))) << key;
    EXPECT_FALSE(accepted(
        single, QWheelEvent({5, 5}, {5, 5}, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false)));
    EXPECT_EQ(single.document()->blockCount(), 1);

    CLuOneLineTextEdit& multi = *edit(false);
    multi.setFocus();
    QTest::keyClicks(&multi, "a");
    QTest::keyClick(&multi, Qt::Key_Return);
    QTest::keyClicks(&multi, "b");
    EXPECT_EQ(multi.document()->blockCount(), 2);
    // As high as its lines.
    EXPECT_GE(multi.sizeHint().height(), 2 * multi.fontMetrics().lineSpacing());
    // The same key that made the second line above is now passed on, and the count of blocks stays
    // at 2.
    multi.setIgnoreReturn(true);
    EXPECT_FALSE(accepted(multi, QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier)));
    EXPECT_EQ(multi.document()->blockCount(), 2);
}

// Whichever program wrote the lines, and in either mode.
TEST_F(OneLineTextEdit, PastesTextWithoutLineBreaks)
{
    // Breaks between words become one space, with CR LF counting as a single break, and breaks at
    // either end vanish. The last case drops the object replacement character, which in this
    // document would otherwise stand for an object that has no field.
    const struct {
        QString text;
        QString html;
        QString pasted;
    } cases[] = {{"a\nb\n", {}, "a b"},
                 {"\na", {}, "a"},
                 {"a\r\nb\r\nc\r\n", {}, "a b c"},
                 {"a\rb", {}, "a b"},
                 {QString("a%1b%2c").arg(QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)), {}, "a b c"},
                 {"one two", "<p>one</p><p>two</p>", "one two"},
                 {{}, "<p>one</p><p>two</p>", "one two"},
                 {{}, "<b>bold</b>", "bold"},
                 {QString("a%1b").arg(QChar(QChar::ObjectReplacementCharacter)), {}, "ab"}};
    for (const bool singleLine : {true, false}) {
        CLuOneLineTextEdit& pastedInto = *edit(singleLine);
        for (const auto& [text, html, pasted] : cases) {
            SCOPED_TRACE(text.isEmpty() ? html.toStdString() : text.toStdString());
            // The clipboard takes ownership in setMimeData(), so a new object is needed for each
            // case and none is deleted here.
            auto* source = new QMimeData;
            // A format is set only if the case has it, so that the clipboard truly lacks the other
            // one.
            if (!text.isEmpty())
                source->setText(text);
            if (!html.isEmpty())
                source->setHtml(html);
            QApplication::clipboard()->setMimeData(source);
            pastedInto.clear();
            pastedInto.paste();
            // Holds for the multi-line edit too: it accepts Return from the keyboard, but pasting
            // never adds a line to it.
            EXPECT_EQ(pastedInto.document()->blockCount(), 1);
            EXPECT_EQ(pastedInto.toPlainText(), pasted);
        }
    }
}

TEST_F(OneLineTextEdit, LoadsATextWithItsFieldsInTheirPlaces)
{
    const OdDbTextPtr text = OdDbText::createObject();
    text->setTextString("By ada, plan");
    // The literal text "By " and ", " surrounds two embedded codes, so one outer field contains
    // two inner ones. The edit has to take its contents from these and not from the plain string
    // set above.
    text->setField("TEXT", fieldOf(R"(By %<\AcVar Author>%, %<\AcVar Title>%)", OdDbField::kTextField));
    CLuOneLineTextEdit& single = *edit();
    single.setText(text);
    const auto [shown, fields] = contents(single);
    EXPECT_EQ(shown, "By #, #");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->getFieldCode(), R"(\AcVar Author)");
    EXPECT_EQ(fields[1]->getFieldCode(), R"(\AcVar Title)");

    const auto runs = single.GetSplittedText(text->getField("TEXT"));
    // Four runs: text, field, text, field. The check is fatal because the lines below index into
    // the list.
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].text, "By ");
    EXPECT_TRUE(runs[1].field && runs[1].text.isEmpty());
    EXPECT_EQ(runs[2].text, ", ");

    const OdDbTextPtr plain = OdDbText::createObject();
    plain->setTextString("no fields");
    CLuOneLineTextEdit& other = *edit();
    other.setText(plain);
    // A null pointer leaves the edit as it is, so the text loaded just before must still be there.
    other.setText(OdDbTextPtr());
    EXPECT_EQ(other.toPlainText(), "no fields");
}

// A field is drawn as its value, exactly as wide as that on one line, or as "----" while it has none.
TEST_F(OneLineTextEdit, ShowsAFieldAsItsValueOnGrey)
{
    CLuOneLineTextEdit& single = *edit();
    const OdDbFieldPtr author = fieldOf(R"(\AcVar Author)");
    // Only this field is evaluated. The fresh one below has neither code nor value, and so yields
    // the dashes.
    ASSERT_EQ(author->evaluate(OdDbField::kOnDemand, database()), eOk);
    const OdDbFieldPtr fresh = OdDbField::createObject();
    QTextCharFormat format;
    // The handler is called directly, without a layout, so the format has to carry everything it
    // needs to know about the field.
    CLuFieldTextObjectInt handler;
    const QFontMetricsF metrics(single.document()->defaultFont());
    for (const auto& [field, text] : {std::pair(author, "ada"), std::pair(fresh, "----")}) {
        format.setProperty(CLuFieldTextObjectInt::kFieldProperty, QVariant::fromValue(field));
        EXPECT_EQ(handler.intrinsicSize(single.document(), 0, format), metrics.size(Qt::TextSingleLine, text));
    }
    QImage picture(60, 20, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painting before the pixel is read. The format still holds the
        // fresh field from the last pass of the loop, so dashes are drawn.
        QPainter painter(&picture);
        handler.drawObject(&painter, QRectF(0, 0, 60, 20), single.document(), 0, format);
    }
    // Close to the top left corner, clear of the dashes at mid-height. The image was filled with
    // white, so grey here can come only from the handler.
    EXPECT_EQ(picture.pixelColor(1, 2), QColor(Qt::gray));
}

TEST_F(OneLineTextEdit, EditsTheFieldDoubleClickedAndPutsTheEditedOneInItsPlace)
{
    CLuOneLineTextEdit& single = *edit();
    single.setFocus();
    QTest::keyClicks(&single, "x");
    const OdDbFieldPtr author = fieldOf(R"(\AcVar Author)");
    single.insertSingleField(author);
    // Typing goes on behind the inserted field, so the positions are 0 for x, 1 for the field and
    // 2 for y. The double click below aims at position 1.
    QTest::keyClicks(&single, "y");
    dialogs.operate<CLuDlgField>([](CLuDlgField& dialog) {
        EXPECT_TRUE(dialog.GetResultOfEditMode());
        QTableView& formats = *dialog.findChild<QTableView*>("tvFormat");
        const QModelIndexList upper =
            formats.model()->match(formats.model()->index(0, 0), Qt::DisplayRole, "Upper case", 1, Qt::MatchExactly);
        ASSERT_EQ(upper.size(), 1);
        // Moves the current index and the selection together, as a click on the row would.
        formats.selectionModel()->setCurrentIndex(upper.first(),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dialog.accept();
    });
    QTest::mouseDClick(single.viewport(), Qt::LeftButton, {}, pointAt(single, 1));
    const auto [shown, fields] = contents(single);
    EXPECT_EQ(shown, "x#y");
    ASSERT_EQ(fields.size(), 1u);
    // The chosen format has been added to the code, and the value has been worked out anew from
    // it: "ada" reads "ADA".
    EXPECT_EQ(fields[0]->getFieldCode(), R"(\AcVar Author \f "%tc1")");
    EXPECT_EQ(fields[0]->getFieldCode(OdDbField::kEvaluatedText), "ADA");
}

TEST_F(OneLineTextEdit, OffersToInsertAFieldOrToEditTheOneSelected)
{
    CLuOneLineTextEdit& single = *edit();
    single.setFocus();
    QTest::keyClicks(&single, "ab");
    EXPECT_EQ(lastOffer(single, pointAt(single, 0)), "Insert field...");

    single.insertSingleField(fieldOf(R"(\AcVar Title)"));
    QTextCursor select = single.textCursor();
    // The field sits at position 2, after "ab". Setting the position first and then moving with
    // the anchor kept selects exactly that one character.
    select.setPosition(2);
    select.setPosition(3, QTextCursor::KeepAnchor);
    single.setTextCursor(select);
    EXPECT_EQ(lastOffer(single, pointAt(single, 2)), "Edit field...");

    // Inserting through the dialog puts the new field at the cursor.
    dialogs.operate<CLuDlgField>([](CLuDlgField& dialog) {
        QTableView& categories = *dialog.findChild<QTableView*>("tvCategory");
        // No match flags are given, so Qt's default applies and finds the first row that starts
        // with this text. The category is chosen before the name is looked up, so the search runs
        // in the list as it stands for that category.
        const QModelIndexList document =
            categories.model()->match(categories.model()->index(0, 0), Qt::DisplayRole, "Document", 1);
        categories.selectionModel()->setCurrentIndex(document.first(),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTableView& names = *dialog.findChild<QTableView*>("tvType");
        const QModelIndexList author = names.model()->match(names.model()->index(0, 0), Qt::DisplayRole, "Author", 1);
        names.selectionModel()->setCurrentIndex(author.first(),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dialog.accept();
    });
    QTextCursor end = single.textCursor();
    // Moving without keeping the anchor also drops the selection, so insertField() starts with no
    // field selected and the new one lands behind the title.
    end.movePosition(QTextCursor::End);
    single.setTextCursor(end);
    single.insertField();
    const auto [shown, fields] = contents(single);
    EXPECT_EQ(shown, "ab##");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1]->getFieldCode(OdDbField::kEvaluatedText), "ada");
}

} // namespace
