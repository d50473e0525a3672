/*
 * Builds one action sequence for the whole cracker effect and runs it on the given sprite, so
 * picture, sound and follow-up keep their order without any state here.
 */
#include "Classes/common/CCracker.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr float kFadeInSeconds = 0.1f;
constexpr float kFrameSeconds = 0.05f;
constexpr float kPause = 0.2f;
constexpr float kFadeOutSeconds = 0.2f;
constexpr unsigned kBangFrame = 4, kFrames = 19;
}  // namespace

void playCracker(Sprite& cracker, const std::string& frameStem, const Ref<Action>& then) {
    cracker.setVisible(true);
    // Starts transparent so that the fade to 255 is seen from its beginning.
    cracker.setOpacity(0);
    Ref<Action> burst =
        sequence(fadeTo(kFadeInSeconds, 255), animate(numberedFrames(frameStem, 0, kBangFrame), kFrameSeconds),
                 delay(kPause), call([] { PlaySe(CVendraSound::SeCracker); }),
                 animate(numberedFrames(frameStem, kBangFrame, kFrames), kFrameSeconds), delay(kPause),
                 fadeTo(kFadeOutSeconds, 0));
    // Appended after the fade-out, so the follow-up starts once the sprite is transparent again.
    if (then) burst = sequence(burst, then);
    cracker.runAction(burst);
}
