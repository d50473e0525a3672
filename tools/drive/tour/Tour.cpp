#include "tools/drive/tour/Tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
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
// Family sheets: square cells, this many a row.
constexpr int kFamilyColumns = 8;
constexpr float kFamilyLargest = 4;
// A mid tone, so that dark outlines and white highlights both show.
constexpr engine::Color4B kFamilyGround{196, 188, 176, 255};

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

// Shows the scene, lets it draw and keeps its picture at path; false (with the reason on errors) when it fails.
bool capture(Driver& driver, engine::Scene* scene, const std::string& path, std::ostream& errors) {
    engine::Director::instance().replaceScene(scene);
    driver.frames(2);
    if (auto problem = driver.shot(path); !problem.empty()) {
        errors << "vendra-drive: " << problem << '\n';
        return false;
    }
    return true;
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
        auto path = (std::filesystem::path(folder) / fmt::format("sheet-{:02}.png", sheet)).string();
        if (!capture(driver, scene, path, errors)) status = 1;
    }
    return status;
}

// Every baked picture, a family a sheet or more: the frames of each atlas, then the loose pictures by the first
// word of their names. Each sheet is drawn by the game from the baked files, so a picture that does not load shows
// as a gap and is reported missing.
int writeFamilySheets(Driver& driver, const std::string& folder, std::ostream& errors) {
    namespace fs = std::filesystem;
    const fs::path root = engine::FileUtils::instance().assetRoot();
    std::vector<std::string> atlases;
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator(root / "atlases", unreadable))
        if (entry.path().extension() == ".atlas") atlases.push_back(entry.path().stem().string());
    std::sort(atlases.begin(), atlases.end());
    auto& frames = engine::SpriteFrameCache::instance();
    std::map<std::string, std::vector<std::string>> loose;
    for (const auto& entry : fs::directory_iterator(root / "images", unreadable)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png") continue;
        if (auto at = name.find('@'); at != std::string::npos) name = name.substr(0, at) + ".png";
        loose[name.substr(0, name.find_first_of("_.-"))].push_back(name);
    }

    auto& director = engine::Director::instance();
    const glm::vec2 screen = director.designSize();
    const float cellWidth = (screen.x - kSheetMargin * (kFamilyColumns + 1)) / kFamilyColumns;
    const float top = screen.y - kSheetMargin - kSheetLabelHeight;
    const int rows = int((top - kSheetMargin) / (cellWidth + kSheetMargin));
    const std::size_t perSheet = std::size_t(kFamilyColumns) * std::size_t(rows);
    int status = 0;
    auto draw = [&](const std::string& family, const std::vector<std::string>& names, bool fromAtlas) {
        for (std::size_t first = 0, page = 1; first < names.size(); first += perSheet, ++page) {
            auto* scene = engine::create<engine::Scene>();
            scene->addChild(engine::create<engine::LayerColor>(kFamilyGround, screen.x, screen.y));
            if (auto* title = engine::create<engine::Label>(
                    fmt::format("{}  {}/{}", family, page, (names.size() + perSheet - 1) / perSheet), kTextFont,
                    kSheetLabelSize)) {
                title->setAnchorPoint({0, 1});
                title->setPosition({kSheetMargin, screen.y - kSheetMargin});
                scene->addChild(title);
            }
            for (std::size_t i = first; i < std::min(names.size(), first + perSheet); ++i) {
                const int column = int(i - first) % kFamilyColumns, row = int(i - first) / kFamilyColumns;
                const glm::vec2 centre{kSheetMargin + column * (cellWidth + kSheetMargin) + cellWidth / 2,
                                       top - row * (cellWidth + kSheetMargin) - cellWidth / 2};
                auto* picture = fromAtlas ? engine::Sprite::createWithFrameName(names[i])
                                          : engine::Sprite::createWithFile(names[i]);
                if (!picture) continue;
                const glm::vec2 size = picture->contentSize();
                // Fitted to its cell; a small pixel figure is enlarged, at most as far as the game ever does.
                if (size.x > 0 && size.y > 0)
                    picture->setScale(std::min(kFamilyLargest, cellWidth / std::max(size.x, size.y)));
                picture->setPosition(centre);
                scene->addChild(picture);
            }
            const auto path = (fs::path(folder) / fmt::format("family-{}-{:02}.png", family, page)).string();
            if (!capture(driver, scene, path, errors)) status = 1;
            // Pictures of one sheet are not needed by the next.
            engine::TextureCache::instance().removeUnused();
        }
    };
    for (const auto& atlas : atlases) {
        const bool loaded = !frames.atlasFrames(atlas).empty();
        if (!frames.addAtlas(atlas)) {
            errors << "vendra-drive: family " << atlas << ": the atlas does not load\n";
            status = 1;
            continue;
        }
        draw(atlas, frames.atlasFrames(atlas), true);
        // Atlases the game keeps loaded stay; the others go again, as their scenes let them go.
        if (!loaded) frames.removeAtlas(atlas);
    }
    for (auto& [family, names] : loose) {
        std::sort(names.begin(), names.end());
        draw(family, names, false);
    }
    if (auto missing = driver.takeMissing(); !missing.empty()) {
        errors << "vendra-drive: family sheets: " << missing << '\n';
        status = 1;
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
            // A text cut off or wrapped out of its box, a button that is only a word and a notice lying over a
            // window fail the stop as a missing picture does.
            if (auto* scene = runningScene()) {
                for (const auto& overflow : textOverflows(*scene)) problem += "\n    text does not fit: " + overflow;
                for (const auto& bare : bareButtons(*scene)) problem += "\n    no button shape: " + bare;
                for (const auto& covering : coveringNotices(*scene)) problem += "\n    notice over text: " + covering;
            }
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
    // The whole tour also shows every baked picture; a tour of some stops only does not.
    if (only.empty() && writeFamilySheets(driver, folder, errors) != 0) status = 1;
    driver.quit();
    return status;
}

}  // namespace drive::tour
