#include "test_parse_util.h"

using namespace parsetest;

TEST(Parse, Smoke) {
  std::string s = kdb("#define MAX 10\nint a[MAX];\nstatic int count = 0;\nint f(int x) { return x + MAX; }\n");
  std::printf("%s", s.c_str());
}
