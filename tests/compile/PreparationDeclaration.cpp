// Compiled by the tests compile_preparation_*, never linked: a name column's preparation is a
// member its record declares (naming/rules/NameColumnSettings.h), so a definition without that
// declaration does not compile in any build. Were it a free function found by overload, a
// definition whose declaration was forgotten would still be called where a unity build happens to
// put it in the run's batch, and skipped everywhere else.
#include "naming/rules/NameColumnSettings.h"

#ifdef ZB_PROBE_DECLARED
// A record that declares its preparation (the control: the probe compiles at all).
void ListRenameSettings::PrepareForRun() {}
#else
// A record that declares none.
void InsertRenameSettings::PrepareForRun() {}
#endif
