// Tour stops of the common windows, each over the home square.
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
constexpr unsigned kTalkingChef = 2;
}

void addFrameStops(Stops& stops) {
    stops.add("message-window", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = MessageWindowOnRunningScene();
        if (!window) return std::string("no message window");
        window->setup("お知らせ",
                      "本日のおすすめは、ふわふわ卵のオムライスです。\nたくさん売って、町を元気にしましょう！",
                      "オッケー", nullptr);
        window->show(true);
        return std::string();
    });
    stops.add(
        "talk-window",
        [](Driver& driver) {
            if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
            auto* talk = engine::create<CTalkWindow>();
            if (!talk) return std::string("no talk window");
            talk->setup(kTalkingChef,
                        {DatabaseCharacter()->getDataWithID(kTalkingChef).getName(),
                         "今日はいい天気！ お客さんもたくさん来てくれそうだね。", nullptr},
                        nullptr);
            return showWindow(talk);
        },
        2.5f);
}

}  // namespace drive::tour
