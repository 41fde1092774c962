#include "sdk/database/fields/OdDbField.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/fields/OdFieldEvaluators.h"
#include "sdk/runtime/OdRxClass.h"

#include <QRegularExpression>

ODRX_DEFINE_STORED_MEMBERS(OdDbField, OdDbObject, "AcDbField", "FIELD");

namespace {

const QLatin1String kTextEvaluator("_text");
const QLatin1String kOpen("%<");
const QLatin1String kClose(">%");

constexpr int kEvaluatedState = 0x9;
constexpr int kSucceededStatus = 0x2;

enum DetailCode {
    kTextValue = 1,
    kValueBegins = 7,
    kValueType = 90,
    kDataCount = 93,
};
constexpr int kTextType = 4;

/// The place of the `>%` that closes the `%<` at `start`; -1 when there is none.
int closingMarker(const QString& code, int start)
{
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

} // namespace

OdResult OdDbField::setFieldCode(const OdString& code, int flags, const OdDbFieldArray* children)
{
    const OdDbFieldArray adopted = children ? *children : OdDbFieldArray();
    if (adopted.contains(this) || adopted.contains(nullptr))
        return eInvalidInput;

    assertWriteEnabled();
    if (!(flags & kPreserveFields)) {
        for (const OdDbOwned& child : std::exchange(m_children, {})) {
            const OdDbFieldPtr former = cast(child.open(OdDb::kForWrite));
            if (former && former->isDBRO() && former->ownerId() == objectId() && !adopted.contains(former))
                former->erase();
        }
    }
    for (const OdDbFieldPtr& child : adopted) {
        child->upgradeOpen();
        m_children.emplace_back(child, this);
    }

    const bool wrapped = !(flags & kTextField) && code.startsWith(kOpen) && closingMarker(code, 0) == code.size() - 2;
    m_code = takeSpelledChildren(wrapped ? OdString(code.mid(2, code.size() - 4)) : code);
    static const QRegularExpression kFirstWord(R"(^\s*\\([A-Za-z][\w.]*))");
    m_evaluator = flags & kTextField ? kTextEvaluator : kFirstWord.match(m_code).captured(1);
    m_objects.clear();
    m_details = nullptr;
    setValue(m_value);
    return eOk;
}

OdString OdDbField::takeSpelledChildren(const OdString& code)
{
    OdString rest = code;
    for (int start = 0; (start = rest.indexOf(kOpen + '\\', start)) >= 0; start += 2) {
        const int end = closingMarker(rest, start);
        if (end < 0)
            break;
        // Marks for children and objects begin with an underscore.
        if (rest[start + 3] == '_')
            continue;
        const OdDbFieldPtr child = createObject();
        child->setFieldCode(rest.mid(start + 2, end - start - 2));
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
    for (auto marks = kMark.globalMatch(m_code); marks.hasNext();) {
        const QRegularExpressionMatch mark = marks.next();
        const int index = mark.captured(1).toInt();
        const OdDbFieldPtr child = index < childCount() ? getChild(index) : nullptr;
        text += m_code.midRef(copied, mark.capturedStart() - copied) + (child ? textOf(*child) : mark.captured());
        copied = mark.capturedEnd();
    }
    return text + m_code.midRef(copied);
}

OdString OdDbField::getFieldCode(int flags) const
{
    if (flags & kEvaluatedText) {
        return isTextField()
                   ? withChildren([](const OdDbField& child) -> QString { return child.getFieldCode(kEvaluatedText); })
                   : m_value;
    }
    if (flags & kRawCode)
        return m_code;
    return withChildren([](const OdDbField& child) -> QString { return kOpen + child.getFieldCode() + kClose; });
}

bool OdDbField::isTextField() const
{
    return m_evaluator == kTextEvaluator;
}

OdString OdDbField::getFormat() const
{
    // A format may hold a bare inch mark, so it reaches to the last quote before a link or the end.
    static const QRegularExpression kFormat(R"re(\\f "(.*?)"\s*(\\href .*)?$)re");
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
    if (!drawing)
        drawing = database();
    OdResult result = eOk;
    for (int index = 0; index < childCount(); ++index) {
        const OdDbFieldPtr child = getChild(index, OdDb::kForWrite);
        if (const OdResult childResult = child ? child->evaluate(occasion, drawing) : eOk; childResult != eOk)
            result = childResult;
    }
    if (!(m_option & occasion))
        return result;

    const OdString filledIn =
        withChildren([](const OdDbField& child) -> QString { return child.getFieldCode(kEvaluatedText); });
    const std::optional<OdString> value =
        isTextField() ? filledIn : OdFieldEvaluators::evaluate(*this, filledIn, drawing);
    if (value && *value != m_value) {
        assertWriteEnabled();
        m_state |= kEvaluatedState;
        m_status = kSucceededStatus;
        setValue(*value);
    }
    return value ? result : eNotApplicable;
}

void OdDbField::setValue(const OdString& value)
{
    m_value = value;
    OdResBufBuilder details;
    for (const OdResBuf& item : OdResBufRange(m_details)) {
        if (item.restype() == kValueBegins)
            break;
        details.append(item.clone());
    }
    if (!details.first())
        details.add(kDataCount, 0);
    m_details = details.add(kValueBegins, "ACFD_FIELD_VALUE").add(kValueType, kTextType).add(kTextValue, value).first();
}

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
    if (!valueFirst)
        filer.chain(m_details);
    filer.field(301, m_value);
    int length = m_value.size();
    filer.field(98, length);
    if (valueFirst)
        filer.chain(m_details);
}
