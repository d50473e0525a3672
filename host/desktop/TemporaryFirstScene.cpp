/*
 * Builds a plain scene with the game's title centred on a coloured layer, and hands the back key
 * to the game's own handler. The class stays private to this file; callers get it from the factory
 * as an engine::Scene.
 */
#include "host/desktop/TemporaryFirstScene.h"

#include "Classes/common/CFonts.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace host {
namespace {

constexpr engine::Color4B kBackground{250, 236, 210, 255};
constexpr engine::Color3B kInk{120, 60, 30};

class TemporaryFirstScene : public CBaseScene {
public:
    bool init() override {
        if (!CBaseScene::init()) return false;
        addChild(engine::create<engine::LayerColor>(kBackground));
        // Without a label the scene still opens, just with no title.
        if (auto* title = engine::create<engine::Label>("ほかほかヴェンドラ3", kDisplayFont, 48.0f)) {
            title->setColor(kInk);
            title->setAnchorPoint({0.5f, 0.5f});
            title->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
            addChild(title);
        }
        auto* keys = engine::create<engine::KeyListener>();
        // Captures nothing, so the handler does not depend on the scene's lifetime. Keys other
        // than Back are ignored.
        keys->pressed = [](engine::KeyCode key) {
            if (key == engine::KeyCode::Back) CPlatformUtility::onBackKeyPushed();
        };
        addListener(keys);
        return true;
    }
};

}  // namespace

engine::Scene* createTemporaryFirstScene() { return engine::create<TemporaryFirstScene>(); }

}  // namespace host
