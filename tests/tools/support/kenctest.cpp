/*
 * Turns a program's name into its path through testfs::binPath, puts it ahead of the arguments and
 * has testfs::runChild run the list in the given folder.
 */
#include "kenctest.h"

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd)
{
    std::vector<std::string> argv{testfs::binPath(program)};
    argv.insert(argv.end(), args.begin(), args.end());
    testfs::RunOptions options;
    options.cwd = cwd;
    return testfs::runChild(argv, options);
}

RunResult runProgramErr(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                        std::string* err)
{
    RunResult r = runProgram(program, args, cwd);
    // A null err is allowed; r.err keeps the text.
    if (err) *err = r.err;
    return r;
}
