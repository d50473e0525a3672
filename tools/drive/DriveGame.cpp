#include "tools/drive/DriveGame.h"

#include <cxxabi.h>
#include <picojson.h>

#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "Classes/CGameApplication.h"
#include "Classes/common/CPurchaseManager.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/event/COpeningLetter.h"
#include "Classes/common/event/CStaffRoll.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/debug/CDebugJobScene.h"
#include "Classes/scenes/debug/CDebugMenuScene.h"
#include "Classes/scenes/debug/CDebugPicnicScene.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/mission/CRankRewardWindows.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "Classes/scenes/title/CSplashScene.h"
#include "Classes/utility/CDate.h"
#include "Classes/utility/CPlatformHost.h"
#include "Classes/utility/CRandom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "host/desktop/DesktopPlatform.h"
#include "host/desktop/LocalStore.h"
#include "tools/drive/Scan.h"

namespace drive {

std::string className(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

namespace {

// The game with the desktop host in the phone's place, except that nothing leaves the driver: links, mail and
// the clipboard are noted, not opened, and the clock is the driver's.
class DriveGame : public Game {
public:
    DriveGame() : mPlatform(platformOptions()) {
        SetPurchaseService(&mStore);
        SetPlatformHost(&mPlatform);
    }
    ~DriveGame() override {
        SetPlatformHost(nullptr);
        SetPurchaseService(nullptr);
    }

    void setWallClock(std::int64_t seconds) override {
        mNow = seconds;
        CDate::setNow(seconds);
    }
    void seed(std::uint32_t seed) override { CRandom::initRand(seed); }
    void launch() override {
        CSplashScene::install();
        CGameApplication::instance().applicationDidFinishLaunching();
    }
    void step(float dt) override {
        CGameApplication::instance().step(dt);
        mPlatform.update(mInBackground);
    }
    void enterBackground() override {
        mInBackground = true;
        mStore.cancelOpenPurchase();
        CGameApplication::instance().applicationDidEnterBackground();
    }
    void enterForeground() override {
        mInBackground = false;
        CGameApplication::instance().applicationWillEnterForeground();
    }

    std::string sceneName() override {
        auto* scene = engine::Director::instance().runningScene();
        return scene ? className(typeid(*scene)) : "";
    }
    std::vector<std::string> openWindows() override {
        std::vector<std::string> names;
        for (auto* window : windows()) names.push_back(className(typeid(*window)));
        return names;
    }

    // The topmost talk, message, letter, tutorial card or reward: a message on its last page is closed with its only
    // button, a card with its close button, the others are tapped on their panels, as a reader would. While an
    // event script plays on without a talk (figures walking, a wait), or a scene change is under way, there is
    // nothing to tap yet but more to read.
    bool readStep(Driver& driver) override {
        // The cast is watched as it rolls, not read past.
        if (findNode<CStaffRoll>()) return false;
        auto open = windows();
        // Only the topmost window can be read; any other (a name to enter, a choice) waits for the player.
        if (!open.empty()) {
            auto window = open.rbegin();
            if (auto* message = dynamic_cast<CMessageWindow*>(*window)) {
                auto* layer = message->layer();
                bool lastPage = layer && layer->mpButtonNode && layer->mpButtonNode->isVisible();
                // A question with two answers is the player's to answer.
                if (lastPage && layer->mpAddedButton && layer->mpAddedButton->isVisible()) return !message->isActive();
                if (lastPage && layer->mpCancelButton) {
                    driver.tap(centreOf(*layer->mpCancelButton));
                } else if (layer && layer->getPanel()) {
                    driver.tap(centreOf(*layer->getPanel()));
                }
                return true;
            }
            if (auto* letter = dynamic_cast<COpeningLetter*>(*window)) {
                if (auto* layer = letter->layer(); layer && layer->isAcceptingTaps() && layer->getPanel())
                    driver.tap(centreOf(*layer->getPanel()));
                return true;
            }
            // A tutorial card or a reward is only read, and closed with its close button.
            if (dynamic_cast<CTutorialWindow*>(*window) || dynamic_cast<CRankRewardWindow*>(*window)) {
                auto* layer = (*window)->getLayer();
                if ((*window)->isActive() && layer && layer->getCloseButton() && layer->getCloseButton()->isVisible())
                    driver.tap(centreOf(*layer->getCloseButton()));
                return true;
            }
            if (auto* talk = dynamic_cast<CTalkWindow*>(*window)) {
                if (auto* layer = talk->getLayer(); layer && layer->getPanel())
                    driver.tap(centreOf(*layer->getPanel()));
                return true;
            }
            // One that is still opening or already closing is no question yet, or no longer.
            return !(*window)->isActive();
        }
        auto& director = engine::Director::instance();
        if (director.isInTransition() || director.isSceneChangePending()) return true;
        return findNode<CEventScreen>() != nullptr;
    }
    std::string savedJson() override {
        picojson::object sections;
        for (auto* section : Savedata()->getSections()) {
            picojson::object fields;
            section->_doSave(&fields);
            sections[section->getFilename()] = picojson::value(fields);
        }
        return picojson::value(sections).serialize();
    }
    bool openDebugScene(std::string_view name) override {
        // The home square or the stall straight away, with the atlases the splash would have loaded; the stall is
        // the one of the chef the shop section names.
        // The developer's scenes, which nothing of the game leads to.
        if (name == "menu" || name == "jobs" || name == "outings") {
            CSplashScene::setupResources();
            engine::Scene* scene = nullptr;
            if (name == "menu") scene = CDebugMenuScene::create();
            if (name == "jobs") scene = CDebugJobScene::create();
            if (name == "outings") scene = CDebugPicnicScene::create();
            return scene && engine::Director::instance().replaceScene(scene);
        }
        if (name != "home" && name != "shop") return false;
        CSplashScene::setupResources();
        if (name == "home") return engine::Director::instance().replaceScene(CHomeScene::create());
        auto* shop = engine::create<CShopScene>();
        if (!shop) return false;
        shop->setup(ShopCategory(SaveShop()->getChef()));
        return engine::Director::instance().replaceScene(shop);
    }

    std::optional<glm::vec2> tutorialHand() override {
        auto* arrow = findNode<CTutorialArrow>();
        auto* hand = arrow ? arrow->getHand() : nullptr;
        if (!hand || !hand->isVisible() || !hand->parent()) return std::nullopt;
        return hand->parent()->convertToWorldSpace(hand->position());
    }

private:
    // The first visible node of that class on the running scene, depth first.
    template <class T>
    static T* findNode() {
        auto* scene = engine::Director::instance().runningScene();
        return scene ? firstVisibleNode<T>(*scene) : nullptr;
    }
    // The windows open on the running scene, in drawing order.
    static std::vector<CWindowBase*> windows() {
        auto* scene = engine::Director::instance().runningScene();
        return scene ? visibleNodes<CWindowBase>(*scene) : std::vector<CWindowBase*>{};
    }
    static glm::vec2 centreOf(const engine::Node& node) { return node.convertToWorldSpace(node.contentSize() * 0.5f); }

    host::DesktopPlatform::Options platformOptions() {
        host::DesktopPlatform::Options options;
        options.launch = [this](const std::vector<std::string>& arguments) {
            mLaunched.push_back(arguments);
            return true;
        };
        options.clock = [this] { return double(mNow); };
        options.copyText = [this](const std::string& text) { mClipboard = text; };
        options.quit = [] {};
        options.appVersion = "1.0";
        return options;
    }

    std::int64_t mNow = 0;
    bool mInBackground = false;
    host::LocalStore mStore;
    host::DesktopPlatform mPlatform;
    std::vector<std::vector<std::string>> mLaunched;
    std::string mClipboard;
};

}  // namespace

std::unique_ptr<Game> makeGame() { return std::make_unique<DriveGame>(); }

}  // namespace drive
