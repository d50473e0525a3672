#include "Classes/common/event/CEventStage.h"

#include "Classes/common/event/CEventVocabulary.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr const char* kHomeDay = "home_bg.png";
constexpr const char* kHomeNight = "home_bg_night.png";

// The town square drawn for the title stands in for a town's own square, tinted for the night.
constexpr const char* kSquarePicture = "title_bg.png";
constexpr Color3B kNightTint{96, 104, 168};
constexpr Color4B kSky{110, 193, 234, 255};

}  // namespace

bool CEventStage::init() {
    if (!Node::init()) return false;
    mFader = create<LayerColor>(Color4B{0, 0, 0, 0}, ScreenWidth(), kFaderHeight);
    addChild(mFader, kFaderZOrder);
    mPicture = Sprite::createWithFrameName(kPlaceholderFrame);
    if (!mPicture) mPicture = create<Sprite>();
    mPicture->setAnchorPoint({0, 0});
    mPicture->setVisible(false);
    addChild(mPicture);
    mContainer = create<Node>();
    addChild(mContainer);
    return true;
}

Node* CEventStage::createTownSquare(unsigned, bool night) {
    Sprite* square = Sprite::createWithFile(kSquarePicture);
    if (!square) return create<LayerColor>(kSky, ScreenWidth(), ScreenHeight());
    square->setAnchorPoint({0, 0});
    if (night) square->setColor(kNightTint);
    return square;
}

void CEventStage::change(const std::string& name, bool night) {
    mTown = nullptr;
    std::optional<unsigned> town = EventVocabulary::background(name);
    if (name == kHomeDay || name == kHomeNight) {
        town = SaveUser()->getTown();
        night = name == kHomeNight;
    }
    if (town) {
        mContainer->setVisible(true);
        mContainer->removeAllChildren();
        mTown = createTownSquare(*town, night);
        mContainer->addChild(mTown);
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
    Node* target = mTown ? mTown : mContainer;
    if (seconds > 0)
        target->runAction(engine::moveTo(seconds, position));
    else
        target->setPosition(position);
}

void CEventStage::fadeOut(Color3B colour, std::uint8_t opacity, float seconds, std::function<void()> then) {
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
