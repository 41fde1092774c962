#pragma once

class CLuString;
struct CLuProfile;

/// The template to offer for a new drawing: the last one, where it was or else in the template folder. The folder ends
/// with a separator, and the name is empty when there is no such template.
void GetLastNewFileTemplatePath(CLuProfile* profile, CLuString& folder, CLuString& fileName);
