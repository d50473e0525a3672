#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/scenes/home/window/CEquipmentWindow.h"
#include "Classes/utility/CPlatformHost.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/Scan.h"
#include "tools/drive/tour/Tour.h"

namespace {

// Counts the clicks the game plays; every sound still goes on to the audio engine.
class ClickCounter : public CSoundOutput {
public:
    Handle playEffect(const std::string& file, bool loop, float pitch, float gain) override {
        if (file == CVendraSound::seFile(CVendraSound::SeClick)) ++clicks;
        return CSoundOutput::playEffect(file, loop, pitch, gain);
    }
    int clicks = 0;
};

// A button as the sweep knows it: the window, status bar or scene it belongs to, its handler and its tag.
struct Target {
    std::string owner;
    std::string handler;
    std::optional<int> tag;
    std::string kind() const { return owner + " " + handler; }
    std::string key() const { return kind() + (tag ? fmt::format(" {}", *tag) : ""); }
};

std::string ownerOf(engine::Node& button) {
    engine::Node* bar = nullptr;
    for (engine::Node* node = button.parent(); node; node = node->parent()) {
        if (auto* window = dynamic_cast<CWindowBase*>(node)) return drive::className(typeid(*window));
        if (!bar && dynamic_cast<CCockpit*>(node)) bar = node;
        if (!node->parent()) return bar ? "CCockpit" : drive::className(typeid(*node));
    }
    return "";
}

// The bound buttons a player could press now: those of the topmost window when one is open, else every one.
std::vector<Target> pressable() {
    std::vector<Target> targets;
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return targets;
    auto windows = drive::visibleNodes<CWindowBase>(*scene);
    engine::Node& root = windows.empty() ? static_cast<engine::Node&>(*scene) : *windows.back();
    for (auto* button : drive::visibleNodes<engine::ControlButton>(root)) {
        if (button->handlerName().empty() || !button->isEnabled()) continue;
        std::optional<int> tag;
        if (button->tag() != engine::kNoTag) tag = button->tag();
        targets.push_back({ownerOf(*button), button->handlerName(), tag});
    }
    return targets;
}

// Buttons that make another sound than the click, or none, whatever their tag; an owner alone stands for all of
// its buttons.
const std::set<std::string>& withoutClick() {
    static const std::set<std::string> table = {
        "CTitleScene onLogoButtonPushed",           // the logo wobbles
        "CTitleScene onSecretButtonPushed",         // does nothing
        "CHomeScene onTreeButtonPushed",            // the happiness pops
        "CHomeScene onBonusCharacterButtonPushed",  // a sparkle
        "CBattleScreen onBalloonButtonPushed",      // the balloon swells
        "CBattleScreen onVendraSkillButtonPushed",  // the cut-in
        // Tabs and orders change quietly.
        "CCookMenu onSortButtonPushed",
        "CCookMenu onCategoryButtonPushed",
        "CFairMenu onSortButtonPushed",
        "CPrinceMissionWindow onNormalButtonPushed",
        "CPrinceMissionWindow onTimeButtonPushed",
        "CEquipmentWindow onGroupButtonPushed",
        "CWorldInfoListWindow onTabButtonPushed",
        "CFoodDetailWindow onPageButtonPushed",      // a page turns
        "CMySetWindow onDeleteButtonPushed",         // paper tears
        "CPrinceMissionWindow onBonusButtonPushed",  // the reward's chime
        "CPicnicScene onTreasureButtonPushed",       // a sparkle
        // The developers' tools.
        "CDebugMenuScene",
        "CDebugJobScene",
        "CDebugPicnicScene",
    };
    return table;
}

class ButtonClickJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        CSoundOutput::setCurrent(&counter);
    }
    void TearDown() override {
        CSoundOutput::setCurrent(nullptr);
        // The lists keep their tab and order for the whole run: the journeys after this one find them as a new
        // game does.
        CEquipmentWindowLayer::mGroupID = 0;
        CCookMenuLayer::mCurrentTarget = VisitorCategoryAny;
        CCookMenuLayer::mCurrentSort = CCookMenuLayer::SortNo;
        CFairMenuLayer::mCurrentSort = CFairMenuLayer::FairSortID;
        Journey::TearDown();
    }
    ClickCounter counter;
};

// Every bound button on every screen of the tour, pressed through the touch dispatch on the screen as the tour
// opens it, clicks once, or as often as the exceptions say.
TEST_F(ButtonClickJourney, EveryButtonClicksOnce) {
    constexpr float kAfterPress = 0.3f;
    driver->wait(3);
    std::set<std::string> pressed;
    std::vector<std::string> faults;
    const drive::tour::Stops stops = drive::tour::allStops();
    for (const auto& stop : stops.all()) {
        auto open = [&] {
            const std::string problem = stop.open(*driver);
            driver->wait(stop.settle);
            return problem;
        };
        if (auto problem = open(); !problem.empty()) {
            faults.push_back(fmt::format("{}: does not open: {}", stop.name, problem));
            continue;
        }
        bool fresh = true;
        for (const Target& target : pressable()) {
            if (pressed.count(target.key())) continue;
            if (!fresh) open();
            fresh = false;
            counter.clicks = 0;
            const std::string problem = driver->press(target.handler, target.tag, true);
            driver->wait(kAfterPress);
            // Hidden, disabled or covered here: another screen of the tour may offer it.
            if (!problem.empty()) continue;
            pressed.insert(target.key());
            const bool silent = withoutClick().count(target.kind()) || withoutClick().count(target.owner);
            const int expected = silent ? 0 : 1;
            if (counter.clicks != expected)
                faults.push_back(fmt::format("{}: {} clicks {} times", stop.name, target.key(), counter.clicks));
        }
        // The next stop goes on from this one as the tour leaves it.
        if (!fresh) open();
    }
    std::string list;
    for (const auto& fault : faults) list += fault + "\n";
    EXPECT_TRUE(faults.empty()) << list;
    // The tour reaches some 220 buttons; far fewer means the sweep lost its way.
    EXPECT_GT(pressed.size(), 200u);
}

// A platform whose video has gone by the time the player presses the offer.
struct NoVideoHost : CPlatformHost {
    bool canShowVideoAds() override { return false; }
};

// The square's reward button shows while a video is offered; pressed once none is left, it does nothing at all.
TEST_F(ButtonClickJourney, TheRewardButtonDoesNothingWithoutAVideo) {
    driver->wait(3);
    const drive::tour::Stops stops = drive::tour::allStops();
    for (const auto& stop : stops.all()) {
        if (!stop.open(*driver).empty()) continue;
        driver->wait(stop.settle);
        const auto targets = pressable();
        if (std::none_of(targets.begin(), targets.end(),
                         [](const Target& target) { return target.kind() == "CHomeScene onBonusButtonPushed"; }))
            continue;
        CPlatformHost& desktop = PlatformHost();
        NoVideoHost none;
        SetPlatformHost(&none);
        counter.clicks = 0;
        const std::string problem = driver->press("onBonusButtonPushed", std::nullopt, true);
        driver->wait(0.5f);
        SetPlatformHost(&desktop);
        EXPECT_EQ(problem, "");
        EXPECT_EQ(counter.clicks, 0);
        EXPECT_EQ(driver->game().openWindows(), std::vector<std::string>{}) << "no offer opens";
        return;
    }
    FAIL() << "no screen of the tour shows the reward button";
}

}  // namespace
