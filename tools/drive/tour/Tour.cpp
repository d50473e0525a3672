#include "tools/drive/tour/Tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CFonts.h"
#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/render/GLTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Overflow.h"

namespace drive::tour {

namespace {

// Contact sheets: pictures in a grid of this many columns and rows on a screen-sized sheet, each with its name.
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 4;
constexpr float kSheetMargin = 12;
constexpr float kSheetLabelHeight = 24;
constexpr float kSheetLabelGap = 2;
constexpr float kSheetLabelSize = 18;

// Money, eggs and the like of the written save data: enough for every price list to show both what can be bought
// and (late) what is left.
constexpr unsigned kMidMoney = 1'234'560;
constexpr unsigned kMidEggs = 120;
constexpr unsigned kMidHappy = 35'000;
constexpr unsigned kLateMoney = 45'678'900;
constexpr unsigned kLateEggs = 2'400;
constexpr unsigned kLateHappy = 640'000;
constexpr unsigned kMidTowns = 6;
constexpr unsigned kMidFanRank = 2;
constexpr unsigned kLateFanRank = 5;
constexpr unsigned kMidChefLevel = 12;
constexpr unsigned kLateChefLevel = 40;
constexpr unsigned kLateFriendship = 6;
// Chapters played at mid-game: up to the partner of the sixth town.
constexpr unsigned kMidLastStory = 19;

std::string stopFile(const std::string& folder, std::size_t index, const std::string& name) {
    return (std::filesystem::path(folder) / fmt::format("{:03}-{}.png", index + 1, name)).string();
}

// The sheets are a scene of the pictures just taken, drawn and captured like any other.
int writeSheets(Driver& driver, const std::string& folder,
                const std::vector<std::pair<std::string, std::string>>& shots, std::ostream& errors) {
    auto& director = engine::Director::instance();
    const glm::vec2 screen = director.designSize();
    const float cellWidth = (screen.x - kSheetMargin * (kSheetColumns + 1)) / kSheetColumns;
    const float cellHeight = (screen.y - kSheetMargin * (kSheetRows + 1)) / kSheetRows;
    const float pictureScale = std::min(cellWidth / screen.x, (cellHeight - kSheetLabelHeight) / screen.y);
    const std::size_t perSheet = std::size_t{kSheetColumns} * kSheetRows;
    int status = 0;
    for (std::size_t first = 0, sheet = 1; first < shots.size(); first += perSheet, ++sheet) {
        auto* scene = engine::create<engine::Scene>();
        std::vector<engine::Ref<engine::GLTexture>> textures;
        for (std::size_t i = first; i < std::min(shots.size(), first + perSheet); ++i) {
            const int column = int(i - first) % kSheetColumns, row = int(i - first) / kSheetColumns;
            const glm::vec2 cell{kSheetMargin + column * (cellWidth + kSheetMargin),
                                 screen.y - kSheetMargin - row * (cellHeight + kSheetMargin)};
            engine::Ref<engine::GLTexture> texture = new engine::GLTexture();
            texture->release();
            if (!texture->initWithFile(shots[i].second)) continue;
            textures.push_back(texture);
            float pictureHeight = 0;
            if (auto* picture = engine::Sprite::createWithTexture(texture.get())) {
                picture->setAnchorPoint({0.5f, 1});
                picture->setScale(pictureScale * screen.x / picture->contentSize().x);
                picture->setPosition({cell.x + cellWidth / 2, cell.y});
                pictureHeight = picture->contentSize().y * picture->scale();
                scene->addChild(picture);
            }
            if (auto* label = engine::create<engine::Label>(shots[i].first, kTextFont, kSheetLabelSize)) {
                label->setAnchorPoint({0.5f, 1});
                // A long name is narrowed to its cell.
                if (label->contentSize().x > cellWidth) label->setScale(cellWidth / label->contentSize().x);
                label->setPosition({cell.x + cellWidth / 2, cell.y - pictureHeight - kSheetLabelGap});
                scene->addChild(label);
            }
        }
        director.replaceScene(scene);
        driver.frames(2);
        auto path = (std::filesystem::path(folder) / fmt::format("sheet-{:02}.png", sheet)).string();
        if (auto problem = driver.shot(path); !problem.empty()) {
            errors << "vendra-drive: " << problem << '\n';
            status = 1;
        }
    }
    return status;
}

void writeTutorials(bool finished) {
    for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
        SaveUser()->setTutorialFinished(tutorial, finished);
}

}  // namespace

void useProgress(Progress progress) {
    Savedata()->initialize();
    if (progress == Progress::Fresh) return;
    const bool late = progress == Progress::Late;

    SaveUser()->setGameInitialized(true);
    SaveUser()->setNotifyConfirmed(true);
    SaveUser()->setReviewConfirmed(true);
    SaveUser()->setMoney(late ? kLateMoney : kMidMoney);
    SaveUser()->setEgg(late ? kLateEggs : kMidEggs);
    SaveUser()->setHappy(late ? kLateHappy : kMidHappy);
    writeTutorials(true);

    for (const auto& story : DatabaseStory()->getAllData())
        SaveStory()->setPlayed(story.getID(), late || story.getID() <= kMidLastStory);

    const auto towns = DatabaseTown()->getAllData();
    for (const auto& town : towns) {
        const bool reached = late || town.getID() <= kMidTowns;
        SaveTown()->setArrivedFlag(town.getID(), reached);
        SaveTown()->setOpenedFlag(town.getID(), reached);
        if (reached) SaveTown()->setFanRank(town.getID(), late ? kLateFanRank : kMidFanRank);
    }

    const auto foods = DatabaseFood()->getAllData();
    for (std::size_t i = 0; i < foods.size(); ++i) {
        const unsigned id = foods[i].getID();
        const bool developed = late || i % 2 == 0;
        SaveFood()->setState(id, developed ? CSavedataFood::Unit::Developed : CSavedataFood::Unit::RecipeAvailable);
        SaveFood()->setNew(id, false);
        if (developed) {
            SaveFood()->setLevel(id, late ? 20 : 1 + unsigned(i % 7));
            SaveFood()->setTotalSellCount(id, unsigned(40 * (i + 1)));
        }
    }
    for (const auto& chef : DatabaseMainCharacter()->getAllData()) {
        SaveChef()->setLevel(chef.getID(), late ? kLateChefLevel : kMidChefLevel - chef.getID());
        SaveChef()->setFriendshipRank(chef.getID(), late ? kLateFriendship : 2);
    }
    for (const auto& character : DatabaseCharacter()->getAllData())
        SaveCharacter()->setFriendshipRank(character.getID(), late ? kLateFriendship : 1);
    if (late)
        for (const auto& decoration : DatabaseEquipment()->getAllData())
            SaveEquipment()->setEnabled(decoration.getID(), true);
    Savedata()->resetHappySpeed();
    // What the written progress has earned is earned quietly: a banner would cover every picture.
    CAchievementManager::setBannerHook(nullptr);
    CAchievementManager::checkAchievementAll();
    CAchievementNotificationManager::install();
}

std::string openScene(Driver& driver, std::string_view name, Progress progress) {
    useProgress(progress);
    return driver.execute(fmt::format("debug {}", name), std::cout);
}

std::string showWindow(CWindowBase* window) {
    if (!window) return "the window could not be made";
    auto* parent = StatusBarOrRunningScene();
    if (!parent) return "no scene runs";
    parent->addChild(window);
    window->show(true);
    return {};
}

engine::Scene* runningScene() { return engine::Director::instance().runningScene(); }

Stops allStops() {
    Stops stops;
    for (auto add :
         {addStoryStops, addFrameStops, addCockpitStops, addHomeStops, addShopStops, addDevelopmentStops, addChefStops,
          addStoreStops, addMissionStops, addBattleStops, addMapStops, addOutingStops, addDebugStops})
        add(stops);
    return stops;
}

int run(Driver& driver, const std::string& folder, const std::vector<std::string>& only, std::ostream& output,
        std::ostream& errors) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        errors << "vendra-drive: cannot make " << folder << ": " << failed.message() << '\n';
        return 1;
    }
    if (auto problem = driver.start(); !problem.empty()) {
        errors << "vendra-drive: " << problem << '\n';
        return 1;
    }
    // The splash loads the atlases every scene relies on; let it run before the first stop.
    driver.wait(3);
    int status = 0;
    if (auto missing = driver.takeMissing(); !missing.empty()) {
        errors << "vendra-drive: at start: " << missing << '\n';
        status = 1;
    }

    const auto stops = allStops();
    for (const auto& name : only)
        if (std::none_of(stops.all().begin(), stops.all().end(), [&](const Stop& stop) { return stop.name == name; })) {
            errors << "vendra-drive: no stop named " << name << '\n';
            return 2;
        }

    std::vector<std::pair<std::string, std::string>> shots;
    for (std::size_t i = 0; i < stops.all().size(); ++i) {
        const auto& stop = stops.all()[i];
        if (!only.empty() && std::find(only.begin(), only.end(), stop.name) == only.end()) continue;
        auto problem = stop.open(driver);
        if (problem.empty()) {
            driver.wait(stop.settle);
            const auto path = stopFile(folder, i, stop.name);
            problem = driver.shot(path);
            if (problem.empty()) shots.emplace_back(stop.name, path);
            // A text cut off or wrapped out of its box fails the stop as a missing picture does.
            if (auto* scene = runningScene())
                for (const auto& overflow : textOverflows(*scene)) problem += "\n    text does not fit: " + overflow;
        }
        if (auto missing = driver.takeMissing(); !missing.empty()) problem += (problem.empty() ? "" : "; ") + missing;
        if (!problem.empty()) {
            errors << "vendra-drive: tour stop " << stop.name << ": " << problem << '\n';
            status = 1;
        } else {
            output << stop.name << '\n';
        }
    }
    if (writeSheets(driver, folder, shots, errors) != 0) status = 1;
    driver.quit();
    return status;
}

}  // namespace drive::tour
