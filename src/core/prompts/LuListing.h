#pragma once

class CLuKeywordArray;
class CLuString;

/// What the prompts that can list their choices share.
namespace LuListing {

/// Opens the command history, so that the listing that follows can be read.
void showHistory();
/// The keyword "?", whose name is translated in the given context.
CLuKeywordArray keywords(const char* translationContext);
bool isListKeyword(const CLuString& globalName);

} // namespace LuListing
