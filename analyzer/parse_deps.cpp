// Stand-in for the debug-switch registry while it is not part of the tree.
#include "analyzer/parse_deps.h"

#ifndef KW_HAVE_DEBUG
#include <cstdlib>
#include <string>

void debugRegister(const char *module, const char *flag, int, int *variable) {
  std::string env = std::string("DEBUG_") + module + "_" + flag;
  if (variable && std::getenv(env.c_str())) *variable = 1;
}
#endif
