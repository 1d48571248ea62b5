#include "reports/support/reporttest.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace reporttest {

namespace {

void removeTree(const std::string &path) {
  struct stat sb;
  if (lstat(path.c_str(), &sb) != 0) return;
  if (S_ISDIR(sb.st_mode)) {
    for (const std::string &name : listDir(path)) removeTree(path + "/" + name);
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

ScratchDir::ScratchDir(const std::string &name) {
  std::string base = std::string(KENWISE_BUILD_DIR) + "/test-scratch";
  mkdir(base.c_str(), 0755);
  path_ = base + "/" + name + "-" + std::to_string((long)getpid());
  removeTree(path_);
  mkdir(path_.c_str(), 0755);
}

ScratchDir::~ScratchDir() { removeTree(path_); }

InDir::InDir(const std::string &dir) {
  char buf[4096];
  if (getcwd(buf, sizeof buf)) old_ = buf;
  if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
}

InDir::~InDir() {
  if (!old_.empty() && chdir(old_.c_str()) != 0) std::perror("chdir");
}

bool fileExists(const std::string &path) {
  struct stat sb;
  return stat(path.c_str(), &sb) == 0;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> listDir(const std::string &path) {
  std::vector<std::string> names;
  DIR *d = opendir(path.c_str());
  if (!d) return names;
  while (struct dirent *e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

std::string dataFile(const std::string &name) {
  return std::string(KENWISE_SOURCE_DIR) + "/tests/reports/data/" + name;
}

::testing::AssertionResult matchesGolden(const std::string &text, const std::string &golden) {
  std::string path = dataFile(golden);
  if (std::getenv("KENWISE_UPDATE_GOLDEN")) {
    writeFile(path, text);
    return ::testing::AssertionSuccess();
  }
  if (!fileExists(path)) return ::testing::AssertionFailure() << "no golden file " << path;
  std::string want = readFile(path);
  if (want == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << golden << " differs:\n--- want\n"
                                       << want << "\n--- got\n"
                                       << text;
}

}  // namespace reporttest
