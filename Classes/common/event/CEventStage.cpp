/*
 * Holds an event's backdrop in one of three states: a town square built inside mContainer, a
 * picture file in mPicture, or nothing. change() picks the state, and moveTo() and backdrop() then
 * go by mTown, which is set only while a square is shown. The fader is driven apart from all this
 * by fadeOut() and fadeIn(). init() must have succeeded first, since the other methods use its
 * nodes unchecked.
 */
#include "Classes/common/event/CEventStage.h"

#include "Classes/common/event/CEventVocabulary.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr const char* kHomeDay = "home_bg.png";
constexpr const char* kHomeNight = "home_bg_night.png";

}  // namespace

bool CEventStage::init() {
    if (!Node::init()) return false;
    mFader = create<LayerColor>(Color4B{0, 0, 0, 0}, ScreenWidth(), kFaderHeight);
    addChild(mFader, kFaderZOrder);
    mPicture = Sprite::createWithFrameName(kPlaceholderFrame);
    // Without the placeholder frame an empty sprite stands in, so mPicture is never null after
    // init(); the real texture comes from change().
    if (!mPicture) mPicture = create<Sprite>();
    mPicture->setAnchorPoint({0, 0});
    mPicture->setVisible(false);
    addChild(mPicture);
    mContainer = create<Node>();
    addChild(mContainer);
    return true;
}

CHomeBackground* CEventStage::showTownSquare(unsigned town, bool night) {
    mContainer->setVisible(true);
    // This drops the old square together with what stands on it, so a pointer to either is stale
    // from here on.
    mContainer->removeAllChildren();
    // The far view lies in a node of its own under the square, as on the home square.
    auto* far = create<Node>();
    mContainer->addChild(far);
    auto* square = CHomeBackground::create();
    square->setup(town, night ? CHomeBackground::TimeNight : CHomeBackground::TimeDay, CHomeBackground::TypeNormal,
                  nullptr, far);
    mContainer->addChild(square);
    mTown = square;
    return square;
}

void CEventStage::change(const std::string& name, bool night) {
    mTown = nullptr;
    // These two names mean the player's own town, read from the save. The name alone picks day or
    // night here; the night flag counts only for the town words below.
    if (name == kHomeDay || name == kHomeNight) {
        showTownSquare(SaveUser()->getTown(), name == kHomeNight)->scrollFarNode(CHomeBackground::kCentreRate, 0);
        return;
    }
    if (auto town = EventVocabulary::background(name)) {
        showTownSquare(*town, night);
        return;
    }
    if (name.empty()) {
        mPicture->setVisible(false);
        mContainer->setVisible(false);
        return;
    }
    mContainer->setVisible(false);
    mPicture->removeAllChildren();
    mPicture->setTexture(name);
    mPicture->setVisible(true);
}

Node* CEventStage::backdrop() const {
    if (mTown) return mTown;
    if (mPicture->isVisible()) return mPicture;
    return nullptr;
}

void CEventStage::moveTo(glm::vec2 position, float seconds) {
    // The far view follows at its own rate: x = 0 rests it in the middle, as the home square does.
    if (mTown) {
        const float width = ScreenWidth();
        // With a width of 640, x = 0 gives -0.5 and x = 320 gives -(1280 - 320) / 2560 = -0.375.
        mTown->scrollFarNode(-(2 * width - position.x) / (4 * width), seconds);
    }
    Node* target = mTown ? static_cast<Node*>(mTown) : mContainer;
    if (seconds > 0)
        target->runAction(engine::moveTo(seconds, position));
    else
        target->setPosition(position);
}

void CEventStage::fadeOut(Color3B colour, std::uint8_t opacity, float seconds, std::function<void()> then) {
    // Stopping the running fade also drops its callback, so `then` runs only for a fade that
    // reaches its end.
    mFader->stopAllActions();
    mFader->setColor(colour);
    mFader->runAction(sequence(fadeTo(seconds, opacity), call([then = std::move(then)] {
                                   if (then) then();
                               })));
}

void CEventStage::fadeIn(float seconds) {
    mFader->stopAllActions();
    mFader->runAction(fadeTo(seconds, 0));
}
