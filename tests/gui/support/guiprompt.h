// A prompt handler for GUI tests: answers every message box and selector
// with a set button and path, and remembers what was asked.
#ifndef KENWISE_TESTS_GUI_GUIPROMPT_H
#define KENWISE_TESTS_GUI_GUIPROMPT_H

#include "gui/main/prompt.h"

#include <functional>
#include <vector>

struct PromptLog {
    std::vector<PromptRequest> asked;
    int button = wxOK;
    wxString path;
    // Called as each is asked, for a test that looks at the windows then.
    std::function<void(const PromptRequest&)> onAsk;
    PromptHandler previous;
    PromptLog()
    {
        previous = promptSetHandler([this](const PromptRequest& r) {
            asked.push_back(r);
            if (onAsk) onAsk(r);
            return PromptAnswer{button, path};
        });
    }
    ~PromptLog() { promptSetHandler(previous); }
};

#endif
