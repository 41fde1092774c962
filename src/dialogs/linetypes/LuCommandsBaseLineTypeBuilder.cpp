/*
 * Collects linetype names and descriptions from lines of text. readHeaders prepares each line and
 * alternates between two states, expecting a header and passing over the pattern line that follows
 * it.
 */
#include "dialogs/linetypes/LuCommandsBaseLineTypeBuilder.h"

#include "dialogs/linetypes/LuCommandsBaseStringCutter.h"

bool CLuCommandsBaseLineTypeBuilder::PrepareString(CLuString& line) const
{
    qsizetype start = 0;
    while (start < line.size() && line.at(start).isSpace())
        ++start;
    line.remove(0, start);
    if (const auto comment = line.indexOf(";;"); comment >= 0)
        line.truncate(comment);
    return line.isEmpty();
}

bool CLuCommandsBaseLineTypeBuilder::TryMeAsNameDescription(const CLuString& line)
{
    if (!line.startsWith('*'))
        return false;
    CLuCommandsBaseStringCutter cutter(line);
    if (cutter.GetNext(m_name)) {
        // The builder is reused for the next header, so a line without a comma must clear the
        // previous description.
        m_description.clear();
        return true;
    }
    // The description ends at a second comma: "*A,b,c" gives "b".
    cutter.GetNext(m_description);
    m_description.truncate(kDescriptionLength);
    return true;
}

std::vector<CLuCommandsBaseLineTypeBuilder::Header>
CLuCommandsBaseLineTypeBuilder::readHeaders(const std::function<std::optional<CLuString>()>& nextLine)
{
    std::vector<Header> headers;
    CLuCommandsBaseLineTypeBuilder builder;
    bool headerExpected = true;
    while (std::optional<CLuString> line = nextLine()) {
        if (builder.PrepareString(*line))
            continue;
        if (!headerExpected) {
            headerExpected = true;
        } else if (builder.TryMeAsNameDescription(*line)) {
            headers.push_back({builder.name().mid(1), builder.description()});
            headerExpected = false;
        }
    }
    return headers;
}
