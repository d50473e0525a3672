/*
 * Turns a button's tag into a direct change of the save data and a message saying what was done.
 * onButtonPushed() handles the way to the title itself and sends the other tags to apply(), which
 * makes the change and returns its report. The two larger changes, ranking up the towns and
 * setting the state before the ending, have helpers of their own. An empty report shows no
 * message.
 */
#include "Classes/scenes/debug/CDebugMenuScene.h"

#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

using namespace engine;

namespace {
constexpr unsigned kMoney = 1000000;
constexpr unsigned kEggs = 1000;
constexpr unsigned kHappiness = 10000;

// Raises each town to its highest fan rank through onFanRankUpped(), one call at a time, instead
// of writing the rank directly. The town is then marked as opened and arrived at.
void rankEveryTownUp() {
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        while (SaveTown()->getFanRank(town.getID()) < town.getFanRankMax()) {
            const unsigned before = SaveTown()->getFanRank(town.getID());
            Savedata()->onFanRankUpped(town.getID());
            // A call that leaves the rank unchanged ends the loop for this town; without this
            // check the loop would never finish.
            if (SaveTown()->getFanRank(town.getID()) == before) break;
        }
        SaveTown()->setOpenedFlag(town.getID(), true);
        SaveTown()->setArrivedFlag(town.getID(), true);
    }
}

// Leaves the first town one fan rank short of its maximum, with the other shop towns full and the
// characters' key stories played.
void setBeforeEnding() {
    const auto towns = DatabaseTown()->getAllData();
    for (const CTownData& town : towns) {
        // Towns without a shop category drop to rank 0, and their opened and arrived flags stay as
        // they were.
        if (town.getCategory() == ShopCategoryNone) {
            SaveTown()->setFanRank(town.getID(), 0);
            continue;
        }
        SaveTown()->setFanRank(town.getID(), town.getFanRankMax());
        SaveTown()->setOpenedFlag(town.getID(), true);
        SaveTown()->setArrivedFlag(town.getID(), true);
    }
    for (const CCharacterData& character : DatabaseCharacter()->getAllData())
        if (character.getKeyStory() != 0) SaveStory()->setPlayed(character.getKeyStory(), true);
    // This must follow the loop, which would otherwise fill the first town again. With a maximum
    // of 10 it ends at 9.
    if (!towns.empty()) SaveTown()->setFanRank(towns.front().getID(), towns.front().getFanRankMax() - 1);
}
}  // namespace

void CDebugMenuLayer::bind(CLayoutBindings& layout) {
    // The developers' buttons make no sound.
    layout.quietButtonWhileActive("onButtonPushed", [this](Node& sender) { onButtonPushed(sender.tag()); });
}

// Every path returns a string literal, never null, so the caller can build a std::string from it.
// The money, egg, dish slot, friendship and happiness buttons add again on each press, while those
// for talks, decorations and jobs set flags, so a second press changes no flag.
const char* CDebugMenuLayer::apply(int tag) {
    switch (tag) {
        case TagMoney:
            SaveUser()->addMoney(kMoney);
            // The total sales grow by the same amount as the player's money.
            SaveShop()->addTotalSales(kMoney);
            return "お金を増加しました。";
        case TagEggs:
            SaveUser()->addEgg(kEggs);
            return "金のタマゴを増加しました。";
        case TagDishSlot:
            SaveShop()->addDishMax(1);
            return "料理枠を1つ増やしました。";
        case TagAllDishes:
            for (const CFoodData& food : DatabaseFood()->getAllData()) Savedata()->onDevelopFood(food.getID());
            return "全料理を取得しました。";
        case TagDishLevels:
            for (const CFoodData& food : DatabaseFood()->getAllData()) {
                // The dish is developed first, so that the level and experience written next are
                // the values that remain.
                Savedata()->onDevelopFood(food.getID());
                SaveFood()->setLevel(food.getID(), food.getMaxLevel());
                SaveFood()->setExp(food.getID(), 0);
            }
            return "全料理をレベルアップしました。";
        case TagDishHints:
            // Only locked dishes move to the recipe state; a dish already further on is not set
            // back.
            for (const CFoodData& food : DatabaseFood()->getAllData())
                if (SaveFood()->getState(food.getID()) == CSavedataFood::Unit::Locked)
                    SaveFood()->setState(food.getID(), CSavedataFood::Unit::RecipeAvailable);
            return "全料理ヒントを獲得しました。";
        case TagFriendship:
            for (const CCharacterData& character : DatabaseCharacter()->getUsableData())
                SaveCharacter()->addFriendshipRank(character.getID(), 1);
            return "仲良し度を増加しました。";
        case TagTalks:
            for (const CTalkData& talk : DatabaseTalk()->getAllData()) SaveTalk()->setEnabled(talk.getID(), true);
            return "すべての会話を開放しました。";
        case TagTownRanks:
            rankEveryTownUp();
            return "全拠点をランクアップしました。";
        case TagBeforeEnding:
            setBeforeEnding();
            return "クリア直前の状態になりました。";
        case TagDecorations:
            for (const CEquipmentData& decoration : DatabaseEquipment()->getAllData())
                SaveEquipment()->setEnabled(decoration.getID(), true);
            // The happiness rate counts the decorations owned.
            Savedata()->resetHappySpeed();
            return "すべての飾り付けを獲得しました。";
        case TagHappiness:
            SaveUser()->addHappy(kHappiness);
            return "まんぞくPを増加しました。";
        case TagJobs:
            for (const CJobData& job : DatabaseJob()->getAllData()) SaveJob()->setEnabled(job.getID(), true);
            return "全営業を獲得しました。";
        case TagNewGame:
            Savedata()->initialize();
            return "セーブデータを初期化しました。";
        // Unknown tags land here and change nothing, and so would TagTitle if it were passed in.
        default:
            return "";
    }
}

void CDebugMenuLayer::onButtonPushed(int tag) {
    // Leaving for the title reports nothing, and without a scene set the press is ignored.
    if (tag == TagTitle) {
        if (mScene) mScene->startGame();
        return;
    }
    const std::string report = apply(tag);
    if (!report.empty()) ShowMessage("確認", report);
}
