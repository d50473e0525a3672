// The game on the desktop: one window, the saves in the user's data folder, and the frame loop.
#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "Classes/CGameApplication.h"
#include "Classes/common/CPurchaseManager.h"
#include "Classes/scenes/title/CSplashScene.h"
#include "Classes/utility/CPlatformHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Transition.h"
#include "engine/storage/FileUtils.h"
#include "host/desktop/DesktopPlatform.h"
#include "host/desktop/GameLoop.h"
#include "host/desktop/LocalStore.h"
#include "host/window/DesktopWindow.h"

namespace {

constexpr const char* kTitle = "ほかほかヴェンドラ3";
constexpr const char* kVersion = "1.0";

// The baked assets: installed, in share/vendra3/assets under the prefix of bin/vendra; built, in "assets" beside
// the program's folder (build/assets for build/release/vendra).
std::string assetsBesideProgram() {
    // readlink adds no terminating zero, so the string below is built from the returned length.
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // An empty result makes main leave the asset root as it is.
    if (length <= 0) return "";
    const auto above = std::filesystem::path(std::string(path, length)).parent_path().parent_path();
    std::error_code failed;
    // The overload with an error code does not throw: a folder that is missing or cannot be
    // examined falls through to the build layout.
    if (const auto installed = above / "share" / "vendra3" / "assets"; std::filesystem::is_directory(installed, failed))
        return installed.string();
    return (above / "assets").string();
}

// Tells the player why the game cannot start: on standard error, and in a window for one started from a menu.
void refuseToStart(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, message.c_str(), nullptr);
}

}  // namespace

int main() {
    auto& files = engine::FileUtils::instance();
    if (const std::string assets = assetsBesideProgram(); !assets.empty()) files.setAssetRoot(assets);
    // The lock is taken before the window opens and before the game starts, so a second copy ends
    // here without touching the saves of the first.
    switch (files.acquireSaveFolderLock()) {
        case engine::FolderLock::Result::Acquired:
            break;
        case engine::FolderLock::Result::Busy:
            refuseToStart(std::string(kTitle) + " is already running with the saves in " + files.writablePath() +
                          "\nほかほかヴェンドラ3はもう起動しています。");
            return 1;
        case engine::FolderLock::Result::Unwritable:
            refuseToStart("The save folder " + files.writablePath() + " cannot be written, so " + kTitle +
                          " cannot keep its saves there.\nセーブ用のフォルダに書き込めないため、起動できません。");
            return 1;
    }

    std::string error;
    host::DesktopWindow::Options options;
    options.title = kTitle;
    // Opened before the store and the platform are made, so it is destroyed after both of them.
    auto window = host::DesktopWindow::open(options, &error);
    if (!window) {
        std::fprintf(stderr, "%s cannot open its window: %s\n", kTitle, error.c_str());
        return 1;
    }
    engine::FadeTransition::waitForPictures(true);
    // A missing sound device is logged and the game goes on; only the lock and the window can stop
    // the start.
    if (!engine::AudioEngine::instance().open()) engine::logInfo("no sound device: the game plays silent");

    host::LocalStore store;
    SetPurchaseService(&store);
    host::DesktopPlatform::Options platformOptions;
    // Captures the window variable by reference, so it may be called only while main is running.
    platformOptions.quit = [&] { window->requestQuit(); };
    platformOptions.appVersion = kVersion;
    host::DesktopPlatform platform(platformOptions);
    SetPlatformHost(&platform);

    host::connectWindow(*window, store);
    // Has to come before launching, which runs the first scene.
    CSplashScene::install();
    CGameApplication::instance().applicationDidFinishLaunching();
    // The platform host and the purchase service must both be set by now, as the game reaches them
    // through these global pointers.
    host::runFrames(*window, platform);
    // Both pointers refer to locals of main. They are cleared before those locals are destroyed,
    // so that nothing that outlives main can reach them.
    SetPlatformHost(nullptr);
    SetPurchaseService(nullptr);
    return 0;
}
