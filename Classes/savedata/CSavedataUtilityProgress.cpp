/*
 * Derives what the player's progress makes available: towns, ingredients, recipes, jobs and
 * decorations. Fan ranks per town are the main input. They are tested directly for towns and
 * ingredients, and as one overall rate for jobs and decorations, where partners can be required
 * too. Most results are computed afresh from the save sections on each call, but the matched
 * equipment sets are kept in a member that resetEquipmentSets has to rebuild.
 */
#include <algorithm>
#include <set>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

namespace {

constexpr unsigned kFirstBreadVillage = 8;
constexpr unsigned kWorldTreeStory = 20;
constexpr unsigned kWorldTreeBattleCalls = 3;
constexpr unsigned kAchievementDevelopedFoods = 6;
constexpr unsigned kMissionsDrawnAtDishCount = 2;

}  // namespace

// A town that already has fans stays visible whatever the other conditions say. Otherwise the rule
// depends on its kind: towns wait for a particular village or story, other bases for the one
// before them in their category.
bool CSavedataUtility::isTownVisible(unsigned townID) const {
    const CSavedataTown* towns = getTown();
    if (towns->getFanRank(townID) > 0) return true;
    const CTownData town = DatabaseTown()->getDataWithID(townID);
    if (town.getKind() == CTownData::KindTown) {
        if (town.getCategory() != ShopCategoryNone) return towns->getFanRank(kFirstBreadVillage) > 0;
        return getStory()->getPlayed(kWorldTreeStory);
    }
    // The first base of a category has no predecessor, so only its own fan rank can reveal it.
    if (town.getCategoryNo() <= 1) return false;
    const CTownData before = DatabaseTown()->getDataWithCategoryNo(town.getCategory(), town.getCategoryNo() - 1);
    // A predecessor of the town kind needs fan rank 1, any other needs rank 2, because the
    // comparison below is strict.
    const unsigned needed = before.getKind() == CTownData::KindTown ? 0 : 1;
    return towns->getFanRank(before.getID()) > needed;
}

ShopCategory CSavedataUtility::getCurrentAreaCategory() const {
    const CTownData town = DatabaseTown()->getDataWithID(getUser()->getTown());
    // Villages of the western sweets category count as part of the bread area.
    if (town.getKind() == CTownData::KindVillage && town.getCategory() == ShopCategoryWesternSweets) {
        return ShopCategoryBread;
    }
    return town.getCategory();
}

void CSavedataUtility::onFanRankUpped(unsigned townID) {
    // The rank is raised first, since the recipes below are looked up with the new rank.
    getTown()->addFanRank(townID, 1);
    const CTownData town = DatabaseTown()->getDataWithID(townID);
    if (town.getKind() == CTownData::KindVillage) {
        for (unsigned food : town.getRecipeIDsWithFanRank(getTown()->getFanRank(townID))) {
            // A recipe the player already has is replaced by one egg.
            if (getFood()->isVisible(food)) {
                getUser()->addEgg(1);
            } else {
                getFood()->setState(food, CSavedataFood::Unit::RecipeAvailable);
            }
        }
    }
    getTime()->setBattlePenaltyTime(0);
    // A higher fan rank can raise the total fan rate, on which isJobOpened and isEquipmentOpened
    // depend, so what is new has to be worked out again.
    getJob()->resetNewCache();
    getEquipment()->resetNewCache();
}

// Each rank is limited to its town's maximum, so one town cannot make up for another and the
// result stays within 0 and 1. With two towns of maximum 5, ranks 7 and 0 give 5 / 10 = 0.5. Towns
// without a category are left out.
float CSavedataUtility::getTotalFanRate() const {
    unsigned ranks = 0;
    unsigned maximum = 0;
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        if (town.getCategory() == ShopCategoryNone) continue;
        ranks += std::min(getTown()->getFanRank(town.getID()), town.getFanRankMax());
        maximum += town.getFanRankMax();
    }
    return maximum == 0 ? 0.0f : static_cast<float>(ranks) / static_cast<float>(maximum);
}

// Fractions are cut off, so 199 of 200 ranks still show as 99.
unsigned CSavedataUtility::getTotalFanPercentage() const { return static_cast<unsigned>(getTotalFanRate() * 100.0f); }

// A town with a category gets one call for each base of that category whose fan rank is full. The
// town without a category has a fixed number, and other kinds get none.
unsigned CSavedataUtility::getAdditionalBattleCallCount(unsigned townID) const {
    const CTownData town = DatabaseTown()->getDataWithID(townID);
    if (town.getKind() != CTownData::KindTown) return 0;
    if (town.getCategory() == ShopCategoryNone) return kWorldTreeBattleCalls;
    unsigned count = 0;
    for (const CTownData& base : DatabaseTown()->getDataWithCategory(town.getCategory())) {
        if (base.getKind() != CTownData::KindTown && getTown()->getFanRank(base.getID()) >= base.getFanRankMax()) {
            ++count;
        }
    }
    return count;
}

bool CSavedataUtility::isStuffUsable(unsigned stuffID) const {
    const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(stuffID);
    return stuff.getRequiredFanRank() == 0 || getTown()->getFanRank(stuff.getTownID()) >= stuff.getRequiredFanRank();
}

unsigned CSavedataUtility::getUsableStuffCount() const {
    unsigned count = 0;
    for (const CNeoStuffData& stuff : DatabaseNeoStuff()->getAllData()) count += isStuffUsable(stuff.getID()) ? 1 : 0;
    return count;
}

bool CSavedataUtility::isFoodReadyToOpen(unsigned foodID) const {
    if (getFood()->isVisible(foodID)) return false;
    const CFoodData food = DatabaseFood()->getDataWithID(foodID);
    for (unsigned stuff : food.getNeoStuffIDs()) {
        // An ID of 0 is an empty ingredient entry and does not block the dish.
        if (stuff != 0 && !isStuffUsable(stuff)) return false;
    }
    return true;
}

// Developing a dish that is already visible neither marks it as new nor draws missions, but the
// state is still written and the achievement checked.
void CSavedataUtility::onDevelopFood(unsigned foodID) {
    if (!getFood()->isVisible(foodID)) {
        getFood()->setNew(foodID, true);
        if (getVisibleFoodCount(ShopCategoryNone) == kMissionsDrawnAtDishCount) updateShopMission();
    }
    getFood()->setState(foodID, CSavedataFood::Unit::Developed);
    SavedataListener().checkAchievement(kAchievementDevelopedFoods);
}

// ShopCategoryNone counts the dishes of all categories.
unsigned CSavedataUtility::getVisibleFoodCount(ShopCategory category) const {
    unsigned count = 0;
    for (const CFoodData& food : DatabaseFood()->getAllData()) {
        if ((category == ShopCategoryNone || food.getCategory() == category) && getFood()->isVisible(food.getID())) {
            ++count;
        }
    }
    return count;
}

float CSavedataUtility::getBookProgressRate(ShopCategory category) const {
    const auto all = DatabaseFood()->getDataWithCategory(category);
    if (all.empty()) return 0.0f;
    return static_cast<float>(getVisibleFoodCount(category)) / static_cast<float>(all.size());
}

// Averages the category rates, so each category weighs the same however many dishes it has. The
// loop needs the categories numbered without gaps up to kShopCategoryCount.
float CSavedataUtility::getBookProgressRate() const {
    float sum = 0.0f;
    for (unsigned category = ShopCategoryBread; category <= kShopCategoryCount; ++category) {
        sum += getBookProgressRate(static_cast<ShopCategory>(category));
    }
    return sum / static_cast<float>(kShopCategoryCount);
}

unsigned CSavedataUtility::getEquipmentCount() const {
    unsigned count = 0;
    for (const auto& unit : getEquipment()->getAllUnits()) count += unit.enabled ? 1 : 0;
    return count;
}

// Call it after the placed decorations change, because getMatchedEquipmentSetIDs only returns the
// list built here. Slots are numbered from 1, and a slot holding 0 is empty.
void CSavedataUtility::resetEquipmentSets() {
    mMatchedEquipmentSetIDs.clear();
    std::set<unsigned> placed;
    for (unsigned slot = 1; slot <= CSavedataTown::kEquipmentSlotCount; ++slot) {
        if (getTown()->getEquipment(slot) != 0) placed.insert(getTown()->getEquipment(slot));
    }
    for (const CEquipmentSetData& set : DatabaseEquipmentSet()->getMatchedDataWithEquipmentIDs(placed)) {
        mMatchedEquipmentSetIDs.push_back(set.getID());
    }
}

bool CSavedataUtility::isJobOpened(unsigned jobID) const {
    const CJobData job = DatabaseJob()->getDataWithID(jobID);
    if (job.getRequiredFanRate() > getTotalFanRate()) return false;
    // The job's category doubles as the chef number, so a joint job waits for the partner of that
    // chef.
    return job.getJobType() != CJobData::JobTypeJoint || isChefPartnerEnabled(job.getCategory());
}

bool CSavedataUtility::isEquipmentOpened(unsigned decorationID) const {
    const CEquipmentData decoration = DatabaseEquipment()->getDataWithID(decorationID);
    // A special decoration needs all six partners, not just one.
    return decoration.getUnlockFanRate() <= getTotalFanRate() && (!decoration.isSpecial() || areAllPartnersEnabled());
}

bool CSavedataUtility::hasNewJob() {
    return getJob()->hasNew([this](unsigned id) { return isJobOpened(id); });
}

bool CSavedataUtility::hasNewEquipment() {
    return getEquipment()->hasNew([this](unsigned id) { return isEquipmentOpened(id); });
}
