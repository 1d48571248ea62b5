// k_client_c: passes a command to the running kenwise_c over the command
// channel (client/clientprotocol.h), starting kenwise_c when needed.
//
// Two command-line forms, chosen by the first argument:
//   options    -p project -c class -f file -a action (no argument at all, or
//              the first begins with "-"): "clear", then file, project,
//              class and action, each sent only when given;
//   selection  name [file [line [column]]]: one "FileSelection" message.
#ifndef KENWISE_CLIENT_COMMANDCLIENT_H
#define KENWISE_CLIENT_COMMANDCLIENT_H

#include <string>
#include <vector>

// What the command line asks for.
struct ClientCommand {
    bool optionForm = true;
    bool hasProject = false, hasClass = false, hasFile = false, hasAction = false;
    std::string project, cls, file, action;
    // Selection form: the words joined by single blanks, a word holding a
    // blank or a quote (a path) in double quotes; empty (nothing is sent)
    // for more than four words.
    std::string selection;
    bool sendSelection = false;
    bool help = false;      // -h or --help
    std::string badOption;  // an option word with no known letter
};

// One argument of the selection form as the server reads it: as it is, or
// in double quotes (with \" and \\ inside) when it holds a blank or a quote
// or is empty.
std::string clientSelectionWord(const std::string& word);

// Reads the arguments (args[0] is the program).
ClientCommand clientCommandParse(const std::vector<std::string>& args);

// The usage text.
const char* clientUsage(void);

// The whole program; answers the exit status: 0 when kenwise_c carried the
// command out (or there was nothing to send), 1 when none answered in time,
// it refused or dropped the command, or could not carry it out (the reason
// on standard error), 2 for a bad command line.
int clientRun(const std::vector<std::string>& args);

#endif
