/*
 * Runs the staff roll page by page, fading the lines of a page in and out one at a time. setup()
 * counts pages and lines, and showNextPage(), showNextNode() and dismissCurrentNode() then call
 * one another through the actions they start. These go through step(), which lets a held touch
 * speed up the running action and those that follow. After the last page dismiss() fades the layer
 * out and calls the finish function, which removes the window.
 */
#include "Classes/common/event/CStaffRoll.h"

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr float kPagePause = 1.0f;
constexpr float kLineHold = 2.5f;
constexpr Color4B kShadow{0, 0, 0, 180};
constexpr glm::vec2 kShadowOffset{2, -2};

void dress(Node& node) {
    if (auto* label = dynamic_cast<Label*>(&node)) {
        label->setColor({255, 255, 255});
        label->enableShadow(kShadow, kShadowOffset);
    }
}

}  // namespace

void CStaffRollLayer::setup() {
    mLines.clear();
    // Pages and lines are numbered from 0, and counting stops at the first gap. Three pages make
    // mLastPage 2; with none it is -1, and showNextPage() goes straight to dismiss().
    for (unsigned index = 0; Node* current = page(index); ++index) {
        current->setCascadeOpacityEnabled(true);
        current->setVisible(true);
        current->setOpacity(0);
        unsigned lines = 0;
        for (; Node* line = current->childByTag(int(lines)); ++lines) {
            line->setVisible(true);
            // Passes the line's opacity on to the texts in it; otherwise fading the line would
            // leave them unchanged.
            line->setCascadeOpacityEnabled(true);
            line->setOpacity(0);
            for (const auto& text : line->children()) dress(*text);
        }
        mLines.push_back(lines);
        for (const auto& child : current->children()) dress(*child);
    }
    mLastPage = int(mLines.size()) - 1;
}

void CStaffRollLayer::step(Node* node, const Ref<Action>& action) {
    mCurrent = node;
    // The wrapper carries the present speed, so a finger held down over several steps keeps them
    // all fast. The tag lets setSpeed() find it.
    auto* timed = node->runAction(speed(action.get(), mSpeed));
    timed->setTag(kStepTag);
}

void CStaffRollLayer::showNextPage() {
    if (int(mPage) > mLastPage) return dismiss();
    mLine = 0;
    Node* current = page(mPage);
    // The first page is shown at once and only its lines fade in; later pages take 1 second to
    // fade in and 1 to pause.
    if (mPage == 0) {
        current->setOpacity(255);
        return showNextNode();
    }
    step(current, sequence(fadeIn(kFadeSeconds), delay(kPagePause), call([this] { showNextNode(); })));
}

void CStaffRollLayer::showNextNode() {
    Node* line = page(mPage)->childByTag(int(mLine));
    // A page without lines ends here and is faded out as a whole.
    if (!line) return dismissCurrentNode();
    step(line, sequence(fadeIn(kFadeSeconds), delay(kLineHold), call([this] { dismissCurrentNode(); })));
}

void CStaffRollLayer::dismissCurrentNode() {
    Node* current = page(mPage);
    if (mLine + 1 < mLines[mPage]) {
        step(current->childByTag(int(mLine)), sequence(fadeOut(kFadeSeconds), call([this] {
                                                           ++mLine;
                                                           showNextNode();
                                                       })));
        return;
    }
    step(current, sequence(fadeOut(kFadeSeconds), call([this] {
                               ++mPage;
                               showNextPage();
                           })));
}

void CStaffRollLayer::dismiss() {
    // From here on a touch has nothing to speed up, so the closing fade runs at normal speed.
    mCurrent = nullptr;
    setCascadeOpacityEnabled(true);
    runAction(sequence(fadeOut(kFadeSeconds), call([this] {
                           auto finish = std::move(mFinish);
                           mFinish = nullptr;
                           if (finish) finish();
                       })));
}

void CStaffRollLayer::setSpeed(float value) {
    // Kept for the steps still to come, even if no action is running now.
    mSpeed = value;
    if (!mCurrent) return;
    if (auto* running = dynamic_cast<Speed*>(mCurrent->actionByTag(kStepTag))) running->setSpeed(value);
}

bool CStaffRoll::init() {
    if (!CWindowBase::init()) return false;
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    listener->began = [this](const Touch&) {
        if (mRoll) mRoll->setSpeed(kFastSpeed);
        // Returning true claims the touch; without that, ended would not be called and the roll
        // would stay fast.
        return true;
    };
    listener->ended = [this](const Touch&) {
        if (mRoll) mRoll->setSpeed(1.0f);
    };
    addListener(listener);
    mRoll = CStaffRollLayer::createFromCCB("CStaffRoll");
    if (!mRoll) return false;
    mRoll->setup();
    mRoll->setPositionY(kLayerY);
    addChild(mRoll);
    return true;
}

void CStaffRoll::show(std::function<void()> onFinished) {
    mRoll->setFinishCallback([this, onFinished = std::move(onFinished)] {
        // Holds the window through both calls, since onFinished may already release it.
        Ref<CStaffRoll> keep(this);
        if (onFinished) onFinished();
        removeFromParent();
    });
    mRoll->showNextPage();
}

// Takes the same way out as the natural end, so onFinished is still called after the fade.
void CStaffRoll::dismiss(bool) { mRoll->dismiss(); }
