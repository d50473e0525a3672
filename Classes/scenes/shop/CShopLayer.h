#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CTalkData.h"
#include "Classes/database/DatabaseTypes.h"
#include "Classes/savedata/CSavedataShop.h"

class CShopScene;

namespace engine {
class Label;
class Sprite;
class ControlButton;
}  // namespace engine

// One dish slot on the table: the food on its mat, the stock and price below it, the "販売する" plate of an empty
// slot, and the button over the whole slot. The slot is a node of the layer's layout; this reads its parts by tag.
class CDish {
public:
    enum ChildTag { TagButton = 1, TagFood = 2, TagEmpty = 3, TagStock = 4, TagPrice = 5 };
    enum EmptyTag { TagEmptyImage = 0, TagEmptyLabel = 1 };
    static constexpr int kSparkleTag = 101;
    static constexpr float kPopSeconds = 0.075f;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPlaceDrop = 50;
    static constexpr float kPlaceSeconds = 0.05f;
    static constexpr float kPlaceSquash = 0.8f;

    // Where slot `index` stands among `count` usable slots, in the table node.
    static glm::vec2 getDishPosition(unsigned index, unsigned count);

    void attach(engine::Node* node);
    void setScene(CShopScene* scene) { mScene = scene; }
    // Shows the slot as the save data holds it; a slot beyond the dish max is hidden.
    void setup(const CSavedataShop::FoodSet& set, unsigned index);
    // The dish drops onto the slot after `delay` seconds.
    void place(float delay);
    void pop();
    void showLevelUpEffect();
    // The sparkle of a dish that a running fair needs, while it has stock.
    void startStateEffect();
    void stopStateEffect();
    void stopSelectAnimation();
    void startSelectAnimation();
    void setEnabled(bool enabled);
    engine::Node* node() const { return mNode; }
    bool isSparkling() const;

private:
    glm::vec2 effectPoint() const;

    CShopScene* mScene = nullptr;
    unsigned mShownFoodID = 0;
    float mFoodBaseY = 0;
    engine::Node* mNode = nullptr;
    engine::ControlButton* mButton = nullptr;
    engine::Sprite* mFoodImage = nullptr;
    engine::Node* mEmptyNode = nullptr;
    engine::Sprite* mEmptyImage = nullptr;
    engine::Label* mEmptyLabel = nullptr;
    engine::Label* mStockLabel = nullptr;
    engine::Label* mPrice = nullptr;
};

// The card above the table that describes the selected dish: its chef's icon, name, level, price and the
// experience to the next level, with the refill and change buttons. Its parts are found by tag.
class CDishWindow {
public:
    enum ChildTag { TagCategory = 1, TagName = 2, TagLevel = 3, TagPrice = 4, TagTargets = 5, TagExp = 6 };
    static constexpr float kScaleSeconds = 0.1f;

    void setRootNode(engine::Node* root);
    // Leaves the card as it was when the slot holds no dish.
    void setup(const CSavedataShop::FoodSet& set);
    void open();
    void close();
    bool isOpen() const;

private:
    engine::Node* mRoot = nullptr;
    engine::Sprite* mCategoryIcon = nullptr;
    engine::Label* mNameLabel = nullptr;
    engine::Label* mLevelLabel = nullptr;
    engine::Label* mPriceLabel = nullptr;
    engine::Node* mTargetNode = nullptr;
    engine::Label* mExpLabel = nullptr;
};

// The skill gauge above the table: the bar fills with the chef's skill points and drains during fever, the
// percent label and the full mark show a full gauge, and the skill button starts the fever or opens its window.
// The plate names the chef's skill.
class CSkillGauge {
public:
    enum RootTag { TagBarNode = 1, TagButton = 2, TagHint = 3, TagSkillName = 4 };
    enum BarTag { TagBar = 1, TagPercent = 2, TagFull = 3 };
    static constexpr unsigned kHintTutorial = 48;
    static constexpr float kHintFanRate = 0.05f;
    static constexpr float kFullPulseScale = 1.2f;
    static constexpr float kFullPulseSeconds = 0.2f;

    void setRootNode(engine::Node* root);
    void setup(ShopCategory category);
    void updateParameters(ShopCategory category);
    void hideHint();
    engine::Node* root() const { return mRoot; }

private:
    engine::Node* mRoot = nullptr;
    engine::Sprite* mBar = nullptr;
    engine::Label* mPercentLabel = nullptr;
    engine::Label* mSkillNameLabel = nullptr;
    engine::Node* mFullMark = nullptr;
    engine::Node* mHintMark = nullptr;
    engine::ControlButton* mButton = nullptr;
};

// The five boards beside the chef that name the fairs running at the stall: a fair slides in from the right
// when it starts and out again when it ends.
class CFairList {
public:
    static constexpr unsigned kBoardCount = 5;
    enum BoardTag { TagRank = 1, TagName = 2, TagBoard = 3 };
    static constexpr float kSlide = 60;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kRankX = 40;
    static constexpr float kSpecialRankX = 34;

    void setRootNode(engine::Node* root);
    // Board `board` goes from fair oldID to fair newID (0 for none) after `delay` seconds.
    void updateParameter(unsigned oldID, unsigned newID, engine::Node* board, float delay);
    engine::Node* board(unsigned index) const { return index < mBoards.size() ? mBoards[index] : nullptr; }

private:
    engine::Node* mRoot = nullptr;
    std::array<engine::Node*, kBoardCount> mBoards{};
};

// The stall seen from the street: the background, the chef and her speech bubble, the dish table, the skill gauge
// and the round buttons along the foot. Buttons forward to the scene.
class CShopLayer : public CCCBLayer<CShopLayer> {
public:
    static constexpr int kMessageLabelTag = 1;
    static constexpr int kMessageActionTag = 100;
    static constexpr float kMessageSeconds = 1.2f;
    static constexpr float kBubbleScaleSeconds = 0.1f;
    static constexpr float kBubbleHoldSeconds = 1.0f;
    static constexpr unsigned kNormalExpression = 1;
    static constexpr float kNewMarkScale = 1.5f;
    static constexpr float kNewMarkBeatScale = 1.75f;
    static constexpr int kSelectBlinkTag = 100;
    static constexpr float kSelectBlinkSeconds = 0.3f;
    static constexpr std::uint8_t kSelectBlinkOpacity = 127;
    static constexpr float kFairBoardStep = 0.1f;

    void setScene(CShopScene* scene);
    CShopScene* getScene() const { return mScene; }

    void setup(const CCharacterData& chef);
    void setupNew();
    // Leaves out of drawing what a panel over all but the top strip hides.
    void setCovered(bool covered);
    bool isCovered() const { return mpTableNode && mpTableNode->isCovered(); }
    // The sales-targets button and its mark, as today's targets now stand.
    void refreshMission();
    void updateDishes();
    void updateDish(unsigned slot);
    void updatePicture();
    void showMessage(const CShopTalkData& line, bool force);
    void dismissDishWindow();
    // Locks the stall but for the one thing the tutorial step asks for, and points at it.
    void tutorialControl(unsigned tutorial);
    void growMySetButton();
    // The boards move to show these fairs, one after another.
    void showFairs(const std::vector<unsigned>& fairIDs);
    void startStateEffects();
    const std::vector<unsigned>& getShownFairIDs() const { return mShownFairIDs; }
    void stopDishSelectAnimation(unsigned slot);
    CSkillGauge& skillGauge() { return mSkillGauge; }
    CDish& dish(unsigned slot) { return mDishes[slot]; }
    // Whether a line is still on show; a new line that is not forced waits for it.
    bool isMessageShowing() const;

private:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
    void playNewAnimation(engine::Node* mark);
    // Spreads the buttons along the foot of the stall: five with the set button, four without it.
    void arrangeButtonRow(float seconds);
    engine::Node* footItem(engine::ControlButton* button);
    void onDishButtonPushed(unsigned slot);

    CShopScene* mScene = nullptr;
    CCharacterData mChef;
    std::array<CDish, CSavedataShop::kSlotCount> mDishes;
    CDishWindow mDishWindow;
    CSkillGauge mSkillGauge;
    CFairList mFairList;
    std::vector<unsigned> mShownFairIDs;
    int mSelectedDish = -1;
    engine::Node* mpDishWindowNode = nullptr;

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpFront = nullptr;
    engine::Sprite* mpTableImage = nullptr;
    engine::Sprite* mpCharacterImage = nullptr;
    engine::Node* mpMessageWindowNode = nullptr;
    engine::Node* mMessageNode = nullptr;
    engine::Label* mMessageLabel = nullptr;
    engine::Node* mpTableNode = nullptr;
    engine::Node* mpFeverNode = nullptr;
    engine::Node* mpFairNode = nullptr;
    engine::Node* mpFairHintNode = nullptr;
    engine::Node* mpButtonNode = nullptr;
    engine::ControlButton* mpFairHintButton = nullptr;
    engine::Node* mpFairHintNew = nullptr;
    engine::ControlButton* mpDevelopmentButton = nullptr;
    engine::ControlButton* mpSkillButton = nullptr;
    engine::ControlButton* mpFairButton = nullptr;
    engine::ControlButton* mpMissionButton = nullptr;
    engine::ControlButton* mpMySetButton = nullptr;
    engine::ControlButton* mpBackButton = nullptr;
    engine::Node* mpDevelopNew = nullptr;
    engine::Node* mpFairNew = nullptr;
    engine::Node* mpMissionNew = nullptr;
    struct FootPlace {
        float x, scale;
    };
    std::map<engine::Node*, FootPlace> mFootPlaces;  // where and how large the layout puts each foot button
};
