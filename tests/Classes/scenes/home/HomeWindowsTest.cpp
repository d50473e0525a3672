/*
 * Checks three home windows by their texts, pictures and closing rules: the new-partner notice,
 * the outing question and the memorial item. Expected texts are mostly built from the character
 * tables, using the first partner listed there. The first two windows are set up, added to the
 * scene and shown with a callback that raises a shared counter, so a test can tell how often a
 * window reported back. The memorial window is only set up and read, without being shown.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CMemorialItemWindow.h"
#include "Classes/scenes/home/window/CNewPartnerWindow.h"
#include "Classes/scenes/home/window/CPicnicConfirmWindow.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

constexpr int kOpenFrames = 12;
// At 60 frames a second this is 2.5 s, which leaves half a second for the growing itself.
constexpr int kButtonFrames = 150;  // the new-partner close button grows in after 2 s

class HomeWindowsTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
        for (const char* atlas : {"characterAtlas", "fairEffectAtlas"})
            engine::SpriteFrameCache::instance().addAtlas(atlas);
        partner = DatabaseCharacter()->getPartnerData().front();
    }
    static std::string line(CNewPartnerWindow* window, int tag) {
        auto* label = window->layer()->getPanel()->childByTag<engine::Label>(tag);
        // A missing label gives an empty string, so the comparison fails with a readable message
        // instead of following a null pointer.
        return label ? label->string() : "";
    }
    CCharacterData partner;
    // Raised by the callbacks of the windows. A test that opens several windows has to set it back
    // to 0 for each.
    int calls = 0;
};

TEST_F(HomeWindowsTest, TheNewPartnerWindowNamesThePartnerAndItsChefAndOnlyItsButtonClosesIt) {
    engine::Ref<CNewPartnerWindow> window(engine::create<CNewPartnerWindow>());
    window->setup(partner.getID());
    scene->addChild(window.get());
    window->show([this] { ++calls; });
    EXPECT_EQ(layoutFaults(), "");
    // The partner's shop ID doubles as the category under which its chef is found.
    const std::string chef = DatabaseMainCharacter()->getDataWithCategory(partner.getShopID()).getName();
    EXPECT_EQ(line(window.get(), 1), partner.getName() + "が仲間に加わった！");
    EXPECT_EQ(line(window.get(), 2), chef + "の料理の\n最大レベルがUPした！");
    EXPECT_EQ(line(window.get(), 3), chef + "の行える\n営業が増えた！");
    // Waits until the close button is there, so the tap beside the panel is ignored by rule and
    // not merely because the window is still opening.
    frames(kButtonFrames);
    tap({20, 20});
    frames(kOpenFrames);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(window->isActive());
    window->onCloseButtonPushed();
    // The second push arrives while the window is closing and must not run the callback again.
    window->onCloseButtonPushed();
    EXPECT_EQ(calls, 1);
    frames(kOpenFrames);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(HomeWindowsTest, TheOutingQuestionGoesOnlyWithOKAndATapBesideCancels) {
    struct Case {
        const char* how;
        int calls;
    };
    // An OK during the opening is ignored, so "early ok" expects 0 calls, just as a tap beside the
    // panel does. Only an OK after the opening expects 1.
    for (const Case& test : {Case{"ok", 1}, Case{"beside", 0}, Case{"early ok", 0}}) {
        calls = 0;
        engine::Ref<CPicnicConfirmWindow> window(engine::create<CPicnicConfirmWindow>());
        window->setup(partner.getID());
        scene->addChild(window.get());
        window->show([this] { ++calls; });
        EXPECT_EQ(window->layer()->mpTextLabel->string(), partner.getName() + "と一緒に\nおでかけしますか？");
        const std::string how = test.how;
        if (how == "early ok") window->onOKButtonPushed();
        frames(kOpenFrames);
        if (how == "ok") {
            window->onOKButtonPushed();
            window->onOKButtonPushed();
        }
        if (how == "beside") tap({20, 20});
        // The early push did not close the window, so only the other two cases wait for it to
        // leave the scene.
        if (how != "early ok") {
            frames(kOpenFrames);
            EXPECT_EQ(window->parent(), nullptr) << how;
        }
        EXPECT_EQ(calls, test.calls) << how;
        // In the "early ok" case the window is still in the scene here and would lie under the
        // next case's window. In the other cases it has already gone.
        window->removeFromParent();
    }
}

TEST_F(HomeWindowsTest, TheMemorialItemWindowShowsTheStillTheTitleOfItsTalkAndTheWordsSpokenOverIt) {
    engine::SpriteFrameCache::instance().addAtlas("storeAtlas");  // the layout's blank picture
    struct Case {
        unsigned memorial;
        const char* title;
        const char* picture;
        const char* words;
    };
    // The words are the first spoken after the still appears in its talk, with the speaker before them.
    for (const Case& test :
         {Case{1, "みんなのおねぇさん【3】", "button_eventstill_1_1.png", "ユーカリ「……きゅうじゅうはち。"},
          Case{13, "ビビッと発明日誌【5】", "button_eventstill_11_1.png", "ネリネ「……すぅ……すぅ……。」"}}) {
        engine::Ref<CMemorialItemWindow> window(engine::create<CMemorialItemWindow>());
        window->setup(test.memorial);
        const CMemorialItemWindowLayer* layer = window->layer();
        EXPECT_EQ(layer->mpNameLabel->string(), test.title);
        EXPECT_EQ(layer->mpIcon->spriteFrame(), engine::SpriteFrameCache::instance().frame(test.picture));
        // The comparison above would also hold if both frames were null, so the picture's presence
        // is checked separately.
        EXPECT_NE(layer->mpIcon->spriteFrame(), nullptr) << test.picture;
        EXPECT_TRUE(layer->mpTextLabel->string().starts_with(test.words)) << layer->mpTextLabel->string();
        // The line must run to its closing bracket. The first case gives only the beginning of its
        // words, so this is what checks the end.
        EXPECT_TRUE(layer->mpTextLabel->string().ends_with("」"));
    }
    // An item that does not exist leaves the window as its layout drew it.
    engine::Ref<CMemorialItemWindow> unknown(engine::create<CMemorialItemWindow>());
    unknown->setup(2);
    EXPECT_EQ(unknown->layer()->mpNameLabel->string(), "");
    EXPECT_EQ(CMemorialItemWindow::memorialLine(2), "");
    EXPECT_EQ(layoutFaults(), "");
}

}  // namespace
