/*
 * Steps through the rows of an event script and turns each into work for the stage, figures,
 * props, portraits, talk window or sound. setup() hands over the rows, play() starts them,
 * nextScript() picks the next row that applies and run() passes it to its command. A command that
 * need not wait calls nextScript() itself, while a waiting one gives next() to whatever it waits
 * for. Row parameters are text: number() and whole() read the figures, EventVocabulary the words,
 * and an unknown word leads to a default or a skipped command. When the rows run out, finish()
 * picks one of two endings, depending on whether a background was ever set.
 */
#include "Classes/common/event/CEventScreen.h"

#include <cstdlib>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/event/CEventActors.h"
#include "Classes/common/event/CEventStage.h"
#include "Classes/common/event/CEventVocabulary.h"
#include "Classes/common/event/CMemorialItemPopWindow.h"
#include "Classes/common/event/COpeningLetter.h"
#include "Classes/common/event/CStaffRoll.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr const char* kLegendGlints = "particles/eat_legend.xml";
constexpr int kLegendGlintsZ = 2;

constexpr float kOverlayClearSeconds = 0.1f;
constexpr float kOverlayRemoveDelay = 0.2f;
constexpr float kBlackSeconds = 1.0f;
constexpr float kClearSeconds = 0.5f;
constexpr unsigned kNormRank = 9;
constexpr unsigned kLastRaisableFriendshipRank = 5;
constexpr float kFriendshipMessageSeconds = 2.0f;
constexpr unsigned kPlayerFigure = 7;
constexpr unsigned kFairyFigure = 9;
constexpr float kFairyRiseSeconds = 2.5f;
constexpr float kFairyRise = 600;
constexpr float kFairySway = 50;
constexpr float kShadowFadeSeconds = 2.0f;

// Empty text counts as 0, and so does text that does not begin with a number; anything after the
// number is ignored, so "1.5s" reads as 1.5.
float number(const std::string& text) { return text.empty() ? 0.0f : std::strtof(text.c_str(), nullptr); }
unsigned whole(const std::string& text) {
    return text.empty() ? 0u : unsigned(std::strtoul(text.c_str(), nullptr, 10));
}

// Speakers whose name is still hidden, and how they are shown meanwhile.
const std::pair<const char*, const char*> kMaskedSpeakers[] = {
    {"ネリネ？", "女の人"}, {"バジル？", "男の子"},   {"オレガノ？", "？？？"},       {"ディル？", "？？？"},
    {"シオン？", "？？？"}, {"キキョウ？", "？？？"}, {"チューベローズ？", "？？？"},
};

}  // namespace

CEventScreen* CEventScreen::create() { return engine::create<CEventScreen>(); }

// Completions test whether mAlive can still be locked. It is the last member declared and
// therefore the first released, so a completion fired while the other members or the child nodes
// are torn down already finds it gone.
CEventScreen::~CEventScreen() { *mAlive = false; }

bool CEventScreen::init() {
    if (!Node::init()) return false;
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    listener->began = [](const Touch&) { return true; };
    addListener(listener);
    mStage = engine::create<CEventStage>();
    addChild(mStage, 0);
    mSprite = engine::create<CEventSprite>();
    // Props and crowd hang on the stage and move with that node; the portraits added below hang on
    // the screen itself and do not.
    mStage->addChild(mSprite, 1);
    mMob = CEventMob::create();
    mStage->addChild(mMob, 1);
    mPicture = engine::create<CEventCharacterPicture>();
    addChild(mPicture);
    // Stays true until a row sets a background; finish() chooses the ending by it.
    mNoBackground = true;
    return true;
}

// Does not rewind mNextRow, so rows handed over after playing has begun are read from the index
// already reached.
void CEventScreen::setup(std::vector<CEventData> rows) { mRows = std::move(rows); }

CEventDotCharacter* CEventScreen::getDotCharacter() const { return mDotCharacter.get(); }
CTalkWindow* CEventScreen::getTalkWindow() const { return mTalkWindow.get(); }

std::function<void()> CEventScreen::next() {
    // The weak pointer lets a pending animation outlive the screen without keeping it alive; this
    // is touched only after the lock succeeds.
    return [this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.lock()) nextScript();
    };
}

void CEventScreen::play(std::function<void()> onFinished) {
    mOnFinished = std::move(onFinished);
    // With dimming on, the first row waits until the stage has darkened to 64 of 255, about a
    // quarter; endAsOverlay() takes that back to 0.
    if (dimOnStart) {
        mStage->fadeOut({0, 0, 0}, kDimOpacity, kDimSeconds, next());
        return;
    }
    nextScript();
}

// Runs at most one row per call and then returns, because the command now owns the continuation;
// looping on after run() would start a second row beside one that is still waiting. Only skipped
// rows and the hide-message row stay in the loop.
void CEventScreen::nextScript() {
    while (true) {
        // Once an ending has begun, completions that were still pending arrive here and do
        // nothing.
        if (mFinishing) return;
        if (mNextRow >= mRows.size()) {
            if (mTalkWindow) mTalkWindow->closeGuard = nullptr;
            finish();
            return;
        }
        // The index moves on before the row runs, since a command may call nextScript() again from
        // inside run(). The row is a copy, so the reference the command holds stays valid even if
        // mRows is replaced meanwhile.
        const CEventData row = mRows[mNextRow++];
        // Rows with id 0 belong to every variant of the event. With lineFilter 2, rows of id 0 and
        // 2 run while 1 and 3 are skipped; with lineFilter 0, only those of id 0 run.
        if (row.getID() != 0 && row.getID() != lineFilter) continue;
        // Relies on the codes being contiguous from CodeFadeIn to CodeLegendStuff. A code added
        // after the last one is skipped until this bound is raised.
        if (row.getType() < CodeFadeIn || row.getType() > CodeLegendStuff) continue;
        if (row.getType() == CodeHideMessage) {
            dismissMessage();
            continue;
        }
        run(row);
        return;
    }
}

// Every command owes the script one continuation, through nextScript() or next(). With none the
// event would stand still behind a screen that takes all touches; with two, two rows would run at
// once.
void CEventScreen::run(const CEventData& row) {
    switch (row.getType()) {
        case CodeFadeIn:
            return fadeIn(row);
        case CodeFadeOut:
            return fadeOut(row);
        case CodeChangeBg:
            return changeBg(row);
        case CodeMoveBg:
            return moveBg(row);
        case CodePlaceCharacter:
            return placeCharacter(row);
        case CodeCharacterSpeed:
            return changeCharacterSpeed(row);
        case CodeMoveCharacter:
            return moveCharacter(row, false);
        case CodeCharacterAction:
            return characterAction(row);
        case CodeCharacterEmotion:
            return characterEmotion(row);
        case CodeAttachment:
            return setAttachment(row);
        case CodePlaceSprite:
            return placeSprite(row);
        case CodeMoveSprite:
            return moveSprite(row);
        case CodeShowMessage:
            return showMessage(row);
        case CodeWait:
            return wait(row);
        case CodePlayBgm:
            return playBGM(row);
        case CodePlaySe:
            return playSE(row);
        case CodeSpecial:
            return special(row);
        case CodeMoveCharacterAsync:
            return moveCharacter(row, true);
        case CodeLegendStuff:
            return legendStuff(row);
        default:
            // A code inside the range but without a case lets the script go on instead of stalling
            // it.
            return nextScript();
    }
}

void CEventScreen::dismissMessage() {
    if (mTalkWindow) {
        // The window leaves the member before it is dismissed, so the next message row builds a
        // new one. Its guard is cleared first because the one set in showMessage() steps the
        // script and refuses to close.
        Ref<CTalkWindow> window = std::move(mTalkWindow);
        window->closeGuard = nullptr;
        window->dismiss(true);
    }
    mPicture->hideCharacters();
}

void CEventScreen::checkFriendshipUp(unsigned chefId) {
    // The rank in use is the character's; the points are gathered on the chef's record.
    const unsigned rank = SaveCharacter()->getFriendshipRank(chefId);
    // Rank 5 can still rise to 6; from 6 on nothing changes, however many points there are.
    if (rank > kLastRaisableFriendshipRank) return;
    if (SaveChef()->getFriendshipPoint(chefId) < DatabaseGameParameter()->getPointToNextFriendship(rank)) return;
    SaveCharacter()->setFriendshipRank(chefId, rank + 1);
    // Points beyond the need are not carried over: if 100 were needed, 120 would raise the rank by
    // one and leave 0. One call never raises more than one rank.
    SaveChef()->setFriendshipPoint(chefId, 0);
    const std::string name = DatabaseCharacter()->getDataWithNo(chefId).getName();
    ShowInstantMessage(replaceString("%sの仲良し度アップ！", "%s", name), 0, kFriendshipMessageSeconds);
}

// Figures placed on a backdrop count as live while that backdrop has a parent and they are still
// its child. Figures placed when there was no backdrop hang on the stage itself and stay live
// across later background changes. Otherwise both references are dropped, so that placeCharacter()
// builds a fresh layer.
CEventDotCharacter* CEventScreen::liveDotCharacter() {
    if (!mDotCharacter) return nullptr;
    const bool onStage = mDotBackdrop ? mDotBackdrop->parent() && mDotCharacter->parent() == mDotBackdrop.get()
                                      : mDotCharacter->parent() == mStage;
    if (!onStage) {
        mDotCharacter->removeFromParent();
        mDotCharacter = nullptr;
        mDotBackdrop = nullptr;
    }
    return mDotCharacter.get();
}

// Stage.

void CEventScreen::fadeIn(const CEventData& row) {
    dismissMessage();
    // The script does not wait for the fade to end, unlike in fadeOut(), where the next row starts
    // when the stage is covered.
    mStage->fadeIn(number(row.getParam1()));
    nextScript();
}

void CEventScreen::fadeOut(const CEventData& row) {
    dismissMessage();
    // A missing or unknown colour gives black.
    const auto colour = EventVocabulary::colour(row.getParam2()).value_or(Color3B{0, 0, 0});
    mStage->fadeOut(colour, 255, number(row.getParam1()), next());
}

void CEventScreen::changeBg(const CEventData& row) {
    mStage->change(row.getParam1(), row.getParam2() == "夜");
    mNoBackground = false;
    // Called for its side effect: if the change detached the old backdrop, its figures are
    // forgotten now, and getDotCharacter(), which does not check, cannot hand them out.
    liveDotCharacter();
    nextScript();
}

void CEventScreen::moveBg(const CEventData& row) {
    // Time comes first in the row, then the target x and y. The next row starts while the
    // background is still moving.
    mStage->moveTo({number(row.getParam2()), number(row.getParam3())}, number(row.getParam1()));
    nextScript();
}

// Pixel figures.

void CEventScreen::placeCharacter(const CEventData& row) {
    dismissMessage();
    const auto id = EventVocabulary::character(row.getParam1());
    // The layer is built by the first placing row, and again after a background change took the
    // old one away. The backdrop is remembered with it, because liveDotCharacter() needs it to
    // tell whether the figures are still on stage.
    if (!liveDotCharacter()) {
        mDotCharacter = engine::create<CEventDotCharacter>();
        mDotBackdrop = mStage->backdrop();
        if (mDotBackdrop)
            mDotBackdrop->addChild(mDotCharacter.get(), 1);
        else
            mStage->addChild(mDotCharacter.get(), 1);
    }
    // An unknown name places nobody, though the layer exists from here on; an unknown direction
    // becomes 0.
    if (id)
        mDotCharacter->place(*id, {number(row.getParam2()), number(row.getParam3())},
                             EventVocabulary::direction(row.getParam4()).value_or(0));
    nextScript();
}

// Leaves an open message standing, as the background and attachment rows do; most other commands
// dismiss it first.
void CEventScreen::changeCharacterSpeed(const CEventData& row) {
    const auto id = EventVocabulary::character(row.getParam1());
    if (auto* figures = liveDotCharacter(); figures && id) figures->changeSpeed(*id, number(row.getParam2()));
    nextScript();
}

void CEventScreen::moveCharacter(const CEventData& row, bool async) {
    dismissMessage();
    const auto id = EventVocabulary::character(row.getParam1());
    auto* figures = liveDotCharacter();
    // Without a figure there is no walk to call back, so the script has to go on from here.
    if (!figures || !id) return nextScript();
    const glm::vec2 target{number(row.getParam2()), number(row.getParam3())};
    const unsigned direction = EventVocabulary::direction(row.getParam4()).value_or(0);
    // The asynchronous form passes no completion and continues at once, so several figures can
    // walk together; handing over next() as well would step the script twice.
    if (async) {
        figures->move(*id, target, direction, nullptr);
        return nextScript();
    }
    figures->move(*id, target, direction, next());
}

void CEventScreen::characterAction(const CEventData& row) {
    dismissMessage();
    const auto id = EventVocabulary::character(row.getParam1());
    const auto kind = EventVocabulary::action(row.getParam2());
    auto* figures = liveDotCharacter();
    if (!figures || !id || !kind) return nextScript();
    // Any text in the fourth parameter switches the flag on, even "0"; only an empty one leaves it
    // off.
    figures->action(*id, CEventDotCharacter::Action(*kind), whole(row.getParam3()), !row.getParam4().empty(), next());
}

void CEventScreen::characterEmotion(const CEventData& row) {
    dismissMessage();
    const auto id = EventVocabulary::character(row.getParam1());
    const auto kind = EventVocabulary::emotion(row.getParam2());
    auto* figures = liveDotCharacter();
    if (!figures || !id || !kind) return nextScript();
    // With this word in the third parameter the script waits for the emotion to end; otherwise it
    // plays alongside the following rows.
    if (row.getParam3() == "ウェイト") return figures->emotion(*id, CEventDotCharacter::Emotion(*kind), next());
    figures->emotion(*id, CEventDotCharacter::Emotion(*kind), nullptr);
    nextScript();
}

void CEventScreen::setAttachment(const CEventData& row) {
    if (const auto id = EventVocabulary::character(row.getParam1()))
        mPicture->setAttachment(*id, whole(row.getParam2()));
    nextScript();
}

// Props.

void CEventScreen::placeSprite(const CEventData& row) {
    dismissMessage();
    // The first parameter is the name under which moveSprite() and legendStuff() address the prop
    // later.
    mSprite->place(row.getParam1(), {number(row.getParam2()), number(row.getParam3())}, number(row.getParam4()));
    nextScript();
}

void CEventScreen::moveSprite(const CEventData& row) {
    dismissMessage();
    // An unknown kind of movement becomes a straight one, and the script waits for its end either
    // way.
    const auto kind = EventVocabulary::movement(row.getParam4()).value_or(CEventSprite::MoveLinear);
    mSprite->move(row.getParam1(), {number(row.getParam2()), number(row.getParam3())}, CEventSprite::MoveKind(kind),
                  next());
}

// Message.

std::string CEventScreen::speakerName(const CEventData& row) {
    std::string name = replaceString(row.getParam1(), "主人公", SaveUser()->getName());
    // Only the spelling with the question mark is masked: "ネリネ？" is shown as "女の人", while "ネリネ"
    // stays as it is.
    for (const auto& [masked, shown] : kMaskedSpeakers) name = replaceString(name, masked, shown);
    return name;
}

std::string CEventScreen::messageText(const CEventData& row) {
    const std::string text = replaceString(row.getParam4(), "<username>", SaveUser()->getName());
    // The amount comes from the database with separators and the unit added, so 10000 would read
    // "10,000G".
    return replaceString(text, "<norm>",
                         commaSeparatedStringWithValue(DatabaseGameParameter()->getMoneyToNextRank(kNormRank)) + "G");
}

void CEventScreen::showMessage(const CEventData& row) {
    // Successive message rows share one window. A new one starts hidden, which is how the code
    // further down tells a first showing from a change of text.
    if (!mTalkWindow) {
        mTalkWindow = engine::create<CTalkWindow>();
        if (!mTalkWindow) return nextScript();
        mTalkWindow->setFadeVisible(false);
        mTalkWindow->setVisible(false);
        addChild(mTalkWindow.get(), kTalkZOrder);
    }
    const std::string name = speakerName(row);
    const std::string text = messageText(row);
    mTalkWindow->setup(EventVocabulary::speakerFigure(row.getParam1()).value_or(0), {name, text, nullptr}, nullptr);
    // Closing the window means stepping the script. The false answer keeps the window open, so a
    // following message row can refill it; dismissMessage() or an ending takes it away. No other
    // line here continues the script once the window exists.
    mTalkWindow->closeGuard = [this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.lock()) nextScript();
        return false;
    };
    // Automatic play turns text skipping off, whatever textSkipEnabled says.
    mTalkWindow->textSkipEnabled = textSkipEnabled && !autoPlay;
    mTalkWindow->autoPlay = autoPlay;
    if (mTalkWindow->isVisible()) {
        mTalkWindow->show(false);
    } else {
        mTalkWindow->setVisible(true);
        mTalkWindow->show(true);
    }

    const auto id = EventVocabulary::character(row.getParam1());
    const CCharacterData record = id ? DatabaseCharacter()->getDataWithNo(*id) : CCharacterData();
    const auto side = EventVocabulary::side(row.getParam2());
    // A portrait needs a known speaker, a database record and a side. If one is missing, as in a
    // narrator's row, the portraits of the previous row are hidden.
    if (record.getID() != 0 && side)
        mPicture->update(record, row.getParam3(), CEventCharacterPicture::CharacterPosition(*side));
    else
        mPicture->hideCharacters();
    // Logged as shown, so a speaker whose name was masked stays masked in the log.
    mMessageLog.push_back({name, text});
}

// Timing and sound.

void CEventScreen::wait(const CEventData& row) {
    dismissMessage();
    // An empty parameter is a delay of 0, and the next row still starts through the action, not
    // directly.
    runAction(sequence(delay(number(row.getParam1())), call(next())));
}

void CEventScreen::playBGM(const CEventData& row) {
    dismissMessage();
    // An empty or unknown title means silence: the old music fades out and is then stopped.
    const unsigned id = EventVocabulary::music(row.getParam1()).value_or(CVendraSound::BgmNone);
    const float fadeInSeconds = number(row.getParam3());
    // The change of music goes on behind the script, which continues at once. The callback holds
    // plain values and no pointer to the screen, so it may run after the event has ended.
    CVendraSound::getInstance()->fadeOut(number(row.getParam2()), [id, fadeInSeconds] {
        if (id == CVendraSound::BgmNone) return StopBgm();
        PlayBgm(id);
        CVendraSound::getInstance()->fadeIn(fadeInSeconds, nullptr);
    });
    nextScript();
}

void CEventScreen::playSE(const CEventData& row) {
    dismissMessage();
    PlaySe(whole(row.getParam1()), 1.0f);
    nextScript();
}

// Specials.

void CEventScreen::special(const CEventData& row) {
    dismissMessage();
    const std::string& command = row.getParam1();
    const std::string& step = row.getParam2();
    // Null while no slideshow is on stage; its steps then match no branch and the script simply
    // goes on.
    auto* epilogue = dynamic_cast<CEpilogueBackground*>(mStage->childByTag(kEpilogueTag));
    if (command == "手紙") {
        if (auto* letter = engine::create<COpeningLetter>()) {
            // The letter continues the script when it is dismissed, hence the early return. If a
            // window cannot be created, control falls through to nextScript() at the end.
            letter->setDismissCallback(next());
            addChild(letter, kTalkZOrder + 1);
            letter->show();
            return;
        }
    } else if (command == "スタッフロール") {
        if (auto* roll = engine::create<CStaffRoll>()) {
            addChild(roll, kTalkZOrder + 1);
            roll->show(next());
            return;
        }
    } else if (command == "画面揺れ") {
        shake();
    } else if (command == "ジュリィ退場") {
        auto* figures = liveDotCharacter();
        if (auto* fairy = figures ? figures->getCharacterWithCharacterID(kFairyFigure) : nullptr) {
            Sprite* body = fairy->getSprite();
            // The swing goes 50 left, 100 right and 50 left again, so it is back at its starting
            // point every 2 seconds. It repeats forever and cannot end the row; the rise of 2.5
            // seconds beside it does that.
            body->runAction(repeatForever(sequence(sineOut(moveBy(0.5f, {-kFairySway, 0})),
                                                   sineInOut(moveBy(1.0f, {2 * kFairySway, 0})),
                                                   sineIn(moveBy(0.5f, {-kFairySway, 0})))));
            body->runAction(sequence(sineIn(moveBy(kFairyRiseSeconds, {0, kFairyRise})), call(next())));
            if (auto* shadow = fairy->getShadow()) shadow->runAction(fadeTo(kShadowFadeSeconds, 0));
            return;
        }
    } else if (command == "紙吹雪") {
        if (step == "開始") startConfetti();
        if (step == "停止") stopConfetti();
    } else if (command == "バッジ") {
        if (step == "表示") {
            if (auto* badge = engine::create<CMemorialItemPopWindow>()) {
                const std::string& where = row.getParam3();
                // Any other text, an empty one included, selects PositionKeep.
                badge->setup("memorial_item_badge.png", where == "左"     ? CMemorialItemPopWindow::PositionLeft
                                                        : where == "右"   ? CMemorialItemPopWindow::PositionRight
                                                        : where == "左上" ? CMemorialItemPopWindow::PositionUpperLeft
                                                                          : CMemorialItemPopWindow::PositionKeep);
                // The tag is the only handle on the badge: the hiding step and endWithBackground()
                // find it by that.
                addChild(badge, kTalkZOrder + 1, kBadgeTag);
                badge->show(true);
            }
        } else if (auto* badge = dynamic_cast<CWindowBase*>(childByTag(kBadgeTag)); badge && step == "非表示") {
            badge->dismiss(true);
        }
    } else if (command == "後日談スチル") {
        if (step == "開始") {
            auto* slideshow = CEpilogueBackground::create();
            slideshow->setup(whole(row.getParam3()));
            // Sits at 0 in the stage, beneath the props and the crowd at 1.
            mStage->addChild(slideshow, 0, kEpilogueTag);
        } else if (step == "次のコマ" && epilogue) {
            epilogue->nextFrame();
        } else if (step == "待機" && epilogue) {
            // Advancing a frame does not wait; a script that needs the movement finished puts this
            // step after it.
            return epilogue->waitForMoving(next());
        } else if (step == "終了" && epilogue) {
            epilogue->removeFromParent();
        }
    } else if (command == "チュートリアル表示") {
        if (auto* tutorial = engine::create<CTutorialWindow>()) {
            tutorial->setup(whole(step));
            addChild(tutorial, kTalkZOrder + 1);
            tutorial->show(next());
            return;
        }
    }
    // Reached by the steps that do not wait, by unknown commands and by windows that could not be
    // created. Branches that handed on next() must return before this.
    nextScript();
}

void CEventScreen::legendStuff(const CEventData& row) {
    dismissMessage();
    const std::string& fruit = row.getParam1();
    const std::string& step = row.getParam2();
    // A fruit "x" splits into "x_1" and "x_2": the first half goes to the fairy, the second to the
    // player.
    const std::string half1 = fruit + "_1", half2 = fruit + "_2";
    auto* figures = liveDotCharacter();
    CMovableCharacter* player = figures ? figures->findCharacter(kPlayerFigure) : nullptr;
    CMovableCharacter* fairy = figures ? figures->findCharacter(kFairyFigure) : nullptr;
    auto at = [](const Node* node, glm::vec2 offset) { return node->position() + offset; };
    // The half jumps to 48 above the eater's position, vanishes by scaling to 0, the sound plays
    // and only then does the next row start. The name is captured by value because the jump ends
    // after this function has returned.
    auto eatAt = [this](const std::string& half, Node* eater) {
        auto finished = next();
        mSprite->move(half, eater->position() + glm::vec2(0, 48), CEventSprite::MoveJump, [this, half, finished] {
            mSprite->getSpriteWithName(half)->setScale(0);
            PlaySe(CVendraSound::SeEat, 1.0f);
            finished();
        });
    };
    // The steps build on one another: the fruit must be placed before it is lifted or split, and
    // split before a half is given back or eaten, since each looks up sprites by name.
    if (step == "配置" && player) {
        mSprite->place(fruit, at(player, {-60, 24}), 2);
    } else if (step == "持ち上げる") {
        return mSprite->move(fruit, at(mSprite->getSpriteWithName(fruit), {0, 32}), CEventSprite::MoveLinear, next());
    } else if (step == "分ける") {
        Sprite* whole = mSprite->getSpriteWithName(fruit);
        // The whole fruit is scaled to 0 and not removed, because its position is still the
        // starting point of both halves. The second then slides 24 down while the first stays.
        whole->setScale(0);
        mSprite->place(half1, whole->position(), 2);
        mSprite->place(half2, whole->position(), 2);
        return mSprite->move(half2, at(whole, {0, -24}), CEventSprite::MoveLinear, next());
    } else if (step == "返す" && fairy) {
        return mSprite->move(half1, at(fairy, {12, 0}), CEventSprite::MoveJump, next());
    } else if (step == "主人公食べる" && player) {
        return eatAt(half2, player);
    } else if (step == "ジュリィ食べる" && fairy) {
        // Picks the character by the step's name. An unknown step, or a character that is absent,
        // gives null and the row ends without an effect.
        return eatAt(half1, fairy);
    } else if (Node* eater = step == "主人公エフェクト" ? player : step == "ジュリィエフェクト" ? fairy : nullptr) {
        // The sparkle of the eaten fruit goes with the character.
        if (auto* glints = ParticleSystem::createWithFile(kLegendGlints)) {
            glints->setPositionType(ParticlePositionType::Grouped);
            eater->addChild(glints, kLegendGlintsZ);
        }
    }
    nextScript();
}

// Endings.

void CEventScreen::finish() {
    if (mFinishing) return;
    // Set before either ending starts, so a second call returns early and nextScript() ignores
    // whatever was still pending.
    mFinishing = true;
    if (mNoBackground)
        endAsOverlay();
    else
        endWithBackground();
}

void CEventScreen::endAsOverlay() {
    mPicture->hideCharacters();
    // Without a background of its own the event lies over another scene, so nothing turns black:
    // any dimming clears in 0.1 seconds, and the screen leaves 0.2 seconds after that.
    mStage->fadeOut({0, 0, 0}, 0, kOverlayClearSeconds, [this] {
        if (mTalkWindow) {
            Ref<CTalkWindow> window = std::move(mTalkWindow);
            window->closeGuard = nullptr;
            window->dismiss(true);
        }
        scheduleOnce(
            [this](float) {
                // The completion may drop the last outside reference to the screen; this one keeps
                // it alive until removeFromParent() has returned. Moving the callback out of the
                // member lets it run once only.
                Ref<CEventScreen> keep(this);
                auto finished = std::move(mOnFinished);
                if (finished) finished();
                removeFromParent();
            },
            kFinishKey, kOverlayRemoveDelay);
    });
}

void CEventScreen::endWithBackground() {
    if (mTalkWindow) {
        Ref<CTalkWindow> window = std::move(mTalkWindow);
        window->closeGuard = nullptr;
        window->dismiss(true);
    }
    mPicture->hideCharacters();
    // Everything is taken down under full black, after 1 second, so the player does not see it
    // disappear. The cover then clears in half a second, and the completion runs after that.
    mStage->fadeOut({0, 0, 0}, 255, kBlackSeconds, [this] {
        mStage->removeChildByTag(kKitchenCarTag);
        mStage->removeChildByTag(kEpilogueTag);
        removeChildByTag(kConfettiTag);
        removeChildByTag(kBadgeTag);
        // Looked up before the backdrop is changed below, because liveDotCharacter() forgets
        // figures whose backdrop has gone.
        if (auto* figures = liveDotCharacter()) figures->setVisible(false);
        mSprite->setVisible(false);
        mMob->setVisible(false);
        mStage->change("");
        mStage->fadeOut({0, 0, 0}, 0, kClearSeconds, [this] {
            // Holds the screen through the completion and both removals, as in endAsOverlay().
            Ref<CEventScreen> keep(this);
            auto finished = std::move(mOnFinished);
            if (finished) finished();
            mStage->removeFromParent();
            removeFromParent();
        });
    });
}
