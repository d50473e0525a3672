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

// The square's colours, from the shared palette: sky, distance, paving; and their night forms.
struct SquareColours {
    Color4B sky, distance, ground;
};
constexpr SquareColours kDay{{110, 193, 234, 255}, {201, 228, 214, 255}, {201, 138, 75, 255}};
constexpr SquareColours kNight{{52, 58, 110, 255}, {86, 92, 140, 255}, {110, 78, 70, 255}};
constexpr float kGroundHeight = 420;
constexpr float kDistanceHeight = 120;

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
    const SquareColours& colours = night ? kNight : kDay;
    auto* square = create<LayerColor>(colours.sky, ScreenWidth(), ScreenHeight());
    square->addChild(create<LayerColor>(colours.distance, ScreenWidth(), kGroundHeight + kDistanceHeight));
    square->addChild(create<LayerColor>(colours.ground, ScreenWidth(), kGroundHeight));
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
