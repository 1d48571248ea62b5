// k_client_c: hands its command line to the command client.
#include "client/commandclient.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(argv[i] ? argv[i] : "");
    return clientRun(args);
}
