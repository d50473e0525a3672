#include "tools/drive/Playthrough.h"

#include <fmt/format.h>
#include <picojson.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include <unistd.h>

#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/common/event/CStaffRoll.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/development/CBasicStuffWindow.h"
#include "Classes/scenes/development/CDevelopmentScene.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "tools/drive/DriveGame.h"
#include "tools/drive/PlaythroughParts.h"
#include "tools/drive/Scan.h"

namespace drive {

using namespace road;

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr const char* kPlayerName = "ミナト";
// The opening's splash, the fades between the chapter's pages, and the town board's pan to the square.
constexpr float kBootSeconds = 5;
constexpr float kFadeSeconds = 3;
constexpr float kBoardPanSeconds = 5.5f;
// Where the town board is touched to hand over to the square: its name plate, then the middle of the screen.
constexpr float kScreenCentreX = 320;
constexpr float kBoardPlateY = 100;
constexpr float kScreenCentreY = 568;
// A screen has settled when it stays the same for this many checks, a check apart.
constexpr int kQuietChecks = 2;
// The longest a tutorial step may take to show itself while the stall sells, in game seconds.
constexpr float kLongestStepWait = 600;
// The story tutorial is fifteen cards and some thirty touches: far more than that is a game going round.
constexpr int kMostTutorialTouches = 120;
constexpr unsigned kLastChapter = 46;
constexpr unsigned kSecondChapter = 2;
constexpr const char* kNotificationQuestion = "通知機能をONにしますか";
// How far from a button the tutorial hand's fingertip may rest, in design units: the hand lifts by 40.
constexpr float kHandReach = 60;
constexpr const char* kBattle = "CBattleScene";
constexpr unsigned kFirstTown = 1;
constexpr unsigned kFirstVillage = 8;
// The tutorial that the first village's win brings, after which every town's chapters may follow.
constexpr unsigned kLastFirstTutorial = 23;
constexpr const char* kMap = "CWorldMapScene";
// A base is touched on the map once it lies within this part of the half screen from the middle.
constexpr float kMapInside = 0.85f;
constexpr int kMostMapDrags = 20;
// A battle's visitors to each side, the visitors the five balloons call, and the most the rival sells against its
// goal.
constexpr unsigned kBattleVisitors = 50;
constexpr unsigned kCalledVisitors = 16 + 21 + 26 + 31 + 36;
constexpr double kRivalMost = 1.01;
// The battles whose sales beyond the reckoning are remembered.
constexpr std::size_t kGainsKept = 5;
// Rounds of selling with the stall's sales an hour not rising, after which the next battle is tried anyway.
constexpr int kIdleRoundsBeforeTrying = 30;
constexpr int kMostRounds = 4000;
constexpr int kRoundsReported = 20;
// A battle is 30 s (60 s the final one) with talks before and after and the reward windows: some hundreds of
// checks, each a touch or a short wait.
constexpr int kMostBattleChecks = 3000;
constexpr float kBattleCheckSeconds = 0.25f;
// More windows in a row than a win's rewards bring is a window that comes back when closed.
constexpr int kMostWindows = 40;
constexpr int kMostPressAttempts = 3;
constexpr int kBattlesBetweenRestarts = 10;
constexpr unsigned kFinalTown = 7;
constexpr const char* kTitle = "CTitleScene";
// The answers of the two final choices that need no friendship.
constexpr int kFreeFirstChoice = 7;
constexpr int kFreeSecondChoice = 1;
// Some twenty chapters and the staff roll, a check a second.
constexpr int kMostFinaleChecks = 20000;
// Time away on the selling loop: an hour, long enough for the stall to sell a good part of what is set out.
constexpr float kAwaySeconds = 3600;
// The final battle is tried once the stall sells this share of its goal an hour: from 80 % on, the rival spends its
// special turn on the player and the player's own, stronger turn follows; below, the rival runs away with it.
constexpr double kFinalTryShare = 0.85;
// A chapter is some tens of pages, each shown a check or two: far more checks than that is a chapter stuck.
constexpr int kMostStoryChecks = 600;
// Where the story tutorial shows no hand, the one button that goes on.
struct WayOn {
    const char* scene;
    const char* button;
    const char* why;
};
constexpr WayOn kWaysOn[] = {
    {kHome, "onShopButtonPushed", "tutorial 1 leaves only the shop button"},
    {"CCookingResultScene", "onNextButtonPushed", "the new dish is shown, then the stall again"},
};

std::string describe(const std::string& node) { return node.empty() ? "no button" : "a " + node; }

// The game's own class of the innermost visible node under a point, or holding one that is (a node may have no
// size of its own), but not the hand itself: what a touch there met. Empty when none is there.
std::string nodeUnder(const engine::Node& node, glm::vec2 point, bool* covered = nullptr) {
    if (!node.isVisible() || dynamic_cast<const CTutorialArrow*>(&node)) return {};
    bool underChild = false;
    // Topmost first: the children drawn last.
    const auto& children = node.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        bool childCovered = false;
        if (auto name = nodeUnder(**child, point, &childCovered); !name.empty()) return name;
        underChild = underChild || childCovered;
    }
    const auto size = node.contentSize();
    const auto low = node.convertToWorldSpace({0, 0}), high = node.convertToWorldSpace(size);
    const auto from = glm::min(low, high), to = glm::max(low, high);
    const bool inside =
        size.x > 0 && size.y > 0 && point.x >= from.x && point.x <= to.x && point.y >= from.y && point.y <= to.y;
    if (!inside && !underChild) return {};
    if (covered) *covered = true;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : "";
    std::free(name);
    return result.starts_with("engine::") ? "" : result;
}

}  // namespace

Playthrough::Playthrough(Options options, std::ostream& output)
    : mOptions(withClockAndSaves(std::move(options))), mOutput(output), mStartClock(double(*mOptions.clock)) {}

Options Playthrough::withClockAndSaves(Options options) {
    if (!options.clock) options.clock = std::int64_t(std::time(nullptr));
    // Never a player's own saves: a folder of its own when none is named.
    if (options.saves.empty())
        options.saves = (std::filesystem::temp_directory_path() /
                         fmt::format("vendra-playthrough-{}-{}", ::getpid(), *options.clock))
                            .string();
    return options;
}

Playthrough::~Playthrough() = default;

const char* Playthrough::phaseName(Phase phase) {
    switch (phase) {
        case Phase::Opening:
            return "the opening";
        case Phase::StoryTutorial:
            return "the story tutorial";
        case Phase::Selling:
            return "the selling loop";
        case Phase::Battles:
            return "the first battles and the map";
        case Phase::Towns:
            return "the towns and chapters";
        case Phase::Ending:
            return "the final battle and the ending";
        case Phase::Cleared:
            return "cleared";
    }
    return "";
}

void Playthrough::restart() {
    // As closing the program and starting it again: a new game on the same saves, its clock going on.
    if (mDriver) {
        mOptions.clock = std::int64_t(mDriver->now());
        mDriver->quit();
        mDriver.reset();
    }
    // A new process holds nothing of the last one: what the game knows, it reads from the save folder.
    Savedata()->initialize();
    mDriver = std::make_unique<Driver>(mOptions, makeGame());
    if (auto problem = mDriver->start(); !problem.empty()) throw Stop{problem};
}

void Playthrough::startAgain() {
    restart();
    run(fmt::format("wait {}", kBootSeconds));
    run("press onStartButtonPushed");
    settle();
}

void Playthrough::enter(Phase phase) {
    // A road taken up again in a new process goes on with the phase it was in.
    const bool again = mPhaseShown && phase == mPhase;
    mPhase = phase;
    mPhaseShown = true;
    if (!again) mOutput << "phase: " << phaseName(phase) << '\n';
}

void Playthrough::expectPlace(const Place& place) {
    expectScene(kHome, "starting again");
    if (SaveUser()->getTown() != place.town || SaveTown()->getFanRank(place.town) != place.fanRank)
        throw Stop{fmt::format("{}: starting again finds town {} at fan rank {}, not town {} at rank {}", where(),
                               SaveUser()->getTown(), SaveTown()->getFanRank(SaveUser()->getTown()), place.town,
                               place.fanRank)};
    mOutput << fmt::format("started again in town {} (day {:.1f})\n", place.town, gameDays());
}

void Playthrough::run(const std::string& line) {
    std::ostringstream ignored;
    if (auto problem = mDriver->execute(line, ignored); !problem.empty())
        throw Stop{fmt::format("{} in {}: {}", line, mDriver->game().sceneName(), problem)};
    if (auto missing = mDriver->takeMissing(); !missing.empty())
        throw Stop{fmt::format("{} in {}: {}", line, mDriver->game().sceneName(), missing)};
}

std::string Playthrough::snapshot() {
    // The scene, its windows and its buttons; not its texts, whose figures move as the square sells.
    std::string seen = mDriver->game().sceneName();
    for (auto& window : mDriver->game().openWindows()) seen += "|" + window;
    if (auto* scene = engine::Director::instance().runningScene()) {
        for (auto& button : visibleButtons(*scene))
            seen += fmt::format("|{}:{}:{}", button.handler, button.tag, button.enabled);
    }
    return seen;
}

std::string Playthrough::where() {
    std::string place = mDriver->game().sceneName();
    for (auto& window : mDriver->game().openWindows()) place += " > " + window;
    return place;
}

void Playthrough::settle() {
    int quiet = 0;
    std::string last;
    for (int check = 0; check < kMostChecks && quiet < kQuietChecks; ++check) {
        run("read");
        run(fmt::format("wait {}", kCheckSeconds));
        auto now = mDriver->game().sceneName();
        for (auto& window : mDriver->game().openWindows()) now += "|" + window;
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

bool Playthrough::waitForHand() {
    for (float waited = 0; waited < kLongestStepWait; waited += kCheckSeconds) {
        run(fmt::format("wait {}", kCheckSeconds));
        auto* scene = engine::Director::instance().runningScene();
        if (!mDriver->game().openWindows().empty() || (scene && mDriver->game().tutorialHand())) return true;
    }
    return false;
}

bool Playthrough::pressHand() {
    auto* scene = engine::Director::instance().runningScene();
    if (!scene) return false;
    auto point = mDriver->game().tutorialHand();
    if (!point) return false;
    // The hand taps up and down beside the button it points at: press the enabled one nearest its fingertip.
    auto under = buttonNear(*scene, *point, kHandReach);
    const std::string before = snapshot();
    // A button under an open window is not the one meant: then the hand points into the window (at a row or a
    // tile), and is touched where it points.
    std::optional<int> tag;
    if (under && under->tag >= 0) tag = under->tag;
    if (!under || !mDriver->press(under->handler, tag).empty()) {
        under.reset();
        run(fmt::format("tap {} {}", point->x, point->y));
    }
    settle();
    if (snapshot() == before)
        throw Stop{fmt::format("{}: the tutorial hand points at {} ({:.0f}, {:.0f}) and touching it does nothing",
                               where(), under ? under->handler : describe(nodeUnder(*scene, *point)), point->x,
                               point->y)};
    return true;
}

void Playthrough::pressOnRoad(const std::string& handler, const std::string& why) {
    const std::string scene = mDriver->game().sceneName();
    std::string before = snapshot();
    // Something that came up late (a window that opens after a chapter) may cover the button: it is read or
    // closed first, as a player would.
    for (int attempt = 0;; ++attempt) {
        auto problem = mDriver->press(handler, std::nullopt);
        if (problem.empty()) break;
        if (attempt == kMostPressAttempts)
            throw Stop{fmt::format("press {} in {}: {} ({})", handler, where(), problem, why)};
        calm();
        before = snapshot();
    }
    settle();
    if (snapshot() == before) throw Stop{fmt::format("{}: {} does nothing ({})", scene, handler, why)};
}

void Playthrough::expectScene(const std::string& scene, const std::string& after) {
    if (mDriver->game().sceneName() != scene)
        throw Stop{fmt::format("after {} the game shows {}, not {}", after, mDriver->game().sceneName(), scene)};
}

void Playthrough::answerNotificationQuestion() {
    auto* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    for (auto& text : visibleTexts(*scene))
        if (text.find(kNotificationQuestion) != std::string::npos) {
            pressOnRoad("onCancelButtonPushed", "the question whether to be notified");
            return;
        }
}

void Playthrough::playStory(const std::string& after) {
    // Page by page: the next button where it shows, else the page is still being written or fading.
    for (int check = 0; mDriver->game().sceneName() == kStory; ++check) {
        if (check > kMostStoryChecks)
            throw Stop{
                fmt::format("{}: the chapter after {} does not end after {} checks", where(), after, kMostStoryChecks)};
        auto* scene = engine::Director::instance().runningScene();
        bool next = false;
        if (scene)
            for (auto& button : visibleButtons(*scene))
                next = next || (button.enabled && button.handler == "onNextButtonPushed");
        // A talk over the page is read first; a next button it covers is not the page's yet.
        if (!next || !mDriver->press("onNextButtonPushed", std::nullopt).empty()) {
            run("read");
            run(fmt::format("wait {}", kCheckSeconds));
        }
    }
    settle();
}

void Playthrough::playOpening() {
    enter(Phase::Opening);
    run(fmt::format("wait {}", kBootSeconds));
    run("press onStartButtonPushed");
    run(fmt::format("wait {}", kFadeSeconds));
    // The first chapter's letter asks for a name, then whether it is right.
    run("read");
    run(std::string("type ") + kPlayerName);
    run("press onCloseButtonPushed");
    run("wait 1");
    run("read");
    run("press onAddedButtonPushed");
    run("read");
    run(fmt::format("wait {}", kFadeSeconds));
    expectScene(kHome, "the first chapter");
    // The first arrival shows the town's board, which hands over to the square.
    run(fmt::format("tap {} {}", kScreenCentreX, kBoardPlateY));
    run(fmt::format("tap {} {}", kScreenCentreX, kScreenCentreY));
    run(fmt::format("wait {}", kBoardPanSeconds));
    settle();
}

void Playthrough::playStoryTutorial() {
    enter(Phase::StoryTutorial);
    for (int touch = 0; !Savedata()->isStoryTutorialFinished(); ++touch) {
        if (touch > kMostTutorialTouches)
            throw Stop{
                fmt::format("the story tutorial does not end after {} touches ({})", kMostTutorialTouches, where())};
        settle();
        if (pressHand()) continue;
        // Some steps wait for the stall to sell: let time pass until a hand or a talk shows.
        if (waitForHand()) continue;
        // Where the tutorial shows no hand, the road's one way on.
        const auto next = std::find_if(std::begin(kWaysOn), std::end(kWaysOn),
                                       [&](const WayOn& way) { return mDriver->game().sceneName() == way.scene; });
        if (next != std::end(kWaysOn)) {
            pressOnRoad(next->button, next->why);
            continue;
        }
        throw Stop{fmt::format("{}: the story tutorial shows no hand and the road names no button here", where())};
    }
    // The second chapter follows at once, perhaps after the question whether to be notified (no: the desktop
    // game notifies nothing once closed).
    settle();
    answerNotificationQuestion();
    playStory("the story tutorial");
    // The first saves are written only now: closing and starting again must find the game where it was.
    startAgain();
    // The second chapter follows the story tutorial at once; a start in the middle of it plays it again.
    playStory("starting again after the story tutorial");
    expectScene(kHome, "starting again after the story tutorial");
    if (!Savedata()->isStoryTutorialFinished()) throw Stop{"starting again loses the story tutorial"};
}

void Playthrough::tapBox(const ButtonInfo& button) {
    run(fmt::format("tap {} {}", button.box.x + button.box.width / 2, button.box.y + button.box.height / 2));
}

std::vector<ButtonInfo> Playthrough::buttons() {
    auto* scene = engine::Director::instance().runningScene();
    return scene ? visibleButtons(*scene) : std::vector<ButtonInfo>{};
}

std::optional<ButtonInfo> Playthrough::topButton(const std::string& handler) {
    // Drawn last is topmost: the button of the window over all others.
    std::optional<ButtonInfo> found;
    for (auto& button : buttons())
        if (button.enabled && button.handler == handler) found = button;
    return found;
}

void Playthrough::calm() {
    // Rewards, new ingredients and recipes, a new partner: each is read and closed, the topmost first.
    for (int round = 0; round < kMostWindows; ++round) {
        settle();
        answerNotificationQuestion();
        if (mDriver->game().openWindows().empty()) return;
        auto close = topButton("onCloseButtonPushed");
        if (!close) return;
        // Several may come one after another (two fairs found at once): each close is one round.
        tapBox(*close);
    }
    throw Stop{fmt::format("{}: windows keep opening", where())};
}

void Playthrough::playSelling() {
    enter(Phase::Selling);
    if (!SaveStory()->getPlayed(kSecondChapter))
        throw Stop{fmt::format("{}: chapter {} does not follow the story tutorial", where(), kSecondChapter)};
    expectScene(kHome, "the second chapter");
    if (Savedata()->getSalesPerHour() == 0) throw Stop{fmt::format("{}: the stall sells nothing an hour", where())};
    const auto money = SaveUser()->getMoney();
    run(fmt::format("away {}", kAwaySeconds));
    calm();
    // What the square sold is cashed at the stall.
    visitStall();
    if (SaveUser()->getMoney() <= money)
        throw Stop{fmt::format("{}: an hour away and the stall add nothing to the money ({} G before and after)",
                               where(), money)};
}

void Playthrough::playBattle() {
    const unsigned town = SaveUser()->getTown();
    const unsigned perHour = Savedata()->getSalesPerHour();
    const unsigned expected = battleSales();
    // Offered from the status bar; its window starts the battle.
    pressOnRoad("onBattleButtonPushed", "the status bar's battle button");
    if (mDriver->game().openWindows().empty())
        throw Stop{fmt::format("{}: the status bar's battle button opens no window", where())};
    pressOnRoad("onBattleButtonPushed", "the battle window's battle button");
    expectScene(kBattle, "the battle window's battle button");
    // Every talk is read; the call balloon is tapped as fast as it takes taps, the special skill pressed when
    // it is offered.
    for (int check = 0; mDriver->game().sceneName() == kBattle; ++check) {
        if (check > kMostBattleChecks) throw Stop{fmt::format("{}: the battle in town {} does not end", where(), town)};
        run("read");
        if (auto skill = topButton("onVendraSkillButtonPushed")) {
            tapBox(*skill);
        } else if (auto balloon = topButton("onBalloonButtonPushed")) {
            tapBox(*balloon);
            run("wait 0.05");
        } else if (auto close = topButton("onCloseButtonPushed")) {
            // The new ingredient or recipe the win brings.
            tapBox(*close);
        } else {
            run(fmt::format("wait {}", kBattleCheckSeconds));
        }
    }
    calm();
    // The special skill brings more than the visitors and balloons alone: what it brought is counted on.
    mBattleGains.push_back(double(SaveUser()->getLastBattleSales()) / double(std::max(expected, 1u)));
    if (mBattleGains.size() > kGainsKept) mBattleGains.erase(mBattleGains.begin());
    // A loss keeps both sides' sales for the square to show; a win clears them.
    const unsigned rival = SaveTown()->getLastBattleEnemyResult(town);
    const std::string outcome = rival == 0
                                    ? fmt::format("won with {} G", SaveUser()->getLastBattleSales())
                                    : fmt::format("lost, {} G against {} G", SaveUser()->getLastBattleSales(), rival);
    mOutput << fmt::format("battle in town {} {} at {} G an hour, fan rank {} (day {:.1f})\n", town, outcome, perHour,
                           SaveTown()->getFanRank(town), gameDays());
}

void Playthrough::followHands(const std::string& after) {
    // The tutorial's hand shows the way; each touch on it is one step.
    for (int touch = 0; touch < kMostTutorialTouches; ++touch) {
        calm();
        if (!pressHand()) return;
    }
    throw Stop{fmt::format("{}: the tutorial hand after {} never lets go", where(), after)};
}

void Playthrough::arrive() {
    // The town's board on the first arrival, touched on its plate, then anywhere, to hand over to the square.
    const unsigned town = SaveUser()->getTown();
    settle();
    if (!SaveTown()->getArrivedFlag(town)) throw Stop{fmt::format("{}: town {} is never arrived at", where(), town)};
    run(fmt::format("tap {} {}", kScreenCentreX, kBoardPlateY));
    run(fmt::format("tap {} {}", kScreenCentreX, kScreenCentreY));
    run(fmt::format("wait {}", kBoardPanSeconds));
    calm();
    playChapters();
}

void Playthrough::playChapters() {
    // A chapter due in the town plays on entering the square; it goes back to the square when it ends.
    for (int chapter = 0; mDriver->game().sceneName() == kStory; ++chapter) {
        if (chapter > int(kLastChapter)) throw Stop{fmt::format("{}: chapters keep coming", where())};
        playStory("the square");
        calm();
    }
    reportChapters();
}

void Playthrough::travelTo(unsigned town) {
    if (SaveUser()->getTown() == town) return;
    const bool first = !SaveTown()->getArrivedFlag(town);
    if (mDriver->game().sceneName() != kMap) pressOnRoad("onMapButtonPushed", "the square's map button");
    expectScene(kMap, "the map button");
    // New bases are announced one by one, and the map's tutorials read.
    calm();
    auto* scene = engine::Director::instance().runningScene();
    auto* layer = scene ? findVisible<CWorldMapLayer>(*scene) : nullptr;
    if (!layer || !layer->mpTownNode) throw Stop{fmt::format("{}: the map shows no bases", where())};
    const auto design = engine::Director::instance().designSize();
    // The map is dragged until the base is well inside the screen, then the base touched for its panel, and the
    // panel's Go button (or the base again).
    for (int drag = 0;; ++drag) {
        auto* node = layer->mpTownNode->childByTag(int(town));
        if (!node || !node->isVisible()) throw Stop{fmt::format("{}: base {} is not on the map", where(), town)};
        const glm::vec2 at = node->parent()->convertToWorldSpace(node->position());
        const glm::vec2 centre = design * 0.5f;
        if (glm::all(glm::lessThan(glm::abs(at - centre), centre * kMapInside))) {
            run(fmt::format("tap {} {}", at.x, at.y));
            run("wait 0.5");
            if (auto go = topButton("onGoButtonPushed")) {
                tapBox(*go);
            } else {
                run(fmt::format("tap {} {}", at.x, at.y));
            }
            break;
        }
        if (drag > kMostMapDrags) throw Stop{fmt::format("{}: base {} cannot be dragged into sight", where(), town)};
        const glm::vec2 step = glm::clamp(centre - at, -centre * 0.5f, centre * 0.5f);
        run(fmt::format("drag {} {} {} {}", centre.x, centre.y, centre.x + step.x, centre.y + step.y));
        run("wait 1.5");
    }
    // The square, or a chapter its entering starts at once.
    for (int check = 0; mDriver->game().sceneName() != kHome && mDriver->game().sceneName() != kStory; ++check) {
        if (check > kMostChecks) throw Stop{fmt::format("{}: the journey to base {} never ends", where(), town)};
        run(fmt::format("wait {}", kCheckSeconds));
    }
    if (SaveUser()->getTown() != town)
        throw Stop{fmt::format("{}: travelling lands in town {}, not {}", where(), SaveUser()->getTown(), town)};
    if (first) {
        arrive();
    } else {
        playChapters();
        calm();
    }
    mOutput << fmt::format("travelled to base {} (day {:.1f})\n", town, gameDays());
}

void Playthrough::playFirstBattles() {
    enter(Phase::Battles);
    // The first battle of the first town is won whatever the stall sells, and opens the map.
    playBattle();
    if (SaveTown()->getFanRank(kFirstTown) == 0) throw Stop{fmt::format("{}: the first battle is lost", where())};
    followHands("the first battle");
    // The map's tutorials lead to the first village, whose first battle is won as surely.
    travelTo(kFirstVillage);
    followHands("arriving at the first village");
    playBattle();
    if (SaveTown()->getFanRank(kFirstVillage) == 0)
        throw Stop{fmt::format("{}: the first village's battle is lost", where())};
    followHands("the first village's battle");
    if (!SaveUser()->getTutorialFinished(kLastFirstTutorial))
        throw Stop{fmt::format("{}: the first village's win does not end the tutorials", where())};
}

std::optional<CTownData> Playthrough::nextBase() const {
    // Of the bases that can be reached and still fought, the one whose rival asks least, as the map's advice picks.
    std::optional<CTownData> easiest;
    for (const auto& town : DatabaseTown()->getAllData()) {
        if (town.getCategory() == 0 || !Savedata()->isTownVisible(town.getID())) continue;
        const unsigned rank = SaveTown()->getFanRank(town.getID());
        if (rank >= town.getFanRankMax()) continue;
        if (!easiest || town.getGomanSalesWithFanRank(rank) <
                            easiest->getGomanSalesWithFanRank(SaveTown()->getFanRank(easiest->getID())))
            easiest = town;
    }
    return easiest;
}

double Playthrough::battleGain() const {
    // The least the last battles brought beyond the visitors and balloons; none before the first.
    if (mBattleGains.empty()) return 1;
    return std::max(1.0, *std::min_element(mBattleGains.begin(), mBattleGains.end()));
}

unsigned Playthrough::battleSales() {
    // Fifty visitors each paying a fiftieth of the sales an hour, and every balloon burst: 130 called visitors
    // paying a five-hundredth each; each sum in tens, at least ten.
    const unsigned perHour = Savedata()->getSalesPerHour();
    auto inTens = [](unsigned amount) { return std::max(10u, amount / 10 * 10); };
    return kBattleVisitors * inTens(perHour / kBattleVisitors) + kCalledVisitors * inTens(unsigned(perHour * 0.002f));
}

void Playthrough::playTowns() {
    enter(Phase::Towns);
    int battles = 0, idle = 0;
    unsigned grown = 0;
    for (int round = 0; round < kMostRounds; ++round) {
        checkDayLimit();
        const auto base = nextBase();
        if (!base) return;
        const unsigned rank = SaveTown()->getFanRank(base->getID());
        const unsigned goal = base->getGomanSalesWithFanRank(rank);
        if (round % kRoundsReported == 0)
            mOutput << fmt::format("day {:.1f}: {} G an hour, {} G, next base {} rank {} goal {}\n", gameDays(),
                                   Savedata()->getSalesPerHour(), SaveUser()->getMoney(), base->getID(), rank, goal);
        buyUpgrades();
        // When the stall has stopped growing, the battle is tried all the same: a loss costs only a wait, and
        // tells what the special skill brings.
        const unsigned perHour = Savedata()->getSalesPerHour();
        idle = perHour > grown ? 0 : idle + 1;
        grown = std::max(grown, perHour);
        if (double(battleSales()) * battleGain() < double(goal) * kRivalMost && idle < kIdleRoundsBeforeTrying) {
            sellAway();
            continue;
        }
        idle = 0;
        travelTo(base->getID());
        // A lost battle must be waited out.
        if (auto penalty = SaveTime()->getBattlePenaltyTime(); penalty > 0) {
            run(fmt::format("away {}", penalty + 1));
            calm();
        }
        visitStall();
        playBattle();
        playChapters();
        // Now and then the game is closed and started again; it must find the road where it was.
        if (++battles % kBattlesBetweenRestarts == 0) {
            const Place place{SaveUser()->getTown(), SaveTown()->getFanRank(SaveUser()->getTown())};
            if (mNewProcess) throw Restart{place};
            startAgain();
            playChapters();
            calm();
            expectPlace(place);
        }
    }
    throw Stop{fmt::format("{}: the bases are not all won after {} rounds", where(), kMostRounds)};
}

void Playthrough::checkDayLimit() const {
    if (mDayLimit && gameDays() > *mDayLimit)
        throw Stop{fmt::format("the road is cut short after {:.0f} days of game time", *mDayLimit)};
}

double Playthrough::gameDays() const { return mDriver ? (mDriver->now() - mStartClock) / kSecondsPerDay : 0; }

void Playthrough::playEnding() {
    enter(Phase::Ending);
    // With every base won, the square plays the chapter that sends the wagon to the world-tree square, whose
    // board and chapter follow; the stall is visited to come back to a square that checks again.
    calm();
    playChapters();
    if (SaveUser()->getTown() != kFinalTown && mDriver->game().sceneName() == kHome) {
        visitStall();
        playChapters();
    }
    if (SaveUser()->getTown() != kFinalTown)
        throw Stop{fmt::format("{}: every base is won and the wagon stays in town {}", where(), SaveUser()->getTown())};
    // The town board shows only on the first arrival; a square already arrived at takes no touches.
    auto* home = dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene());
    if (home && home->isFirstArrival()) arrive();
    expectScene(kHome, "arriving at the world-tree square");
    const unsigned goal = DatabaseTown()->getDataWithID(kFinalTown).getGomanSalesWithFanRank(0);
    // The final battle is twice as long, for both sides, and each side has a turn of its own: the stall is grown
    // until it sells the goal an hour, or until it grows no more; a loss is waited out and the battle tried again.
    int idle = 0;
    unsigned grown = 0;
    std::optional<unsigned> lostAt;
    for (int round = 0;; ++round) {
        if (round > kMostRounds) throw Stop{fmt::format("{}: the final battle is never won", where())};
        checkDayLimit();
        buyUpgrades();
        const unsigned perHour = Savedata()->getSalesPerHour();
        idle = perHour > grown ? 0 : idle + 1;
        grown = std::max(grown, perHour);
        if (double(perHour) < double(goal) * kFinalTryShare && idle < kIdleRoundsBeforeTrying) {
            sellAway();
            continue;
        }
        idle = 0;
        if (auto penalty = SaveTime()->getBattlePenaltyTime(); penalty > 0) {
            run(fmt::format("away {}", penalty + 1));
            calm();
        }
        visitStall();
        const unsigned fought = Savedata()->getSalesPerHour();
        playBattle();
        // A win goes on to the ending's chapters; a loss back to the square.
        if (mDriver->game().sceneName() != kHome) break;
        // Lost again with a stall that has not grown since: it would be lost for ever.
        if (lostAt && fought <= *lostAt)
            throw Stop{fmt::format("{}: the final battle is lost twice at {} G an hour ({} G against {} G)", where(),
                                   fought, SaveUser()->getLastBattleSales(),
                                   SaveTown()->getLastBattleEnemyResult(kFinalTown))};
        lostAt = fought;
    }
    playFinale();
}

void Playthrough::playFinale() {
    // The ending chapters, the two choices (the answers that need no friendship), the congratulations and the
    // cast, until the title comes back.
    bool firstChoice = true;
    bool castSeen = false;
    std::string lastScene;
    for (int check = 0; mDriver->game().sceneName() != kTitle; ++check) {
        if (check > kMostFinaleChecks) throw Stop{fmt::format("{}: the ending never reaches the title", where())};
        // Each scene of the ending is named as it comes, and the cast once it rolls.
        if (const std::string scene = mDriver->game().sceneName(); scene != lastScene) {
            reportChapters();
            mOutput << fmt::format("ending: {} (day {:.1f})\n", scene, gameDays());
            lastScene = scene;
        }
        if (auto* running = engine::Director::instance().runningScene();
            !castSeen && running && findVisible<CStaffRoll>(*running)) {
            castSeen = true;
            reportChapters();
            mOutput << fmt::format("the cast rolls (day {:.1f})\n", gameDays());
        }
        std::optional<ButtonInfo> choice;
        for (auto& button : buttons())
            if (button.enabled && button.handler == "onButtonPushed" &&
                button.tag == (firstChoice ? kFreeFirstChoice : kFreeSecondChoice))
                choice = button;
        if (choice) {
            // The answer is asked back; yes.
            tapBox(*choice);
            settle();
            if (auto yes = topButton("onAddedButtonPushed")) {
                tapBox(*yes);
                settle();
            }
            firstChoice = false;
            continue;
        }
        // The chapters' pages, the congratulations and the cast each go on with their next button.
        if (topButton("onNextButtonPushed") && mDriver->press("onNextButtonPushed", std::nullopt).empty()) continue;
        run("read");
        run(fmt::format("wait {}", kCheckSeconds));
    }
    reportChapters();
    if (!castSeen) throw Stop{"the ending reaches the title without the cast"};
    enter(Phase::Cleared);
}

void Playthrough::reportChapters() {
    // Chapters come town by town, not in their numbers' order: each is named on the first check after it played.
    if (!mDriver) return;
    for (unsigned chapter = 1; chapter <= kLastChapter; ++chapter) {
        if (mChaptersSeen.count(chapter) || !SaveStory()->getPlayed(chapter)) continue;
        mChaptersSeen.insert(chapter);
        mOutput << fmt::format("chapter {} (day {:.1f})\n", chapter, gameDays());
    }
}

Playthrough::Result Playthrough::run() {
    Result result;
    try {
        if (mResume) {
            restart();
            run(fmt::format("wait {}", kBootSeconds));
            // What was played before is not news (the splash has read the saves by now).
            for (unsigned chapter = 1; chapter <= kLastChapter; ++chapter)
                if (SaveStory()->getPlayed(chapter)) mChaptersSeen.insert(chapter);
            run("press onStartButtonPushed");
            settle();
            playChapters();
            calm();
            if (mExpectedPlace) {
                mPhase = Phase::Towns;
                mPhaseShown = true;
                expectPlace(*mExpectedPlace);
            }
            expectScene(kHome, "starting again on earlier saves");
            if (!SaveUser()->getTutorialFinished(kLastFirstTutorial))
                throw Stop{"the saves to resume from are from before the first battles"};
        } else {
            std::error_code error;
            if (!std::filesystem::is_empty(mOptions.saves, error) && !error)
                throw Stop{fmt::format("the save folder {} is not empty", mOptions.saves)};
            restart();
            playOpening();
            reportChapters();
            playStoryTutorial();
            reportChapters();
            playSelling();
            reportChapters();
            playFirstBattles();
            reportChapters();
        }
        playTowns();
        reportChapters();
        playEnding();
    } catch (const Stop& stop) {
        reportChapters();
        result.stop = stop.reason;
    } catch (const Restart& restart) {
        reportChapters();
        result.restartAt = restart.place;
        mOutput << fmt::format("closing the game in town {} (day {:.1f})\n", restart.place.town, gameDays());
    }
    result.reached = mPhase;
    if (mDriver) {
        result.gameDays = (mDriver->now() - mStartClock) / kSecondsPerDay;
        result.clock = std::int64_t(mDriver->now());
    }
    if (result.restartAt) {
        // Neither cleared nor ended: the next process takes the road up.
    } else if (result.stop.empty()) {
        mOutput << fmt::format("cleared ({:.1f} days)\n", result.gameDays);
    } else {
        mOutput << fmt::format("the road ends in {}: {} ({:.1f} days)\n", phaseName(result.reached), result.stop,
                               result.gameDays);
    }
    if (mDriver) mDriver->quit();
    return result;
}

}  // namespace drive
