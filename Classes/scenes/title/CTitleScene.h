#pragma once

#include <string>
#include <vector>

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"
#include "engine/render/Renderer.h"

class CTitleScene;

// The few steps that only the phone build takes (its start-up wait, leaderboard timing and button offsets).
inline constexpr bool kPhoneBuild = false;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// The title's view: the logo that unfolds and bobs, the start button and the version.
class CTitleLayer : public CCCBLayer<CTitleLayer> {
public:
    static constexpr int kWobbleTag = 101;

    CTitleScene* getScene() const { return mScene; }
    void setScene(CTitleScene* scene) { mScene = scene; }
    void showButton();
    void startLogoAnimation();
    void onLogoButtonPushed();

    engine::ControlButton* mpStartButton = nullptr;
    engine::ControlButton* mpRestartButton = nullptr;
    engine::Sprite* mpLogo = nullptr;
    engine::ControlButton* mpLogoButton = nullptr;
    engine::ControlButton* mpSecretButton = nullptr;
    engine::Label* mpVersionLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CTitleScene* mScene = nullptr;
};

// The title screen: title music, the logo, the start button; a new game first plays the opening chapter, a started
// one goes home. A newly published notice is shown once.
class CTitleScene : public CBaseScene {
public:
    static constexpr unsigned kOpeningChapter = 1;
    static constexpr float kOpeningFade = 1.0f;
    static constexpr unsigned kSecretTaps = 10;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    void onStartButtonPushed();
    void onRestartButtonPushed() {}
    void onSecretButtonPushed();
    void checkInformation();
    CTitleLayer* getLayer() const { return mLayer; }

    // What the player is told of the sections the load lost or repaired, one page each for the lost ones, the
    // repaired ones and a new game that starting would begin; empty when there were none.
    static std::vector<std::string> damagedSavePages();
    // The player's name for a section's record ("お店の記録" for "shop.dat").
    static std::string sectionTitle(const std::string& filename);

    // Whether a notice's link may be opened: web pages and the store's own scheme only.
    static bool isOpenableLink(const std::string& link);
    // A fetched notice: shown once, on the title only, when its number is newer than the last shown.
    static void showInformation(unsigned no, const std::string& title, std::vector<std::string> messages,
                                const std::string& action, const std::string& url);

private:
    // Tells the player, once a run, of the sections the load lost or repaired; false when there was nothing.
    bool showDamagedSaves();

    CTitleLayer* mLayer = nullptr;
    unsigned mSecretTaps = 0;
    // The UI atlas page, which every scene after the title draws, decoded while the title is shown.
    engine::Ref<engine::Texture> mUiPage;
};
