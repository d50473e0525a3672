#pragma once

#include <string>
#include <vector>

// The fixed table of the tutorials: the event script some play first, and the title and pages of those that
// explain themselves in a message window.
class CTutorialText {
public:
    using Tutorial = unsigned;
    struct MessageUnit {
        bool found = false;  // the tutorial has messages
        std::string title;
        std::vector<std::string> pages;  // with "<c>" marks and line feeds
    };

    // The event script to play before the messages; 0 for none.
    static unsigned getEventNo(Tutorial tutorial);
    static MessageUnit getMessages(Tutorial tutorial);
};
