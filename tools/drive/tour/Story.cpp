// Tour stops of the title and the story scenes.
#include "Classes/common/event/CEventActors.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/event/CNameEntryWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/congrats/CCongratsScene.h"
#include "Classes/scenes/congrats/COmakeScene.h"
#include "Classes/scenes/congrats/CReplayScene.h"
#include "Classes/scenes/story/CEventScene.h"
#include "Classes/scenes/story/CReplayWindow.h"
#include "Classes/scenes/story/CStoryListWindow.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
// Accepts null, so callers can pass on the result of a create call unchecked and still get a
// problem text. It runs no frames itself; the stop's settle time does that.
std::string enter(engine::Scene* scene) {
    if (!scene) return "no scene";
    if (!engine::Director::instance().replaceScene(scene)) return "the scene did not start";
    return {};
}

// Builds an event row from its eight text columns: three fixed ones, the code as a decimal number,
// then four parameters. row(CEventScreen::CodeWait, "30") fills the first parameter and leaves the
// other three empty, so the column count stays the same for each code.
CEventData row(unsigned code, std::string p1 = "", std::string p2 = "", std::string p3 = "", std::string p4 = "") {
    return CEventData(std::vector<std::string>{"0", "0", "", std::to_string(code), p1, p2, p3, p4});
}

// A scene playing `rows` on an event screen, which `then` may dress further.
std::string playEvent(std::vector<CEventData> rows, const std::function<void(CEventScreen&)>& then = nullptr) {
    auto* scene = engine::create<engine::Scene>();
    // The screen is made only if the scene was, so the one check below covers both.
    auto* screen = scene ? CEventScreen::create() : nullptr;
    if (!screen) return "no event screen";
    screen->setup(std::move(rows));
    scene->addChild(screen);
    if (auto problem = enter(scene); !problem.empty()) return problem;
    // Playing starts once the director has accepted the scene, and `then` comes after it, so its
    // changes land on a screen that is already playing its rows.
    screen->play(nullptr);
    if (then) then(*screen);
    return {};
}

// The first job of the first chef, to be acted out on the event stage.
unsigned firstJob() {
    // Goes by the job's type alone: the first entry in index order that is JobTypeSolo gives the
    // ID, and 0 stands for none found.
    for (unsigned index = 0; index < DatabaseJob()->getNumData(); ++index)
        if (const CJobData job = DatabaseJob()->getDataWithIndex(index); job.getJobType() == CJobData::JobTypeSolo)
            return job.getID();
    return 0;
}
}  // namespace

// A stop's place in the whole list is the number in its picture's file name, and allStops adds
// these first: "title" becomes 001-title.png. A stop inserted here renumbers the pictures of those
// after it.
void addStoryStops(Stops& stops) {
    stops.add(
        "title",
        [](Driver&) -> std::string {
            // The progress is written before the scene is created, so anything the scene reads
            // while it is being made is already the new state.
            useProgress(Progress::MidGame);
            return enter(engine::create<CTitleScene>());
        },
        4.0f);
    // Gives the stops story-congrats-2 and story-congrats-7; `partner` is copied into the lambda,
    // as the loop is over by the time it runs.
    for (unsigned partner : {2u, 7u}) {
        stops.add(
            "story-congrats-" + std::to_string(partner),
            [partner](Driver&) -> std::string {
                useProgress(Progress::Late);
                auto* congrats = CCongratsScene::create();
                if (congrats) congrats->setup(partner);
                return enter(congrats);
            },
            2.5f);
    }
    stops.add(
        "story-cast",
        [](Driver&) -> std::string {
            useProgress(Progress::Late);
            return enter(CReplayScene::create());
        },
        1.5f);
    stops.add("story-list", [](Driver& driver) -> std::string {
        // Late progress marks every story as played, so no chapter is missing from the list for
        // want of being played.
        if (auto problem = openScene(driver, "home", Progress::Late); !problem.empty()) return problem;
        auto* list = engine::create<CStoryListWindow>();
        if (list) list->setup();
        return showWindow(list);
    });
    stops.add("story-replay-window", [](Driver& driver) -> std::string {
        if (auto problem = openScene(driver, "home", Progress::Late); !problem.empty()) return problem;
        return showWindow(engine::create<CReplayWindow>());
    });
    stops.add("story-next-rank", [](Driver& driver) -> std::string {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = engine::create<CNextMissionWindow>();
        if (window) window->setup(3);
        return showWindow(window);
    });
    // An epilogue's slideshow half-way through its first step: the page slides in over the backdrop.
    stops.add(
        "story-epilogue",
        [](Driver&) -> std::string {
            useProgress(Progress::Late);
            // The settle time is taken from the slideshow's own step length, so the picture stays
            // at the half-way point if that constant changes. The closing wait row comes after the
            // row that waits for the slideshow.
            return playEvent(
                {row(CEventScreen::CodeFadeIn, "0"), row(CEventScreen::CodeSpecial, "後日談スチル", "開始", "1"),
                 row(CEventScreen::CodeSpecial, "後日談スチル", "次のコマ"),
                 row(CEventScreen::CodeSpecial, "後日談スチル", "待機"), row(CEventScreen::CodeWait, "30")});
        },
        CEpilogueBackground::kStepSeconds / 2);
    // The waiting crowd calling out on the square while the heroine acts out a chef's job among them.
    stops.add(
        "story-event-crowd",
        [](Driver&) -> std::string {
            useProgress(Progress::MidGame);
            return playEvent({row(CEventScreen::CodeChangeBg, "ユーカリ"),
                              row(CEventScreen::CodePlaceCharacter, "主人公", "320", "240", "下"),
                              row(CEventScreen::CodeWait, "30")},
                             [](CEventScreen& screen) {
                                 // The crowd and the job are started by direct calls, not by event
                                 // rows, and the crowd is set up as the waiting kind before it is
                                 // told to act.
                                 screen.getMob()->setup(CEventMob::KindWaiting);
                                 screen.getMob()->action(1);
                                 screen.getDotCharacter()->startJobAction(7, firstJob(), 1, nullptr);
                             });
        },
        1.2f);
    // A chef's first talk with its SKIP and LOG buttons in the top right corner.
    stops.add(
        "story-talk",
        [](Driver&) -> std::string {
            useProgress(Progress::MidGame);
            const auto talks = DatabaseTalk()->getDataWithCharacter(1);
            // front() on an empty list is undefined, so a character without talks has to end the
            // stop here with a problem text.
            if (talks.empty()) return "the first chef has no talk";
            auto* scene = engine::create<CTalkScene>();
            if (!scene) return "no talk scene";
            // The talk is given a callback that does nothing, as the stop needs nothing to follow
            // it.
            scene->setup(talks.front().getEventNo(), talks.front().getTitle(), [] {});
            return enter(scene);
        },
        2.0f);
    // Writes no progress of its own: the scene runs on the save data as they stand, which in a
    // whole tour are the MidGame ones of the stop before.
    stops.add(
        "story-bonus", [](Driver&) -> std::string { return enter(COmakeScene::create()); }, 1.0f);
    // The letter's name entry, empty and then with more typed than a name keeps: the widest letters, seven of
    // them, of which the box takes six.
    for (const bool typed : {false, true}) {
        // The same steps serve both stops; `typed` picks the name and, inside, whether text is
        // entered.
        stops.add(typed ? "name-entry-typed" : "name-entry", [typed](Driver& driver) -> std::string {
            if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
            auto* entry = engine::create<CNameEntryWindow>();
            auto* scene = runningScene();
            if (!entry || !scene) return "the name entry could not be made";
            scene->addChild(entry);
            entry->show(nullptr);
            // The box is asked for after the entry is shown. Without a box the typing is skipped
            // and the stop still succeeds with the entry as it is.
            if (auto* box = entry->layer()->getEditBox(); box && typed) {
                box->openKeyboard();
                box->insertText("ＷＷＷＷＷＷＷ");
                // Submitting ends the typing, so the picture shows what the box holds afterwards
                // and not a text still being entered.
                box->submit();
            }
            return {};
        });
    }
}

}  // namespace drive::tour
