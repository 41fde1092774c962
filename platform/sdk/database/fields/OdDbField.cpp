/*
 * Keeps a field's code, the fields nested in it as children, and its value both as text and as a
 * chain of groups. Setting a code replaces each nested field by a numbered mark, `%<\_FldIdx 0>%`
 * and so on, and reading the code or the text puts the children's codes or values back at those
 * marks. Evaluation goes from the children up, since a field works on its code with their values
 * filled in. The chain in m_details holds the named data first and the field's own value after
 * them; setEntry and setValue each rebuild one part and copy the other.
 */
#include "sdk/database/fields/OdDbField.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/fields/OdFieldEvaluators.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/OdRxClass.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

ODRX_DEFINE_STORED_MEMBERS(OdDbField, OdDbObject, "AcDbField", "FIELD");

// Text formats hold fields, and Qt merges two formats only when it can compare their values.
[[maybe_unused]] static const bool registeredComparator = QMetaType::registerEqualsComparator<OdDbFieldPtr>();

namespace {

const QLatin1String kTextEvaluator("_text");
const QLatin1String kOpen("%<");
const QLatin1String kClose(">%");

constexpr int kEvaluatedState = 0x9;
constexpr int kSucceededStatus = 0x2;

enum DetailCode {
    kTextValue = 1,
    kDataKey = 6,
    kValueBegins = 7,
    kValueType = 90,
    kLongValue = 91,
    kDataCount = 93,
    // Shares its number with the data count: at the head of the chain the group is the count,
    // within a value it is the flags.
    kValueFlags = 93,
    kValueUnitType = 94,
    kValueFormat = 300,
    kValueFormatText = 302,
    kValueEnds = 304,
};
constexpr int kObjectValue = 330;
constexpr int kLongType = 1;
constexpr int kTextType = 4;
constexpr int kObjectType = 64;
constexpr int kFailedStatus = 0x4;
const QLatin1String kValueEndMark("ACVALUE_END");

/// The place of the `>%` that closes the `%<` at `start`; -1 when there is none.
int closingMarker(const QString& code, int start)
{
    // The start must be at an opening mark. In `%<a %<b>% c>%` the depth goes to 1 at 0, to 2 at 4
    // and back to 1 at 7, so the answer is 11.
    int depth = 0;
    for (int index = start; index + 1 < code.size(); ++index) {
        const QStringRef pair = code.midRef(index, 2);
        if (pair == kOpen)
            ++depth, ++index;
        else if (pair == kClose && --depth == 0)
            return index;
    }
    return -1;
}

/// The code without its format option, `\f "..."`; a link after it stays.
OdString withoutOptions(const OdString& code)
{
    // The pattern is tied to the end of the code, so the format reaches to the last quote before a
    // link or the end. `\Name \f "0.0" \href "a"` becomes `\Name \href "a"`, as the captured link
    // is put back.
    static const QRegularExpression kFormat(R"re(\s*\\f ".*?"(\s*\\href .*)?$)re");
    const QRegularExpressionMatch option = kFormat.match(code);
    return option.hasMatch() ? OdString(code.left(option.capturedStart()) + option.captured(1)) : code;
}

QString marked(const QString& text)
{
    return kOpen + text + kClose;
}

/// The format option of a code, `\f "..."`, without its quotes; empty when it has none.
OdString formatOption(const OdString& code)
{
    static const QRegularExpression kFormat(R"re(\\f "(.*?)")re");
    return kFormat.match(code).captured(1);
}

// These are the groups that the short form leaves out after the data; the flags, which come before
// the type, are handled apart.
bool isValueWrapping(int code)
{
    return code == kValueUnitType || code == kValueFormat || code == kValueFormatText || code == kValueEnds;
}

/// The value types whose data are the groups of a known code; another type's data might be any groups.
bool hasPlainData(int type)
{
    constexpr int kPlainTypes[] = {0, 1, 2, 4, 8, 16, 32, 64, 128};
    return std::ranges::count(kPlainTypes, type) > 0;
}

/// Appends the value that begins at `item`, the group after its key or its begin mark, in the form of a file from
/// R2007 on, where flags come before the type and the unit, the format, the formatted text and an end mark after the
/// data, or in the short form of older files, the type and the data alone. Returns the item after the value.
const OdResBuf* appendValue(OdResBufBuilder& details, const OdResBuf* item, bool whole, const OdString& format)
{
    // A value runs up to the next key or begin mark or the end of the chain. Its end mark can't be
    // relied on, as the short form has none.
    const auto endsValue = [](const OdResBuf* at) {
        return !at || at->restype() == kDataKey || at->restype() == kValueBegins;
    };
    const OdResBuf* flags = item && item->restype() == kValueFlags ? item : nullptr;
    const OdResBuf* data = flags ? flags->next().get() : item;
    // Codes that wrap a known value might be data in another type's, so such a value is copied
    // group by group, whatever form is wanted.
    if (!data || data->restype() != kValueType || !hasPlainData(data->getInt32())) {
        for (; !endsValue(item); item = item->next().get())
            details.append(item->clone());
        return item;
    }
    std::map<int, const OdResBuf*> wrapping;
    for (item = data; !endsValue(item); item = item->next().get()) {
        // Of several groups with one code, the first is kept.
        if (isValueWrapping(item->restype()))
            wrapping.try_emplace(item->restype(), item);
    }
    const auto wrap = [&](int code, const auto& usual) {
        if (const auto found = wrapping.find(code); found != wrapping.end())
            details.append(found->second->clone());
        else
            details.add(code, usual);
    };
    if (whole && flags)
        details.append(flags->clone());
    else if (whole)
        details.add(kValueFlags, 0);
    for (const OdResBuf* at = data; at != item; at = at->next().get()) {
        if (!isValueWrapping(at->restype()))
            details.append(at->clone());
    }
    // A short value of the groups 90 and 91 comes out as 93, 90, 91, 94, 300, 302, 304; in the
    // other direction only 90 and 91 are left.
    if (whole) {
        wrap(kValueUnitType, 0);
        wrap(kValueFormat, format);
        wrap(kValueFormatText, OdString());
        details.add(kValueEnds, kValueEndMark);
    }
    return item;
}

/// The format group of the value of a field's details; null when it has none.
OdResBufPtr valueFormatOf(const OdResBufPtr& details)
{
    bool inValue = false;
    // Named data may have format groups of their own, so those before the begin mark are passed
    // over.
    for (const OdResBuf& item : OdResBufRange(details)) {
        inValue = inValue || item.restype() == kValueBegins;
        if (inValue && item.restype() == kValueFormat)
            return item.clone();
    }
    return nullptr;
}

/// Whether the details hold a value in the whole form, which has an end mark.
bool holdsWholeValues(const OdResBufPtr& details)
{
    for (const OdResBuf& item : OdResBufRange(details)) {
        if (item.restype() == kValueEnds)
            return true;
    }
    return false;
}

/// The data and the value of a field, each value in the form of a file of that version, or whole in any version
/// when `keepWhole`. A value that a file gave without its format takes that of the code.
OdResBufPtr detailsInFormOf(const OdResBufPtr& details, OdDb::DwgVersion version, const OdString& format,
                            bool keepWhole)
{
    const bool whole = keepWhole || version >= OdDb::kDwgR2007;
    OdResBufBuilder formed;
    for (const OdResBuf* item = details.get(); item;) {
        formed.append(item->clone());
        const bool beginsValue = item->restype() == kDataKey || item->restype() == kValueBegins;
        // Only the field's own value falls back on the format of the code; a named datum without
        // one gets an empty format.
        const OdString usual = item->restype() == kValueBegins ? format : OdString();
        // The key or mark has been copied already, and appendValue returns the item after the
        // value, so no group is copied twice.
        item = beginsValue ? appendValue(formed, item->next().get(), whole, usual) : item->next().get();
    }
    return formed.first();
}

} // namespace

OdResult OdDbField::setFieldCode(const OdString& code, int flags, const OdDbFieldArray* children)
{
    const OdDbFieldArray adopted = children ? *children : OdDbFieldArray();
    // Tested before anything is written, so a refusal leaves the field as it was. A field that was
    // its own child would evaluate itself without end.
    if (adopted.contains(this) || adopted.contains(nullptr))
        return eInvalidInput;

    assertWriteEnabled();
    // Preserved children stay at the front of the list, so the marks that name them by number
    // still fit.
    if (!(flags & kPreserveFields)) {
        for (const OdDbOwned& child : std::exchange(m_children, {})) {
            const OdDbFieldPtr former = cast(child.open(OdDb::kForWrite));
            // Only a child that this field owns in the database is erased, and not one that the
            // caller hands in again.
            if (former && former->isDBRO() && former->ownerId() == objectId() && !adopted.contains(former))
                former->erase();
        }
    }
    for (const OdDbFieldPtr& child : adopted) {
        child->upgradeOpen();
        m_children.emplace_back(child, this);
    }

    // The outer markers come off only when the first one closes at the very end. `%<\A>%` closes
    // at 4, which is 6 - 2; in `%<\A>% %<\B>%` the first also closes at 4, but the length is 13,
    // so the code stays as it is.
    const bool wrapped = !(flags & kTextField) && code.startsWith(kOpen) && closingMarker(code, 0) == code.size() - 2;
    // Has to follow the adoption above, because spelled children are numbered after those already
    // in the list.
    m_code = takeSpelledChildren(wrapped ? OdString(code.mid(2, code.size() - 4)) : code);
    static const QRegularExpression kFirstWord(R"(^\s*\\([A-Za-z][\w.]*))");
    // The evaluator is the first word after the backslash: `\Name.Part 1` gives `Name.Part`. A
    // code that does not begin with such a word leaves it empty.
    m_evaluator = flags & kTextField ? kTextEvaluator : kFirstWord.match(m_code).captured(1);
    m_objects.clear();
    // The named data go with the field, whatever its code: a caller may set them first.
    setValue(m_value);
    return eOk;
}

OdString OdDbField::takeSpelledChildren(const OdString& code)
{
    OdString rest = code;
    for (int start = 0; (start = rest.indexOf(kOpen + '\\', start)) >= 0; start += 2) {
        // An opening mark that is never closed ends the search, and the rest stays as text.
        const int end = closingMarker(rest, start);
        if (end < 0)
            break;
        // Marks for children and objects begin with an underscore.
        if (rest[start + 3] == '_')
            continue;
        // The child's own setFieldCode takes out the fields nested in it, so each level holds only
        // its direct children.
        const OdDbFieldPtr child = createObject();
        child->setFieldCode(rest.mid(start + 2, end - start - 2));
        // The number is the count before the child is added, which is the place it then gets. With
        // no children yet, `A %<\X>% B %<\Y>%` becomes `A %<\_FldIdx 0>% B %<\_FldIdx 1>%`.
        rest.replace(start, end + 2 - start, QStringLiteral("%<\\_FldIdx ") + QString::number(childCount()) + kClose);
        m_children.emplace_back(child, this);
    }
    return rest;
}

template <class TextOfChild>
OdString OdDbField::withChildren(TextOfChild textOf) const
{
    static const QRegularExpression kMark(R"(%<\\_FldIdx (\d+)>%)");
    OdString text;
    int copied = 0;
    // The marks are sought in m_code and not in the text being built, so a child's text that looks
    // like a mark is not expanded again.
    for (auto marks = kMark.globalMatch(m_code); marks.hasNext();) {
        const QRegularExpressionMatch mark = marks.next();
        const int index = mark.captured(1).toInt();
        // A mark whose number has no child, or whose child does not open, stays in the text as it
        // is written.
        const OdDbFieldPtr child = index < childCount() ? getChild(index) : nullptr;
        text += m_code.midRef(copied, mark.capturedStart() - copied) + (child ? textOf(*child) : mark.captured());
        copied = mark.capturedEnd();
    }
    return text + m_code.midRef(copied);
}

OdString OdDbField::getFieldCode(int flags) const
{
    const bool markers = flags & kAddMarkers;
    if (flags & kEvaluatedText) {
        // A plain field answers with its stored value, while a text field is put together afresh
        // from what its children hold now.
        if (!isTextField())
            return markers ? OdString(marked(m_value)) : m_value;
        return withChildren([markers](const OdDbField& child) -> QString {
            // Asked for without markers, so only the direct children are marked and not the fields
            // within them.
            const QString value = child.getFieldCode(kEvaluatedText);
            return markers ? marked(value) : value;
        });
    }
    if (flags & kRawCode)
        return m_code;
    // A text field is text, so only the fields within it have markers.
    const OdString code = codeWithChildren(flags);
    return markers && !isTextField() ? OdString(marked(code)) : code;
}

OdString OdDbField::codeWithChildren(int flags) const
{
    const bool strip = flags & kStripOptions;
    const OdString code = withChildren([flags, strip](const OdDbField& child) -> QString {
        // Nested codes come back with their markers, so the result can be given to setFieldCode
        // again.
        if (!(flags & kEvaluatedChildren))
            return marked(child.getFieldCode(strip ? kStripOptions : kExpandedCode));
        const QString value = child.getFieldCode(kEvaluatedText);
        return flags & kAddMarkers ? marked(value) : value;
    });
    // In a text field, something that looks like a format option is part of the text and stays.
    return strip && !isTextField() ? withoutOptions(code) : code;
}

bool OdDbField::isTextField() const
{
    return m_evaluator == kTextEvaluator;
}

OdString OdDbField::getFormat() const
{
    // A format may hold a bare inch mark, so it reaches to the last quote before a link or the end.
    static const QRegularExpression kFormat(R"re(\\f "(.*?)"\s*(\\href .*)?$)re");
    // For `\f "0.0""` this gives `0.0"`: after the first closing quote comes neither a link nor
    // the end, so the match goes on to the next. An escaped quote loses its backslash.
    return isTextField() ? QString() : kFormat.match(m_code).captured(1).replace("\\\"", "\"");
}

OdDbFieldPtr OdDbField::getChild(int index, OdDb::OpenMode mode) const
{
    if (index < 0 || index >= childCount())
        throw OdError_InvalidIndex();
    return cast(m_children[index].open(mode));
}

void OdDbField::setEvaluationOption(EvalOption option)
{
    assertWriteEnabled();
    m_option = option;
}

OdResult OdDbField::evaluate(int occasion, OdDbDatabase* drawing)
{
    return evaluate(occasion, drawing, {});
}

// Evaluates all children first and goes on past one that fails; the last failure among them is
// returned even when this field itself succeeds.
OdResult OdDbField::evaluate(int occasion, OdDbDatabase* drawing, const OdFieldSelection& which)
{
    // Settled before the children are called, so a child that is in no database evaluates against
    // the same drawing.
    if (!drawing)
        drawing = database();
    OdResult result = eOk;
    for (int index = 0; index < childCount(); ++index) {
        const OdDbFieldPtr child = getChild(index, OdDb::kForWrite);
        if (const OdResult childResult = child ? child->evaluate(occasion, drawing, which) : eOk; childResult != eOk)
            result = childResult;
    }
    // By now the children are done, so a field that is not due still passes on their result. The
    // selection is not put to a text field, which has to take up the new values of its children.
    if (!(m_option & occasion) || (which && !isTextField() && !which(*this)))
        return result;

    // Lives until the method returns, so it covers the error state as well as the value.
    std::optional<OdDbUndoHistory::Unrecorded> notAnEdit;
    if (database() && showsOnlyTheFile())
        notAnEdit.emplace(database()->undoHistory());

    const OdString filledIn =
        withChildren([](const OdDbField& child) -> QString { return child.getFieldCode(kEvaluatedText); });
    using Kind = OdFieldEvaluators::Outcome::Kind;
    const OdFieldEvaluators::Outcome outcome = isTextField() ? OdFieldEvaluators::Outcome::value(filledIn)
                                                             : OdFieldEvaluators::evaluate(*this, filledIn, drawing);
    // A failure records its reason and leaves the earlier value in place.
    if (outcome.kind == Kind::kFailed) {
        setError(eInvalidInput, outcome.text);
        return eInvalidInput;
    }
    setError(eOk, {});
    // An unchanged text is not set again, and setError skips an unchanged state too, so an
    // evaluation that changes nothing asks for no write access.
    if (outcome.kind == Kind::kValue && outcome.text != m_value) {
        assertWriteEnabled();
        m_state |= kEvaluatedState;
        setValue(outcome.text);
    }
    return result;
}

bool OdDbField::showsOnlyTheFile() const
{
    if (!isTextField())
        return OdFieldEvaluators::fileValueOf(*this) != OdFieldEvaluators::FileValue::kNone;
    // Without children a text field is plain text and shows nothing from the file. With children,
    // one that shows something else is enough to make the answer no.
    if (childCount() == 0)
        return false;
    for (int index = 0; index < childCount(); ++index) {
        const OdDbFieldPtr child = getChild(index);
        if (!child || !child->showsOnlyTheFile())
            return false;
    }
    return true;
}

void OdDbField::setError(int code, const OdString& reason)
{
    const int status = code == eOk ? kSucceededStatus : kFailedStatus;
    if (m_errorCode == code && m_errorText == reason && m_status == status)
        return;
    assertWriteEnabled();
    m_errorCode = code;
    m_errorText = reason;
    m_status = status;
}

OdString OdDbField::evaluationError() const
{
    // The field's own reason comes before those of its children, which are searched in order and
    // to any depth.
    if (!m_errorText.isEmpty())
        return m_errorText;
    for (int index = 0; index < childCount(); ++index) {
        const OdDbFieldPtr child = getChild(index);
        if (const OdString reason = child ? child->evaluationError() : OdString(); !reason.isEmpty())
            return reason;
    }
    return {};
}

OdResult OdDbField::postInDatabase(OdDbDatabase* drawing)
{
    if (!drawing)
        return eNoDatabase;
    if (database() == drawing)
        return eOk;
    if (database())
        return eWrongDatabase;
    drawing->addOdDbObject(this);
    return eOk;
}

OdResult OdDbField::setData(const OdString& key, int value)
{
    return setEntry(key, kLongType, OdResBuf::newRb(kLongValue, value));
}

OdResult OdDbField::setData(const OdString& key, OdDbObjectId object)
{
    return setEntry(key, kObjectType, OdResBuf::newRb(kObjectValue, object));
}

OdResult OdDbField::setTextData(const OdString& key, const OdString& value)
{
    return setEntry(key, kTextType, OdResBuf::newRb(kTextValue, value));
}

// Puts a named datum into the chain, in place of one whose key differs at most in case, or else
// after the others. The chain is built anew from clones and swapped in at the end.
OdResult OdDbField::setEntry(const OdString& key, int type, const OdResBufPtr& value)
{
    if (key.isEmpty())
        return eInvalidInput;
    assertWriteEnabled();
    // The data sets come first, counted by the chain's first item; the value follows them.
    OdResBufBuilder details;
    int count = 0;
    bool replaced = false;
    bool inEntry = false;
    const auto addEntry = [&] {
        // The value is cloned because a key that occurs twice in the chain has both its entries
        // replaced.
        details.add(kDataKey, key).add(kValueFlags, 0).add(kValueType, type).append(value->clone());
        details.add(kValueUnitType, 0).add(kValueFormat, "").add(kValueFormatText, "").add(kValueEnds, kValueEndMark);
        ++count;
    };
    // Put in first with 0 and set once the entries have been counted.
    const OdResBufPtr counter = OdResBuf::newRb(kDataCount, 0);
    details.append(counter);
    // The old count is skipped, and a chain without one is read from its first item.
    OdResBufPtr item = m_details && m_details->restype() == kDataCount ? m_details->next() : m_details;
    for (; item && item->restype() != kValueBegins; item = item->next()) {
        if (item->restype() == kDataKey) {
            inEntry = item->getString().iCompare(key) == 0;
            // The flag stays set until the next key, which drops the groups of the old entry. With
            // keys A and B, setting `b` copies A, writes the new entry in B's place and counts 2.
            if (inEntry) {
                addEntry();
                replaced = true;
                continue;
            }
            ++count;
        }
        if (!inEntry)
            details.append(item->clone());
    }
    if (!replaced)
        addEntry();
    counter->setInt32(count);
    // What is left begins at the field's own value and is taken over as it is.
    for (; item; item = item->next())
        details.append(item->clone());
    m_details = details.first();
    return eOk;
}

OdResBufPtr OdDbField::entryValue(const OdString& key, int code) const
{
    bool inEntry = false;
    for (const OdResBuf& item : OdResBufRange(m_details)) {
        // The field's value uses the same group codes as the data, so the search must not run on
        // into it.
        if (item.restype() == kValueBegins)
            break;
        if (item.restype() == kDataKey)
            inEntry = item.getString().iCompare(key) == 0;
        else if (inEntry && item.restype() == code)
            return item.clone();
    }
    return nullptr;
}

std::optional<int> OdDbField::getData(const OdString& key) const
{
    const OdResBufPtr value = entryValue(key, kLongValue);
    // An entry of that name with another type of value gives nothing, which a caller can tell from
    // a stored 0.
    if (!value || !std::holds_alternative<std::int64_t>(value->value()))
        return std::nullopt;
    return value->getInt32();
}

OdDbObjectId OdDbField::getObjectData(const OdString& key) const
{
    const OdResBufPtr value = entryValue(key, kObjectValue);
    // The chain may hold a reference as an id or as a handle, and a handle means something only
    // together with the field's database.
    const bool holdsObject = value && (std::holds_alternative<OdDbObjectId>(value->value()) ||
                                       std::holds_alternative<OdDbHandle>(value->value()));
    return holdsObject ? value->getObjectId(database()) : OdDbObjectId();
}

OdString OdDbField::getTextData(const OdString& key) const
{
    const OdResBufPtr value = entryValue(key, kTextValue);
    return value && std::holds_alternative<OdString>(value->value()) ? value->getString() : OdString();
}

void OdDbField::setValue(const OdString& value)
{
    m_value = value;
    OdResBufBuilder details;
    // Keeps the data up to the begin mark; the old value after it is dropped and written anew.
    for (const OdResBuf& item : OdResBufRange(m_details)) {
        if (item.restype() == kValueBegins)
            break;
        details.append(item.clone());
    }
    // Even without data the chain begins with a count, which setEntry looks for at its head.
    if (!details.first())
        details.add(kDataCount, 0);
    // Whole, as the values of the data are. The format is the code's; that of a code without one, such as a text
    // field's, is what a file gave the value.
    const OdString format = formatOption(m_code);
    // Has to be read before m_details is replaced below, which drops the former value.
    const OdResBufPtr former = format.isEmpty() ? valueFormatOf(m_details) : nullptr;
    details.add(kValueBegins, "ACFD_FIELD_VALUE").add(kValueFlags, 0).add(kValueType, kTextType).add(kTextValue, value);
    details.add(kValueUnitType, 0);
    if (former)
        details.append(former);
    else
        details.add(kValueFormat, format);
    m_details = details.add(kValueFormatText, "").add(kValueEnds, kValueEndMark).first();
}

// One sequence of calls serves both reading and writing, so their order is the order of the
// groups, and moving a call changes what is read as well as what is written.
void OdDbField::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbField");
    filer.field(1, m_evaluator);
    filer.longText(2, 3, m_code);
    filer.list(90, 360, m_children);
    filer.list(97, 331, m_objects);
    filer.field(91, m_option);
    filer.field(92, m_filingOption);
    filer.field(94, m_state);
    filer.field(95, m_status);
    filer.field(96, m_errorCode);
    filer.field(300, m_errorText);

    // The details are all that is left, so a reader has to take the value, which follows them, first.
    const bool valueFirst = filer.isFile() && filer.isLoading();
    if (filer.isFile() && !filer.isLoading()) {
        // A converted copy goes to the file, so the chain in memory keeps its form whatever
        // version is saved.
        OdResBufPtr written = detailsInFormOf(m_details, filer.version(), formatOption(m_code), m_wholeInOlderFile);
        filer.chain(written);
    } else if (!valueFirst) {
        filer.chain(m_details);
    }
    filer.field(301, m_value);
    // Written from the value; what a reader finds here stays in this local and is not used.
    int length = m_value.size();
    filer.field(98, length);
    if (valueFirst) {
        filer.chain(m_details);
        // Remembers that an older file held whole values, so that saving to such a version again
        // does not cut them down to the short form.
        m_wholeInOlderFile = filer.version() < OdDb::kDwgR2007 && holdsWholeValues(m_details);
    }
    // Copies and other filers that are not files carry the flag along; a file has no group for it.
    if (!filer.isFile())
        filer.field(OdDbFiler::kUnstored, m_wholeInOlderFile);
}
