// k_client_c: passes a command to the running kenwise_c over the command
// channel (client/clientprotocol.h), starting kenwise_c when needed.
//
// Two command-line forms, chosen by the first argument:
//   options    -p project -c class -f file -a action (the first argument
//              begins with "-"; the action is needed): "clear", then file,
//              project, class and action, each sent only when given;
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
    // blank or a quote (a path) in double quotes.
    std::string selection;
    bool help = false;  // -h or --help
    // What makes the command line a bad one (status 2 and the usage): the
    // reason, empty for a good line. No argument at all, an option word with
    // no known letter or without its value, the options without an action,
    // an action outside the vocabulary, a selection of more than four words.
    std::string bad;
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
// command out, 1 when none answered in time,
// it refused or dropped the command, or could not carry it out (the reason
// on standard error), 2 for a bad command line.
int clientRun(const std::vector<std::string>& args);

#endif
