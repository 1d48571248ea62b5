/*
 * Supplies the version text as a string literal; callers must not free it.
 */
#include "foundation/version.h"

const char* versionText(void) { return "1.2.6b"; }
