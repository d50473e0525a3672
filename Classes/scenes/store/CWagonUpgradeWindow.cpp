/*
 * Plays a wagon's level-up as one timed show and then closes the window. setup() picks the
 * starting picture, records the wagon's resting scale and hides what will appear later, so it has
 * to run after init() and before show(). Once the window is up, startAnimation() walks the player
 * in and starts a single action on the wagon, which drives the smoke, the change of picture,
 * popLetters() and finally the dismissal. Every later step is timed from the one before it, so a
 * longer delay pushes back all that follows.
 */
#include "Classes/scenes/store/CWagonUpgradeWindow.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr const char* kWagonFrame = "wagon_0_{}.png";
constexpr const char* kSmoke = "particles/upgrade_smoke.xml";
constexpr const char* kLetterFont = "zunoscii8x8.fnt";
constexpr float kWalkIn = 100;
constexpr float kWalkSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kWagonWait = 0.5f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kSmokeWaitGrown = 0.8f;
constexpr float kSmokeWaitFirst = 0.2f;
// Fractions of the wagon's content size, not points: the smoke rises from the middle, 40% of the
// way up.
constexpr float kSmokeX = 0.5f;
constexpr float kSmokeY = 0.4f;
constexpr float kChangeWait = 1.5f;
constexpr float kLettersWait = 1.0f;
constexpr float kLetterStep = 0.05f;
constexpr float kLetterHop = 12;
constexpr float kLetterHopSeconds = 0.2f;
constexpr float kLettersStay = 1.2f;
constexpr float kLettersFade = 0.1f;
constexpr float kCloseWait = 2.5f;
// Horizontal advance per letter. Each letter is a label of its own, so the font does not space
// them and this value has to fit its glyphs.
constexpr float kLetterWidth = 8;
constexpr unsigned kCheerAction = 1;

}  // namespace

void CWagonUpgradeWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpLevelUpLabel", mpLevelUpLabel);
    layout.member("mpWagonNode", mpWagonNode);
    layout.member("mpCharacterNode", mpCharacterNode);
}

bool CWagonUpgradeWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CWagonUpgradeWindowLayer>("CWagonUpgradeWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CWagonUpgradeWindow::setup(unsigned level) {
    mLevel = level;
    if (auto* wagon = mLayer->mpWagonNode) {
        // The window opens on the previous look: level 3 starts with wagon_0_2.png and changes to
        // wagon_0_3.png behind the smoke. Level 1 has no earlier look and keeps the frame of the
        // layout.
        if (level != 1) wagon->setSpriteFrame(fmt::format(kWagonFrame, level - 1));
        // Read here because the growing animation later sets the scale to 0 and needs this value
        // as its target.
        mWagonScale = wagon->scale();
        wagon->setVisible(false);
    }
    if (auto* place = mLayer->mpCharacterNode; place && place->parent()) {
        // The layout node only marks a place. The figure joins the same parent, so the marker's
        // position can be used unchanged.
        mCharacter = CCharacter::createWithID(kPlayer, false);
        if (mCharacter) {
            mCharacter->setOpacity(0);
            mCharacter->setPosition(place->position());
            place->parent()->addChild(mCharacter);
        }
        place->setVisible(false);
    }
    if (mLayer->mpLevelUpLabel) mLayer->mpLevelUpLabel->setVisible(false);
}

void CWagonUpgradeWindow::show(std::function<void()> closed) {
    // Stored before the window opens, so the callback is in place however early the window is
    // dismissed.
    setDismissedCallback(std::move(closed));
    CWindowBase::show(true);
}

void CWagonUpgradeWindow::startAnimation() {
    if (mCharacter && mLayer->mpCharacterNode) {
        const glm::vec2 place = mLayer->mpCharacterNode->position();
        mCharacter->setOpacity(0);
        mCharacter->turn(CCharacter::DirectionLeft, true);
        // The walk starts 100 to the right of the marker and goes left, which is why the figure
        // faces left until it arrives.
        mCharacter->setPosition(place + glm::vec2{kWalkIn, 0});
        // The callback is held by an action that runs on this very figure. A strong reference
        // would make the two keep each other alive while it runs.
        WeakRef<CCharacter> figure(mCharacter);
        mCharacter->runAction(sequence(spawn(moveTo(kWalkSeconds, place), fadeIn(kFadeInSeconds)), call([figure] {
                                           if (auto* walker = figure.get())
                                               walker->turn(CCharacter::DirectionDown, true);
                                       })));
    }
    auto* wagon = mLayer->mpWagonNode;
    if (!wagon) return;
    const bool grown = mLevel > 1;
    const float scale = mWagonScale;
    const unsigned level = mLevel;
    auto smoke = call([wagon, scale] {
        PlaySe(CVendraSound::SeSmoke);
        if (auto* puff = ParticleSystem::createWithFile(kSmoke)) {
            puff->setPosition(wagon->contentSize() * glm::vec2{kSmokeX, kSmokeY});
            // The puff is a child of the wagon and inherits its scale. The inverse cancels that:
            // with a wagon at 0.5 the puff gets 2 and appears at its own size.
            puff->setScale(1.0f / scale);
            wagon->addChild(puff);
        }
    });
    WeakRef<CWagonUpgradeWindow> self(this);
    // For a level above 1 the old wagon appears at 0.5 s, the smoke at 1.3, the new picture at
    // 2.8, the letters at 3.8 and the close at 6.3. Level 1 waits only 0.2 s before its smoke, so
    // each step after the first comes 0.6 s sooner.
    wagon->runAction(sequence(delay(kWagonWait), call([wagon, grown, scale] {
                                  wagon->setVisible(true);
                                  if (grown) {
                                      wagon->setScale(0);
                                      wagon->runAction(backOut(scaleTo(kGrowSeconds, scale)));
                                  } else {
                                      // A first wagon stays transparent until the picture change
                                      // below restores full opacity, so it emerges from the smoke
                                      // instead of growing.
                                      wagon->setOpacity(0);
                                  }
                              }),
                              delay(grown ? kSmokeWaitGrown : kSmokeWaitFirst), smoke, delay(kChangeWait),
                              call([wagon, level] {
                                  wagon->setOpacity(255);
                                  wagon->setSpriteFrame(fmt::format(kWagonFrame, level));
                              }),
                              delay(kLettersWait), call([self] {
                                  if (auto* window = self.get()) window->popLetters();
                              }),
                              delay(kCloseWait), call([self] {
                                  if (auto* window = self.get()) window->dismiss(true);
                              })));
}

void CWagonUpgradeWindow::popLetters() {
    PlaySe(CVendraSound::SeCookingSuccess);
    auto* source = mLayer->mpLevelUpLabel;
    if (source && source->parent()) {
        const std::string text = source->string();
        auto* letters = engine::create<Node>();
        letters->setPosition(source->position());
        letters->setScale(source->scale());
        letters->setCascadeOpacityEnabled(true);
        // Centres the row on the label's position. Eight letters give a start of -32, with letter
        // centres running from -28 to 28.
        const float start = -kLetterWidth * float(text.size()) * 0.5f;
        for (std::size_t index = 0; index < text.size(); ++index) {
            auto* letter = engine::create<Label>();
            // The text is cut byte by byte, so it must hold single-byte characters. A letter that
            // cannot be built leaves a gap, since positions follow the index.
            if (!letter || !letter->initWithBitmapFont(std::string(1, text[index]), kLetterFont)) continue;
            letter->setPosition(start + kLetterWidth * (float(index) + 0.5f), 0);
            letter->setVisible(false);
            // The engine:: prefix is needed because this class's own show() would otherwise be
            // found first. Letter 0 hops at once and letter 7 after 0.35 s; up to 21 letters
            // finish their hop before the row starts to fade at 1.2 s.
            letter->runAction(sequence(delay(kLetterStep * float(index)), engine::show(),
                                       jumpBy(kLetterHopSeconds, {0, 0}, kLetterHop, 1)));
            letters->addChild(letter);
        }
        letters->runAction(sequence(delay(kLettersStay), fadeOut(kLettersFade), removeSelf()));
        source->parent()->addChild(letters);
    }
    if (mCharacter) {
        mCharacter->turn(CCharacter::DirectionDown, true);
        mCharacter->action(kCheerAction, 1, 1.0f, nullptr);
    }
}
