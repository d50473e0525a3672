/*
 * Plays an outing animation by changing the character picture on a timer while the back and front
 * scenery loop by themselves. Setup comes first, since it stores the partner that preload asks for
 * frame names, and play then builds the sprites and picks the lines from those. Each tick moves
 * one frame on, and setFrame opens a talk window when the next line is due. Two pauses exist side
 * by side: the mPaused flag, and the node's own pause, used for lines that wait.
 */
#include "Classes/scenes/picnic/CPicnicEventAnimation.h"

#include <fmt/format.h>

#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {
constexpr const char* kPlayerSpeaker = "主人公";

// Names without a loaded frame are left out, so the result can be shorter than the list or empty,
// with the order kept.
std::vector<Ref<SpriteFrame>> framesNamed(const std::vector<std::string>& names) {
    std::vector<Ref<SpriteFrame>> frames;
    for (const auto& name : names)
        if (auto* frame = SpriteFrameCache::instance().frame(name)) frames.emplace_back(frame);
    return frames;
}
}  // namespace

void CPicnicEventAnimation::setup(const CCharacterData& partner, bool scripted, unsigned group) {
    mPartner = partner;
    mScripted = scripted;
    mFixedGroup = group;
    // Atlas parts are numbered from 1 and end at the first gap: partner 12 has picnicAtlas12-1,
    // picnicAtlas12-2 and so on. Those that loaded are remembered for releaseTextures.
    for (unsigned part = 1;; ++part) {
        const std::string name = fmt::format("picnicAtlas{}-{}", partner.getID(), part);
        if (!FileUtils::instance().assetExists(name + ".atlas")) break;
        if (!SpriteFrameCache::instance().addAtlas(name)) break;
        mAtlases.push_back(name);
    }
}

// Fetches names and loads no pictures; the atlases from setup must hold the frames by the time
// play looks them up.
void CPicnicEventAnimation::preload(unsigned animation) {
    mCharacterNames = mPartner.getPicnicAnimationFrameNamesCharacter(animation);
    mBackNames = mPartner.getPicnicAnimationFrameNamesBack();
    mFrontNames = mPartner.getPicnicAnimationFrameNamesFront();
    mAnimation = animation;
}

Sprite* CPicnicEventAnimation::loop(const std::vector<std::string>& names) {
    auto frames = framesNamed(names);
    if (frames.empty()) return nullptr;
    auto* sprite = Sprite::createWithFrame(frames.front().get());
    if (!sprite) return nullptr;
    sprite->runAction(repeatForever(animate(std::move(frames), kFrameSeconds).get()));
    return sprite;
}

void CPicnicEventAnimation::play(std::function<void()> done) {
    removeAllChildren();
    // A second play would otherwise start with the talk window and timer of the first.
    unschedule(kUpdateKey);
    mBack = loop(mBackNames);
    mCharacter = mCharacterNames.empty() ? nullptr : Sprite::createWithFrameName(mCharacterNames.front());
    mFront = loop(mFrontNames);
    for (Sprite* layer : {mBack, mCharacter, mFront})
        if (layer) addChild(layer);
    mCurrentFrame = 0;
    mLastFrame = unsigned(mCharacterNames.size());
    mDone = std::move(done);
    mLines.clear();
    mNextLine = 0;
    // Without lines for this partner and animation the play is silent.
    if (mScripted) {
        const CDatabasePicnicEvent* table = DatabasePicnicEvent();
        if (mFixedGroup != 0) {
            if (table->hasScriptWithParameter(mPartner.getID(), mAnimation, mFixedGroup))
                mLines = table->getScriptWithParameter(mPartner.getID(), mAnimation, mFixedGroup);
        } else if (table->hasScriptWithParameter(mPartner.getID(), mAnimation)) {
            mLines = table->getRandomScriptWithParameter(mPartner.getID(), mAnimation);
        }
    }
    // Without character frames there is nothing to show: the first update finishes.
    if (mLastFrame > 0) setFrame(1);
    // Frame 1 is already up, so with 50 frames and no waiting line the last one comes after 49
    // ticks, 9.8 s, and the end is noticed on the next tick.
    schedule([this](float) { update(); }, kUpdateKey, kFrameSeconds);
}

void CPicnicEventAnimation::update() {
    if (mPaused) return;
    if (mCurrentFrame < mLastFrame) {
        nextFrame();
        return;
    }
    // The last frame stays up while a talk window is open. Once the callback has been handed over,
    // further ticks end here.
    if (childByTag(kTalkTag) || !mDone) return;
    // The callback is taken out of the member before it runs, so it cannot run twice, and nothing
    // here is touched after it returns.
    auto done = std::move(mDone);
    mDone = nullptr;
    done();
}

// Numbers outside 1 to the last frame are ignored. For partner 12, animation 2 drops the back
// scenery at frame 30, and animation 3 goes without it from its first frame.
void CPicnicEventAnimation::setFrame(unsigned frame) {
    if (frame < 1 || frame > mLastFrame) return;
    if (mBack) {
        const bool backless =
            mPartner.getID() == kBacklessPartner && (mAnimation == 3 || (mAnimation == 2 && frame >= kBacklessFrom));
        if (mPartner.getID() != kBacklessPartner)
            mBack->setVisible(true);
        else if (backless)
            mBack->setVisible(false);
    }
    if (mCharacter) mCharacter->setSpriteFrame(mCharacterNames[frame - 1]);
    mCurrentFrame = frame;
    // Lines are taken in list order, one per frame change. Two lines due at frame 10 appear at 10
    // and 11, the second replacing the first if it is still open.
    if (mScripted && mNextLine < mLines.size() && mCurrentFrame >= mLines[mNextLine].getFrame())
        showLine(mLines[mNextLine++]);
}

void CPicnicEventAnimation::showLine(const CPicnicEventData& line) {
    if (auto* previous = childByTag(kTalkTag)) {
        // A window closed early no longer holds the frames it was waited for.
        previous->removeFromParent();
        Node::resume();
    }
    auto* window = engine::create<CTalkWindow>();
    if (!window) return;
    const std::string speaker = replaceString(line.getSpeaker(), kPlayerSpeaker, SaveUser()->getName());
    // The window's callback holds the animation weakly, so it does nothing once the animation is
    // gone.
    WeakRef<CPicnicEventAnimation> self(this);
    std::function<void()> finished;
    if (line.isWait()) {
        // The base class is named because this class's own pause and resume just set mPaused.
        Node::pause();
        finished = [self] {
            if (auto animation = self.lock()) animation->Node::resume();
        };
    }
    window->setup(0, CTalkWindow::MessageUnit{speaker, line.getMessage(), nullptr}, std::move(finished));
    window->autoPlay = true;
    window->textSkipEnabled = false;
    window->setFadeVisible(false);
    // Undoes the animation's offset, so that the window is laid out from the parent's origin: at
    // (320, 480) it gets (-320, -480).
    window->setPosition(-position());
    addChild(window, 0, kTalkTag);
    window->show(true);
}

void CPicnicEventAnimation::nextFrame() {
    if (mCurrentFrame < mLastFrame) setFrame(mCurrentFrame + 1);
}

void CPicnicEventAnimation::prevFrame() {
    if (mCurrentFrame > 1) setFrame(mCurrentFrame - 1);
}

// Clears the character names too, so preload has to run again before another play.
void CPicnicEventAnimation::releaseTextures() {
    for (const auto& atlas : mAtlases) {
        SpriteFrameCache::instance().removeAtlas(atlas);
        TextureCache::instance().remove(atlas + ".png");
    }
    mAtlases.clear();
    mCharacterNames.clear();
}
