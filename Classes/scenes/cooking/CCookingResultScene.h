#pragma once

#include <functional>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CFoodData.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/development/CComboUnit.h"

class CCookingResultLayer;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// The verdict of a development: the dish the combination makes (or the failed dish) is revealed, the chef tastes
// it, and the scene pops back to where development began. A success is recorded when the tasting talk ends; a
// failure counts towards the recipe's answer offer and the failure bonus.
class CCookingResultScene : public CBaseScene {
public:
    static constexpr unsigned kAnswerOfferFailures = 8;
    static constexpr unsigned kBonusFailures = 10;
    static constexpr float kBonusChance = 0.1f;
    static constexpr float kFinishFade = 1.0f;

    static CCookingResultScene* create() { return engine::create<CCookingResultScene>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void setup(const CMainCharacterData& chef, const CFoodData& target, const CComboUnit& combo);
    void onNextButtonPushed();
    void onTwitterButtonPushed();
    void updateSavedata();
    void finishScene(bool white);
    void challengeLuckyChance();
    void confirmOpenAnswer();
    void playBgm();
    // The failure bonus: a point of experience for each developed dish of the chef's shop that it cannot level up.
    static void giveFailureBonus(ShopCategory category);

    bool isSuccess() const;
    const CFoodData& getResultFood() const { return resultFood; }
    CCookingResultLayer* getLayer() const { return mpLayer; }

private:
    void showPlayerLine(const std::string& text, std::function<void()> done);

    CCookingResultLayer* mpLayer = nullptr;
    CMainCharacterData chef;
    CFoodData targetFood;
    CFoodData resultFood;
    CComboUnit comboUnit;
};

// The stage of the verdict, read from "CCookingResultLayer": the background, the dish with its light effects and
// smoke, the chef, the card with number, name, stars and text, and the next and share buttons.
class CCookingResultLayer : public CCCBLayer<CCookingResultLayer> {
public:
    enum Result : unsigned { ResultSuccess = 0, ResultFailure = 1 };
    static constexpr int kSmokeHolderTag = 1;
    static constexpr int kSparkleTag = 100;
    static constexpr float kFoodY = 680;
    static constexpr float kTastingFoodY = 380;
    static constexpr float kTextLineHeight = 35;

    void setScene(CCookingResultScene* scene) { mpScene = scene; }
    CCookingResultScene* getScene() const { return mpScene; }
    void onEnter() override;

    void setup(Result result, const CFoodData& food, const CMainCharacterData& chef);
    void fallFood();
    void flashFood();
    void showSpotLight();
    void showFoodDetails();
    void showFoodEffect();
    void showFailedFood();
    void showTastingEffect();
    void playTastingMotionNormal(std::function<void()> done, float delay);
    void prepareToTalk(const CMainCharacterData& chef, std::function<void()> done);
    void popPlayerCharacter(unsigned pictureNo, bool animate, std::function<void()> done);
    // Takes the buttons onto the scene itself, above every talk window.
    void raiseUINode();
    Result getResult() const { return result; }

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpSuccessEffectImage = nullptr;
    engine::Sprite* mpFallEffectImage = nullptr;
    engine::Sprite* mpSpotLightImage = nullptr;
    engine::Sprite* mpCharacterImage = nullptr;
    engine::Node* mpFoodNode = nullptr;
    engine::Sprite* mpFoodImage = nullptr;
    engine::Sprite* mpFoodEffectSprite = nullptr;
    engine::Node* mpDetailNode = nullptr;
    engine::Node* mpTextNode = nullptr;
    engine::Label* mpNoLabel = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Node* mpRareNode = nullptr;
    engine::Node* mpUINode = nullptr;
    engine::ControlButton* mpNextButton = nullptr;
    engine::ControlButton* mpTwitterButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CCookingResultScene* mpScene = nullptr;
    CFoodData resultFood;
    Result result = ResultFailure;
    glm::vec2 textNodeRest{0, 0};
};
