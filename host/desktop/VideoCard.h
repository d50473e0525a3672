#pragma once

#include <functional>

#include "host/desktop/Sheet.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace host {

// The desktop's stand-in for a rewarded video: a small screen on which three dishes hop in turn, a bar that fills
// as the seconds pass, the seconds left in a pill at the screen's corner, and below it what closing early costs.
// Its one button closes it, as the sheet's do.
class VideoCard : public Sheet {
public:
    // On the running scene; null when there is none.
    static VideoCard* show(int seconds, std::function<void()> closed);

    bool init(int seconds, std::function<void()> closed);
    // The seconds still to watch; 0 once the video has been watched out.
    void setSecondsLeft(int seconds);

private:
    engine::Node* screen(int seconds);

    engine::Label* mCountdown = nullptr;
};

}  // namespace host
