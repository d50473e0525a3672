/*
 * Plays the opening letter as a chain of timed steps, each started by the end of the one before.
 * The window's show() slides the layer in, onWindowShown() starts nextLabel(), and that reveals
 * line after line until a tap is accepted. onTouched() turns the page or, after the last one, goes
 * on through the talk window and askName() to showName(), which closes the letter. mPage and mLine
 * hold the place in the text, while mShown and mAccepting shut out calls that come too early or
 * twice.
 */
#include "Classes/common/event/COpeningLetter.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/common/event/CNameEntryWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kFirstLineDelay = 0.5f;
constexpr float kLineFadeSeconds = 0.5f;
constexpr float kLineHoldSeconds = 1.0f;
constexpr float kPromptDelay = 1.0f;
constexpr float kBlinkSeconds = 1.0f;
constexpr float kSignatureDelay = 0.5f;
constexpr float kSignatureFade = 0.5f;
constexpr float kSignatureHold = 2.0f;
constexpr float kLineHeight = 38;
constexpr const char* kLetterFont = "TsukuBRdGothicStd-D.otf";
constexpr const char* kUnknownSpeaker = "？？？";
constexpr unsigned kOpeningChapter = 1;

}  // namespace

// ---- layer

void COpeningLetterLayer::bind(CLayoutBindings& layout) {
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpNextLabel", mpNextLabel);
}

Node* COpeningLetterLayer::page(unsigned number) const {
    return mpWindowLayer ? mpWindowLayer->childByTag(int(number)) : nullptr;
}

void COpeningLetterLayer::loaded() {
    for (unsigned number = kFirstPage; number <= kLastPage; ++number) {
        Node* lines = page(number);
        if (!lines) continue;
        lines->setVisible(true);
        for (const auto& line : lines->children()) {
            line->setVisible(false);
            // On entering, after the game's label loader has dressed the line, it takes the letter's hand.
            if (auto* label = dynamic_cast<Label*>(line.get())) {
                // The size is read now, before the label enters the scene, and loses its fraction:
                // 24.6 becomes 24. The callback holds a plain pointer, because the label owns it
                // and a counted one would keep the label alive for good.
                const float size = float(int(label->fontSize()));
                label->setOnEnterCallback([label, size] {
                    label->setFont(kLetterFont, size);
                    label->setLineHeight(kLineHeight);
                });
            }
        }
    }
    if (mpNameLabel) mpNameLabel->setVisible(false);
    if (mpNextLabel) mpNextLabel->setVisible(false);
}

void COpeningLetterLayer::slideIn(std::function<void()> then) {
    mpWindowLayer->stopAllActions();
    // Starts one screen to the right of the middle: at a width of 640 it goes from 960 to 320.
    // slideOut() goes on from 320 to -320.
    mpWindowLayer->setPositionX(1.5f * ScreenWidth());
    mpWindowLayer->runAction(sequence(moveBy(kSlideSeconds, {-ScreenWidth(), 0}), call(std::move(then))));
}

void COpeningLetterLayer::slideOut(std::function<void()> then) {
    mpWindowLayer->stopAllActions();
    mpWindowLayer->setPositionX(ScreenWidthHalf());
    mpWindowLayer->runAction(sequence(moveBy(kSlideSeconds, {-ScreenWidth(), 0}), call(std::move(then))));
}

void COpeningLetterLayer::show() {
    if (mShown || !mpWindowLayer) return;
    PlaySe(CVendraSound::SePage, 1.0f);
    setVisible(true);
    slideIn([this] {
        // Set only when the slide has ended; until then dismiss() of the layer does nothing.
        mShown = true;
        window()->onWindowShown();
    });
}

void COpeningLetterLayer::nextLabel() {
    Node* lines = page(mPage);
    const unsigned count = lines ? unsigned(lines->children().size()) : 0;
    // mLine counts the lines already passed, and the line tags start at 1, so the next tag is
    // mLine + 1. The tags need to run from 1 up to the number of children.
    if (mLine < count) {
        Node* line = lines->childByTag(int(mLine + 1));
        ++mLine;
        // A missing tag is skipped at once. The recursion ends because mLine has already been
        // raised.
        if (!line) return nextLabel();
        line->setVisible(true);
        line->setOpacity(0);
        // Each line takes 1.5 seconds before the next starts, so a page of four lines needs 6
        // seconds, and one more until the prompt.
        line->runAction(sequence(fadeIn(kLineFadeSeconds), delay(kLineHoldSeconds), call([this] { nextLabel(); })));
        return;
    }
    runAction(sequence(delay(kPromptDelay), call([this] {
                           if (mpNextLabel) {
                               mpNextLabel->setVisible(true);
                               mpNextLabel->setOpacity(0);
                               // The blinking never ends, so it runs as an action of its own and
                               // onTouched() stops it.
                               mpNextLabel->runAction(repeatForever(
                                   sequence(sineInOut(fadeIn(kBlinkSeconds)), sineInOut(fadeOut(kBlinkSeconds)))));
                           }
                           // Set even if the layout has no prompt label, or the letter could not
                           // be tapped onwards.
                           mAccepting = true;
                       })));
}

void COpeningLetterLayer::onTouched() {
    if (!mAccepting) return;
    // Cleared first, so a second tap does nothing until the next page has been fully revealed.
    mAccepting = false;
    if (mpNextLabel) {
        mpNextLabel->stopAllActions();
        mpNextLabel->setVisible(false);
    }
    if (mPage < kLastPage) return nextPage();
    auto* talk = TalkWindowOnRunningScene();
    if (!talk) return askName();
    talk->setup(0,
                std::vector<CTalkWindow::MessageUnit>{{kUnknownSpeaker, "うん、こんな感じかな？", nullptr},
                                                      {kUnknownSpeaker, "……って、また名前を書き忘れてる！", nullptr}},
                [this, keep = Ref<COpeningLetterLayer>(this)] { askName(); });
    talk->show(true);
}

void COpeningLetterLayer::askName() {
    // Once the opening chapter has been played the name is settled, and the letter is signed with
    // the saved one.
    if (SaveStory()->getPlayed(kOpeningChapter)) return showName();
    auto* entry = engine::create<CNameEntryWindow>();
    if (!entry) return showName();
    addChild(entry);
    entry->show([this] { showName(); });
}

void COpeningLetterLayer::nextPage() {
    PlaySe(CVendraSound::SePage, 1.0f);
    slideOut([this] {
        // The old page is hidden while the panel is off the screen. The next one comes in blank,
        // because loaded() hid its lines.
        if (Node* done = page(mPage)) done->setVisible(false);
        slideIn([this] {
            // Both counters must be set before nextLabel(), which finds its line by them.
            ++mPage;
            mLine = 0;
            nextLabel();
        });
    });
}

void COpeningLetterLayer::showName() {
    if (!mpNameLabel) return window()->dismiss();
    // Read from the save at this moment, so it has the name just entered. The signature then takes
    // 3 seconds in all before the letter closes.
    mpNameLabel->setString(SaveUser()->getName());
    mpNameLabel->setVisible(true);
    mpNameLabel->setOpacity(0);
    mpNameLabel->runAction(sequence(delay(kSignatureDelay), fadeIn(kSignatureFade), delay(kSignatureHold),
                                    call([this] { window()->dismiss(); })));
}

void COpeningLetterLayer::dismiss() {
    if (!mShown) return;
    // Cleared before the slide, so a second call cannot start it again.
    mShown = false;
    PlaySe(CVendraSound::SePage, 1.0f);
    slideOut([this] { window()->onWindowDismissed(); });
}

// ---- window

bool COpeningLetter::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<COpeningLetterLayer>("COpeningLetter", Beside::Swallowed);
    return mLayer != nullptr;
}

// The flag is ignored here and in dismiss(): the letter slides either way.
void COpeningLetter::show(bool) { mLayer->show(); }

void COpeningLetter::dismiss(bool) {
    // Keeps the letter alive to the end of this method, even if the callback lets go of it.
    Ref<COpeningLetter> keep(this);
    mLayer->dismiss();
    // The callback runs as the slide out begins, not when it ends, and it is cleared first so that
    // it runs only once.
    auto callback = std::move(mDismissCallback);
    mDismissCallback = nullptr;
    if (callback) callback();
}

void COpeningLetter::onWindowShown() {
    runAction(sequence(delay(kFirstLineDelay), call([this] { mLayer->nextLabel(); })));
}

// Reached when the slide out has ended; taking the letter off its parent any earlier would cut the
// slide short.
void COpeningLetter::onWindowDismissed() { removeFromParent(); }
