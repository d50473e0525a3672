/*
 * Reveals the outcome of a cooked combination, plays the talk that follows and pops back to the
 * scene before. The scene works out the resulting dish in setup, and the end of the entry
 * transition picks the success or the failure reveal on the layer. A reveal is a chain of timed
 * actions in which callbacks start the next step, up to the moment the buttons appear. The next
 * button then moves the dish down, pops up a character and opens the talk. After that a success is
 * saved, while a failure goes through counters that choose between an answer offer, an experience
 * bonus and a plain exit.
 */
#include "Classes/scenes/cooking/CCookingResultScene.h"

#include <fmt/format.h>

#include "Classes/common/CFonts.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CFuzzyPoint.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr const char* kScreenName = "料理画面";
constexpr const char* kMusicKey = "failure";
constexpr const char* kSparkles = "particles/spot_kirakira.xml";
constexpr const char* kSmokeFrame = "effect_failure.png";
constexpr const char* kStarFrame = "rarity_star.png";
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kSilhouette{32, 32, 32};
constexpr Color3B kSmokeTint{127, 127, 127};

// The reveal's timings.
constexpr float kFallSeconds = 0.75f, kFallFadeSeconds = 0.5f, kFallStartAbove = 300;
// Half a turn in four seconds is 45 degrees a second, so a full circle takes eight seconds.
constexpr float kEffectTurnSeconds = 4, kEffectTurnDegrees = 180;
constexpr float kFlashGrowSeconds = 0.25f, kFlashFadeSeconds = 0.5f, kFlashRestSeconds = 0.25f;
constexpr float kFlashScale = 5, kFlashEndScale = 8, kFallEffectScale = 1.5f;
constexpr std::uint8_t kFallEffectOpacity = 180, kSilhouetteOpacity = 127;
constexpr float kColourSeconds = 0.05f, kSpotOpenSeconds = 0.05f, kSpotHoldSeconds = 2.0f, kSpotFadeSeconds = 1.0f;
constexpr float kMusicDelay = 0.5f, kMusicFadeIn = 1.5f, kAnswerMusicFadeIn = 1.0f;
constexpr float kStarSpacing = 80, kStarStartScale = 2.0f, kStarSeconds = 0.2f, kStarDelay = 0.25f, kStarStep = 0.1f;
constexpr float kTextDrop = 20, kTextDelay = 0.45f, kTextSeconds = 0.3f;
constexpr float kGlowLow = 1.3f, kGlowHigh = 1.5f, kGlowSeconds = 0.5f, kGlowDelay = 0.25f, kGlowFadeSeconds = 1.0f;
constexpr std::uint8_t kGlowOpacity = 127;
constexpr float kShimmerShift = 0.8f, kShimmerJump = 1.6f, kShimmerSeconds = 0.1f, kShimmerPulseSeconds = 0.5f;
constexpr std::uint8_t kShimmerLow = 200;
constexpr int kSmokePuffs = 5;
constexpr float kSmokeStagger = 0.2f, kSmokeRadius = 200, kSmokeRise = 150, kSmokeGrow = 0.8f, kSmokeFade = 0.2f;
constexpr std::uint8_t kSmokeOpacity = 200;
constexpr float kFailDropScale = 2.5f, kFailDropSeconds = 0.25f;
constexpr float kTastingEffectDelay = 0.5f, kTastingEffectRise = 250;
constexpr float kDetailFadeSeconds = 0.1f, kToTastingSeconds = 0.5f, kTastingScale = 0.8f;
constexpr float kPopDrop = 100, kPopSeconds = 0.5f, kCharacterDelay = 0.5f, kPopSoundGain = 0.5f;
constexpr float kDarkSeconds = 1.5f, kMusicFadeOut = 0.5f;
constexpr unsigned kPortraitSigh = 2, kPortraitIdea = 3;

const CMainCharacterData player() { return DatabaseMainCharacter()->getDataWithID(CMainCharacterData::kPlayerID); }

void startHomeMusic() {
    CBaseScene::playHomeBgm();
    CVendraSound::getInstance()->fadeIn(kMusicFadeIn, nullptr);
}

// When no talk window can be had, done still runs, and at once, so a flow that continues in the
// callback does not stop here.
void showTalk(std::vector<CTalkWindow::MessageUnit> lines, bool animated, std::function<void()> done) {
    auto* talk = TalkWindowOnRunningScene();
    if (!talk) {
        if (done) done();
        return;
    }
    talk->setup(0, std::move(lines), std::move(done));
    talk->setFadeVisible(false);
    talk->show(animated);
}
}  // namespace

// ---- scene

bool CCookingResultScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    mpLayer = addSceneLayer<CCookingResultLayer>(*this, "CCookingResultLayer");
    // The other methods use mpLayer without a check, so a scene whose layer cannot be built has to
    // fail here.
    if (!mpLayer) return false;
    listenForBackKey();
    return true;
}

// Call this after init, because the layer is used unchecked, and before the entry transition ends,
// because that is when the verdict is read. With target ID 0 whatever the lookup yields is kept.
// With target 12, a combination that makes dish 15 is replaced by the failed dish.
void CCookingResultScene::setup(const CMainCharacterData& cook, const CFoodData& target, const CComboUnit& combo) {
    chef = cook;
    targetFood = target;
    comboUnit = combo;
    resultFood = DatabaseFood()->getDataWithStuffs(combo.basicStuff.getID(), combo.neoStuffIDs());
    // A targeted development succeeds only with the target itself; another real dish is a failure too.
    if (target.getID() != 0 && resultFood.getID() != target.getID()) resultFood = DatabaseFood()->getFailedFood();
    mpLayer->setup(isSuccess() ? CCookingResultLayer::ResultSuccess : CCookingResultLayer::ResultFailure, resultFood,
                   chef);
}

// The verdict rests on the dish ID alone, so the failed dish has to carry ID 0. updateSavedata
// makes the same test before it records anything.
bool CCookingResultScene::isSuccess() const { return resultFood.getID() != 0; }

void CCookingResultScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // The buttons change parent before a reveal starts, so they already stand in their final place
    // when showFoodDetails makes them visible.
    mpLayer->raiseUINode();
    if (isSuccess()) {
        mpLayer->fallFood();
    } else {
        mpLayer->showFailedFood();
    }
    CAnalyticsUtility::reportScreen(kScreenName);
}

// Both outcomes first wait for the character's pop-up. Success then chains the talk, the save and
// a white fade. Failure shows one line of the player's and hands over to challengeLuckyChance,
// which chooses the exit.
void CCookingResultScene::onNextButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    mpLayer->prepareToTalk(chef, [this] {
        if (!isSuccess()) {
            showTalk({{SaveUser()->getName(), "あちゃあ、失敗……。", nullptr}}, true,
                     [this] { challengeLuckyChance(); });
            return;
        }
        std::vector<CTalkWindow::MessageUnit> lines{{chef.getName(), resultFood.getTasteText(), nullptr}};
        // The partner is looked up only when the dish has a second tasting text; otherwise the
        // talk is the chef's line alone.
        if (!resultFood.getTasteText2().empty())
            lines.push_back({DatabaseCharacter()->getDataWithNo(chef.getPartnerNo()).getName(),
                             resultFood.getTasteText2(), nullptr});
        showTalk(std::move(lines), true, [this] {
            updateSavedata();
            finishScene(true);
        });
    });
}

void CCookingResultScene::updateSavedata() {
    if (resultFood.getID() != 0) Savedata()->onDevelopFood(resultFood.getID());
}

void CCookingResultScene::finishScene(bool white) { popScene(kFinishFade, white ? kWhite : kBlack); }

void CCookingResultScene::showPlayerLine(const std::string& text, std::function<void()> done) {
    showTalk({{SaveUser()->getName(), text, nullptr}}, false, std::move(done));
}

// Each path through here ends in finishScene, directly or at the end of a callback chain, so a new
// branch must do the same or the player stays on this screen. The answer offer is tested first and
// returns early, so the failure that triggers it does not draw for the bonus.
void CCookingResultScene::challengeLuckyChance() {
    // The counters go up before they are compared, so the present failure counts: the eighth miss
    // on a target makes the offer itself, not the ninth.
    SaveLog()->addCookFailureCount(1);
    const unsigned target = targetFood.getID();
    if (target != 0) SaveFood()->addDevelopFailureCount(target, 1);
    if (target != 0 && !SaveFood()->isAnswerOpened(target) &&
        SaveFood()->getDevelopFailureCount(target) >= kAnswerOfferFailures) {
        // The count restarts when the offer is made, not when it is accepted. A player who
        // declines needs another eight failures on this target to see it again.
        SaveFood()->setDevelopFailureCount(target, 0);
        // raiseUINode has moved the buttons onto the scene, above this layer, so the dark cover
        // added below would not hide them.
        if (mpLayer->mpUINode) mpLayer->mpUINode->setVisible(false);
        auto* dark = engine::create<LayerColor>(Color4B{0, 0, 0, 0});
        mpLayer->addChild(dark);
        // The cover darkens for 1.5 seconds before the character appears. It removes itself right
        // after that call, so the character's rise is not played out behind black.
        dark->runAction(sequence(fadeTo(kDarkSeconds, 255), call([this] {
                                     CVendraSound::getInstance()->fadeOut(kMusicFadeOut, nullptr);
                                     mpLayer->popPlayerCharacter(kPortraitIdea, true, [this] {
                                         showPlayerLine("ちょっと待って……\n何かひらめきそう！",
                                                        [this] { confirmOpenAnswer(); });
                                     });
                                 }),
                                 removeSelf()));
        return;
    }
    const unsigned failures = SaveLog()->getCookFailureCount();
    // The tenth failure since the last bonus pays for certain, an earlier one only on a draw of
    // 0.1 or less. The comparison is "at least" because an answer offer can use up the tenth
    // failure; the count then stands at 11 at the next test and still pays.
    if (failures >= kBonusFailures || CRandom::makeRandom() <= kBonusChance) {
        SaveLog()->setCookFailureCount(0);
        mpLayer->popPlayerCharacter(kPortraitIdea, true, [this] {
            showPlayerLine("……でも、この失敗を\n次に活かさなきゃね！", [this] {
                // The bonus goes to the dishes of this chef's shop, and it is saved before the
                // message that announces it is shown.
                giveFailureBonus(chef.getShopID());
                ShowMessageCallback("ボーナス獲得",
                                    fmt::format("失敗を糧にして、\n{}の料理の\n経験値が少し上がった！", chef.getName()),
                                    [this] { finishScene(false); });
            });
        });
        return;
    }
    finishScene(false);
}

void CCookingResultScene::giveFailureBonus(ShopCategory category) {
    for (const CFoodData& food : DatabaseFood()->getDataWithCategory(category)) {
        if (SaveFood()->getState(food.getID()) != CSavedataFood::Unit::Developed) continue;
        // The subtraction is unsigned, so a next value of 0 is ruled out first; next - 1 would
        // wrap to a huge number. With next at 10, a dish with 8 points rises to 9 and one with 9
        // stays as it is.
        const unsigned next = food.getNextExp();
        // The bonus never completes a level.
        if (next != 0 && food.getCurrentExp() < next - 1) SaveFood()->addExp(food.getID(), 1);
    }
}

// Declining and accepting both restart the music, which challengeLuckyChance faded out, and both
// leave with the black fade.
void CCookingResultScene::confirmOpenAnswer() {
    auto* message = MessageWindowOnRunningScene();
    if (!message) {
        finishScene(false);
        return;
    }
    message->setup("ひらめきチャンス",
                   std::vector<std::string>{"レシピの答えを、ズバリ\nひらめきそうです！",
                                            "※自力でがんばりたい場合は、「やめとく」を選んでくださいね。"},
                   "やめとく", [this] {
                       playBgm();
                       mpLayer->popPlayerCharacter(kPortraitSigh, true, [this] {
                           showPlayerLine("……と思ったけど、\n気のせいだったみたい。", [this] { finishScene(false); });
                       });
                   });
    message->addButton("答えを見る", [this] {
        // The flag is set before the answer is shown. challengeLuckyChance reads it, so this
        // target brings no further offer while it stays set.
        SaveFood()->setAnswerOpened(targetFood.getID(), true);
        // The same mark stands before and after each ingredient name. For base A with special
        // ingredients B and C the line becomes "<c>A<c>をベースに、<c>B<c>と<c>C<c>を合わせてみよう！", with the
        // joining word only between special ingredients.
        std::string line =
            "<c>" + DatabaseBasicStuff()->getDataWithID(targetFood.getBasicStuffID()).getName() + "<c>をベースに、";
        for (unsigned n = 0; n < targetFood.getNeoStuffCount(); ++n) {
            if (n > 0) line += "と";
            line += "<c>" + DatabaseNeoStuff()->getDataWithID(targetFood.getNeoStuffIDs()[n]).getName() + "<c>";
        }
        line += "を合わせてみよう！";
        showPlayerLine(line, [this] {
            playBgm();
            finishScene(false);
        });
    });
    message->show(true);
}

// The track depends on whether the skill of the chef now set in the shop save is in effect, not on
// the chef who cooked this dish.
void CCookingResultScene::playBgm() {
    PlayBgm(SaveChef()->isSkillEffecting(SaveShop()->getChef()) ? CVendraSound::BgmFever : CVendraSound::BgmKingdom);
    CVendraSound::getInstance()->fadeIn(kAnswerMusicFadeIn, nullptr);
}

void CCookingResultScene::onTwitterButtonPushed() {
    Node* buttons = mpLayer->mpUINode;
    if (buttons) buttons->setVisible(false);
    PlaySe(CVendraSound::SeClick);
    // The callback holds its own copy of the name and does not touch the scene, so it does not
    // matter to it whether the scene still exists. If the picture fails, the message is still
    // shared, with an empty path.
    const std::string name = resultFood.getName();
    saveScreenShot([name](bool succeeded, const std::string& path) {
        const std::string message = replaceString(SaveConfig()->getShareMessage(), "<foodname>", name);
        CPlatformUtility::shareMessageSimple(message, succeeded ? path : "");
    });
    if (buttons) buttons->setVisible(true);
}

// ---- layer

void CCookingResultLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpSuccessEffectImage", mpSuccessEffectImage);
    layout.member("mpFallEffectImage", mpFallEffectImage);
    layout.member("mpSpotLightImage", mpSpotLightImage);
    layout.member("mpCharacterImage", mpCharacterImage);
    layout.member("mpFoodNode", mpFoodNode);
    layout.member("mpFoodImage", mpFoodImage);
    layout.member("mpDetailNode", mpDetailNode);
    layout.member("mpTextNode", mpTextNode);
    layout.member("mpNoLabel", mpNoLabel);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpRareNode", mpRareNode);
    layout.member("mpUINode", mpUINode);
    layout.member("mpNextButton", mpNextButton);
    layout.member("mpTwitterButton", mpTwitterButton);
    layout.quietButtonWhileActive("onNextButtonPushed", [this](Node&) {
        if (mpScene) mpScene->onNextButtonPushed();
    });
    layout.quietButtonWhileActive("onTwitterButtonPushed", [this](Node&) {
        if (mpScene) mpScene->onTwitterButtonPushed();
    });
}

void CCookingResultLayer::onNodeLoaded() {
    // These nodes start hidden because the reveal steps show them one by one. Each node is
    // checked, so a layout may leave some out.
    for (Node* hidden : std::initializer_list<Node*>{mpSuccessEffectImage, mpFallEffectImage, mpSpotLightImage,
                                                     mpCharacterImage, mpFoodNode, mpDetailNode, mpUINode})
        if (hidden) hidden->setVisible(false);
    // With cascading on, fading one of these nodes takes its children along; without it the labels
    // and stars would stay solid while the card fades.
    for (Node* cascading : {mpDetailNode, mpRareNode, mpTextNode, mpFoodNode, static_cast<Node*>(mpFoodImage)})
        if (cascading) cascading->setCascadeOpacityEnabled(true);
    // showFoodDetails moves the text block, so its place in the layout is kept here as the fixed
    // end point of that movement.
    if (mpTextNode) textNodeRest = mpTextNode->position();
}

void CCookingResultLayer::onEnter() {
    CBaseLayer::onEnter();
    if (mpTextLabel) {
        // The size goes through int, which cuts off fractions: 24.6 becomes 24.
        mpTextLabel->setFont(kTextFont, float(int(mpTextLabel->fontSize())));
        mpTextLabel->setLineHeight(kTextLineHeight);
    }
}

void CCookingResultLayer::raiseUINode() {
    // The parent test makes a second call harmless: once the buttons hang on the scene there is
    // nothing to move.
    if (!mpUINode || !mpScene || mpUINode->parent() == mpScene) return;
    // The extra reference keeps the node alive between leaving the old parent and joining the
    // scene. The world position is taken first, because converting it needs the old parent.
    Ref<Node> keep(mpUINode);
    const glm::vec2 world = mpUINode->parent()->convertToWorldSpace(mpUINode->position());
    mpUINode->removeFromParent(false);
    mpUINode->setPosition(world);
    mpScene->addChild(mpUINode, CBaseScene::kTopZOrder);
}

// Puts the stage back to its state before a reveal and fills in the dish. On success the character
// is the chef, with the expression the dish asks for; on failure it is the player with a sigh.
void CCookingResultLayer::setup(Result shown, const CFoodData& food, const CMainCharacterData& chef) {
    result = shown;
    const bool success = shown == ResultSuccess;
    if (mpCharacterImage)
        mpCharacterImage->setTexture(success ? chef.getPictureImageNameWithNumber(food.getExpression())
                                             : player().getPictureImageName(kPortraitSigh));
    if (mpNextButton) mpNextButton->setTitle(success ? "いざ、試食！" : "次へ");
    if (mpTwitterButton) mpTwitterButton->setVisible(success);
    if (mpCharacterImage) mpCharacterImage->setVisible(false);
    if (mpFoodNode) {
        mpFoodNode->setPositionY(kFoodY);
        mpFoodNode->setVisible(false);
        if (Node* smoke = mpFoodNode->childByTag(kSmokeHolderTag)) smoke->removeAllChildren();
    }
    if (mpFoodImage) {
        mpFoodImage->removeAllChildren();
        mpFoodImage->setTexture(food.getImageName());
    }
    // The turning and pulsing actions repeat without end, so they are stopped here; otherwise a
    // later reveal would stack new ones on top.
    for (Node* effect : {mpSuccessEffectImage, mpFallEffectImage})
        if (effect) effect->stopAllActions();
    // This sprite was a child of the food image, whose children were removed above, so the old
    // pointer must not be kept.
    mpFoodEffectSprite = nullptr;
    if (mpNoLabel) mpNoLabel->setString(food.getNoString());
    if (mpNameLabel) mpNameLabel->setString(food.getName());
    if (mpTextLabel) mpTextLabel->setString(food.getText());
    if (mpBackground)
        mpBackground->setTexture(success ? "cooking_result_bg_success.png" : "cooking_result_bg_failure.png");
    if (mpDetailNode) {
        mpDetailNode->setVisible(false);
        // prepareToTalk fades the card to zero, so full opacity is restored for the next showing.
        mpDetailNode->setOpacity(255);
    }
    resultFood = food;
}

// Starts the success chain: fallFood, flashFood, showSpotLight, then the details and the effect.
// The check here also covers the later steps, which use these three nodes without testing them.
void CCookingResultLayer::fallFood() {
    if (!mpFoodNode || !mpFoodImage || !mpFallEffectImage) return;
    mpFoodNode->setVisible(true);
    mpFoodNode->setOpacity(0);
    mpFoodNode->setPositionY(ScreenHeight() + kFallStartAbove);
    // The dish falls as a dark, half-transparent shape, which keeps it secret until showSpotLight
    // brings back its colours.
    mpFoodImage->setOpacity(kSilhouetteOpacity);
    mpFoodImage->setColor(kSilhouette);
    mpFallEffectImage->setVisible(true);
    mpFallEffectImage->setScale(kFallEffectScale);
    mpFallEffectImage->setOpacity(kFallEffectOpacity);
    mpFallEffectImage->runAction(repeatForever(rotateBy(kEffectTurnSeconds, kEffectTurnDegrees)));
    mpFoodNode->runAction(
        sequence(spawn(sineOut(moveTo(kFallSeconds, {ScreenWidthHalf(), kFoodY})), fadeTo(kFallFadeSeconds, 255)),
                 call([this] { flashFood(); })));
}

// The light swells to five times its size in 0.25 seconds, then grows to eight while it fades over
// 0.5, and rests for 0.25. The spotlight therefore opens one second after the dish lands.
void CCookingResultLayer::flashFood() {
    mpFallEffectImage->runAction(
        sequence(spawn(scaleTo(kFlashGrowSeconds, kFlashScale), fadeTo(kFlashGrowSeconds, 255)),
                 spawn(scaleTo(kFlashFadeSeconds, kFlashEndScale), fadeTo(kFlashFadeSeconds, 0)),
                 delay(kFlashRestSeconds), engine::hide(), call([this] { showSpotLight(); })));
}

void CCookingResultLayer::showSpotLight() {
    mpFoodImage->runAction(spawn(fadeTo(kColourSeconds, 255), tintTo(kColourSeconds, kWhite)));
    if (mpSpotLightImage) {
        mpSpotLightImage->setVisible(true);
        mpSpotLightImage->setOpacity(255);
        mpSpotLightImage->setScaleX(0);
        // The first call starts the card and a second, parallel action on the spotlight, which
        // holds it for two seconds and fades it out. Meanwhile this sequence opens the beam from
        // zero width, and only then come the dish's effect, the sounds and the delayed music.
        mpSpotLightImage->runAction(sequence(call([this] {
                                                 showFoodDetails();
                                                 mpSpotLightImage->runAction(sequence(
                                                     delay(kSpotHoldSeconds), call([this] {
                                                         // The sparkles are looked up by tag when the time
                                                         // comes, so a particle file that failed to load is
                                                         // simply passed over.
                                                         if (auto* sparkles =
                                                                 mpFoodNode->childByTag<ParticleSystem>(kSparkleTag))
                                                             sparkles->stopSystem();
                                                     }),
                                                     fadeOut(kSpotFadeSeconds)));
                                             }),
                                             backOut(scaleTo(kSpotOpenSeconds, 1.0f)), call([this] {
                                                 showFoodEffect();
                                                 PlaySe(CVendraSound::SeGong);
                                                 PlaySe(CVendraSound::SeCookingSuccess);
                                                 scheduleOnce([](float) { startHomeMusic(); }, kMusicKey, kMusicDelay);
                                             })));
    }
    if (auto* sparkles = ParticleSystem::createWithFile(kSparkles)) {
        sparkles->setTag(kSparkleTag);
        mpFoodNode->addChild(sparkles, -1);
    }
}

// Both outcomes use this: success from the spotlight, failure straight from showFailedFood. The
// old stars are removed first, so a repeated call does not double them.
void CCookingResultLayer::showFoodDetails() {
    if (!mpDetailNode) return;
    mpDetailNode->setVisible(true);
    const unsigned stars = resultFood.getRarity();
    if (mpRareNode) {
        mpRareNode->removeAllChildren();
        for (unsigned i = 0; i < stars; ++i) {
            auto* star = Sprite::createWithFrameName(kStarFrame);
            if (!star) continue;
            // The row is centred on the node: three stars stand at -80, 0 and 80. With no stars
            // the loop body does not run, so stars - 1 is not evaluated at zero.
            star->setPosition(-float(stars - 1) * kStarSpacing / 2 + float(i) * kStarSpacing, 0);
            star->setOpacity(0);
            star->setScale(kStarStartScale);
            mpRareNode->addChild(star);
            star->runAction(sequence(delay(float(i) * kStarStep + kStarDelay),
                                     spawn(fadeIn(kStarSeconds), scaleTo(kStarSeconds, 1.0f))));
        }
    }
    if (!mpTextNode) return;
    mpTextNode->setOpacity(0);
    mpTextNode->setPosition(textNodeRest - glm::vec2(0, kTextDrop));
    // The text waits until the last star has landed. With three stars that one starts at 0.45
    // seconds and settles at 0.65; the text starts at 0.75 and is done at 1.05. The buttons appear
    // only then, so the reveal cannot be left halfway.
    mpTextNode->runAction(sequence(delay(float(stars) * kStarStep + kTextDelay),
                                   spawn(moveBy(kTextSeconds, {0, kTextDrop}), fadeIn(kTextSeconds)), call([this] {
                                       if (mpNextButton) mpNextButton->setVisible(true);
                                       if (mpUINode) mpUINode->setVisible(true);
                                   })));
}

void CCookingResultLayer::showFoodEffect() {
    if (result == ResultSuccess) {
        if (!mpSuccessEffectImage) return;
        mpSuccessEffectImage->setVisible(true);
        mpSuccessEffectImage->setOpacity(0);
        // Turning, pulsing and fading in run as separate actions because the first two have no
        // end, and a sequence would not get past them.
        mpSuccessEffectImage->runAction(repeatForever(rotateBy(kEffectTurnSeconds, kEffectTurnDegrees)));
        mpSuccessEffectImage->runAction(repeatForever(
            sequence(sineInOut(scaleTo(kGlowSeconds, kGlowHigh)), sineInOut(scaleTo(kGlowSeconds, kGlowLow)))));
        mpSuccessEffectImage->runAction(sequence(delay(kGlowDelay), fadeTo(kGlowFadeSeconds, kGlowOpacity)));
        const std::string effect = resultFood.getEffectImageName();
        // A dish without an effect picture keeps the turning glow and just lacks the shimmer.
        if (!mpFoodImage || !FileUtils::instance().assetExists(effect)) return;
        mpFoodEffectSprite = Sprite::createWithFile(effect);
        if (!mpFoodEffectSprite) return;
        // The sprite starts 0.8 left of the image's centre and jumps 1.6 right and back, so it
        // trembles evenly around the centre.
        mpFoodEffectSprite->setPosition(mpFoodImage->contentSize() * 0.5f - glm::vec2(kShimmerShift, 0));
        mpFoodImage->addChild(mpFoodEffectSprite);
        mpFoodEffectSprite->runAction(repeatForever(sequence(jumpBy(kShimmerSeconds, {kShimmerJump, 0}, 0, 1),
                                                             jumpBy(kShimmerSeconds, {-kShimmerJump, 0}, 0, 1))));
        mpFoodEffectSprite->runAction(repeatForever(sequence(sineInOut(fadeTo(kShimmerPulseSeconds, kShimmerLow)),
                                                             sineInOut(fadeTo(kShimmerPulseSeconds, 255)))));
        return;
    }
    if (mpSuccessEffectImage) mpSuccessEffectImage->setVisible(false);
    Node* holder = mpFoodNode ? mpFoodNode->childByTag(kSmokeHolderTag) : nullptr;
    if (!holder) return;
    for (int i = 0; i < kSmokePuffs; ++i) {
        auto* puff = Sprite::createWithFrameName(kSmokeFrame);
        if (!puff) continue;
        puff->setOpacity(0);
        puff->setColor(kSmokeTint);
        holder->addChild(puff);
        // One draw sets both durations, so a puff that rises slowly also fades slowly. A draw of
        // 0.5 gives a rise of 1.2 seconds over 180 units and a fade of 0.3 seconds over 45, the
        // same speed in both parts.
        const float u = CRandom::makeRandom();
        const float rise = (u + 1) * kSmokeGrow, fade = (u + 1) * kSmokeFade;
        const float size = CRandom::makeRandomAround(1, 0.5f);
        // The start delay stands outside the repeat, so it staggers the puffs once, by 0.2 seconds
        // each. The call at the head of the repeat gives the puff a new place and resets scale and
        // opacity for every round.
        puff->runAction(
            sequence(delay(float(i) * kSmokeStagger),
                     repeatForever(sequence(
                         call([puff] {
                             puff->setPosition(fuzzyPoint({0, 0}, kSmokeRadius));
                             puff->setScale(0);
                             puff->setOpacity(0);
                         }),
                         spawn(scaleTo(rise, size), fadeTo(rise, kSmokeOpacity), moveBy(rise, {0, rise * kSmokeRise})),
                         spawn(fadeTo(fade, 0), moveBy(fade, {0, fade * kSmokeRise}))))));
    }
}

// The failed dish skips the silhouette and the spotlight. It shrinks from 2.5 times its size in a
// quarter of a second, and the failure sound plays as it lands, while the card builds up at the
// same time.
void CCookingResultLayer::showFailedFood() {
    if (!mpFoodNode) return;
    mpFoodNode->setVisible(true);
    showFoodEffect();
    mpFoodNode->setScale(kFailDropScale);
    mpFoodNode->setOpacity(0);
    mpFoodNode->runAction(
        sequence(sineIn(spawn(fadeTo(kFailDropSeconds, 255), scaleTo(kFailDropSeconds, 1.0f))), call([this] {
                     PlaySe(CVendraSound::SeCookingFailure);
                     scheduleOnce([](float) { startHomeMusic(); }, kMusicKey, kMusicDelay);
                 })));
    showFoodDetails();
}

void CCookingResultLayer::showTastingEffect() {
    const unsigned rarity = resultFood.getRarity();
    // Rarity 0 and 1 use the first effect, 2 and 3 the second, 4 and above the third, so a dish of
    // rarity 3 loads "particles/tasting_2.xml".
    const unsigned kind = rarity <= 1 ? 1 : rarity <= 3 ? 2 : 3;
    auto* particles = ParticleSystem::createWithFile(fmt::format("particles/tasting_{}.xml", kind));
    if (!particles || !mpBackground || !mpCharacterImage) return;
    particles->setPositionType(ParticlePositionType::Grouped);
    particles->setPosition(mpCharacterImage->position() + glm::vec2(0, kTastingEffectRise));
    mpBackground->addChild(particles);
}

void CCookingResultLayer::prepareToTalk(const CMainCharacterData&, std::function<void()> done) {
    if (result == ResultSuccess) runAction(sequence(delay(kTastingEffectDelay), call([this] { showTastingEffect(); })));
    if (mpNextButton) mpNextButton->setVisible(false);
    // The next button can be pushed while the spotlight is still lit: with three stars it shows
    // after 1.05 seconds, but the light holds for two.
    if (mpSpotLightImage) mpSpotLightImage->setVisible(false);
    if (mpDetailNode) mpDetailNode->runAction(fadeOut(kDetailFadeSeconds));
    if (mpFoodNode)
        mpFoodNode->runAction(spawn(moveTo(kToTastingSeconds, {mpFoodNode->x(), kTastingFoodY}),
                                    scaleTo(kToTastingSeconds, kTastingScale)));
    playTastingMotionNormal(std::move(done), kCharacterDelay);
}

void CCookingResultLayer::playTastingMotionNormal(std::function<void()> done, float wait) {
    if (!mpCharacterImage) {
        if (done) done();
        return;
    }
    // The present position is taken as the resting place, so a new pop-up must not start while
    // another is running, or the lowered position would become the resting place. When run to its
    // end, the motion finishes exactly at rest, and repeated pop-ups do not drift.
    const glm::vec2 rest = mpCharacterImage->position();
    mpCharacterImage->setVisible(true);
    mpCharacterImage->setOpacity(0);
    mpCharacterImage->setPositionY(rest.y - kPopDrop);
    const bool success = result == ResultSuccess;
    mpCharacterImage->runAction(sequence(delay(wait), call([success] {
                                             if (success) PlaySe(CVendraSound::SeCookingSuccess, kPopSoundGain);
                                         }),
                                         spawn(backOut(moveTo(kPopSeconds, rest)), fadeIn(kPopSeconds)),
                                         call([done = std::move(done)] {
                                             if (done) done();
                                         })));
}

// The picture is changed before the motion, so the new pose is what rises. Without animation the
// character's position and visibility stay as they are and done runs at once.
void CCookingResultLayer::popPlayerCharacter(unsigned pictureNo, bool animate, std::function<void()> done) {
    if (mpCharacterImage) mpCharacterImage->setTexture(player().getPictureImageName(pictureNo));
    if (animate) {
        playTastingMotionNormal(std::move(done), 0);
    } else if (done) {
        done();
    }
}
