/*
 * Feeds touches through the fixture's dispatcher to a slider and a two-item menu, then compares
 * what their handlers collected with the exact list expected. The handlers write to local vectors,
 * so a missing call shows up just as an extra one does.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

using SliderTest = UiFixture;

TEST_F(SliderTest, DraggingSetsTheValueAndTellsEveryStep) {
    auto* slider = create<Slider>("white", "white", "grey");
    ASSERT_NE(slider, nullptr);
    slider->setContentSize({200, 16});
    slider->setPosition({300, 300});  // covers 200..400
    std::vector<float> heard;
    slider->setValueChangedHandler([&](Slider& sender) { heard.push_back(sender.value()); });
    scene->addChild(slider);

    input().touchBegan(0, {250, 300});
    input().touchMoved(0, {300, 302});
    input().touchMoved(0, {350, 340});  // off the bar, still following
    input().touchMoved(0, {500, 300});
    input().touchEnded(0, {500, 300});
    // Each value is (x - 200) / 200: 250 gives 0.25, and 500 lies past the right end and clamps to
    // 1. The release at the same x adds no fifth entry.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->thumbSprite()->position().x, 200);
    EXPECT_FLOAT_EQ(slider->barSprite()->contentSize().x, 200);

    slider->setValue(-3);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(slider->barSprite()->isVisible());
    slider->setEnabled(false);
    tap({300, 300});
    // Still the four from the drag: neither setValue(-3) nor the tap on the disabled slider
    // reached the handler.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(create<Slider>("white", "absent", "grey"), nullptr);
}

using MenuTest = UiFixture;

TEST_F(MenuTest, TheItemUnderTheFingerAnswersItsRelease) {
    auto* menu = create<Menu>();
    scene->addChild(menu);
    std::vector<int> pressed;
    for (int index = 0; index < 2; ++index) {
        auto* item = create<MenuItem>("white", "grey");
        ASSERT_NE(item, nullptr);
        item->setPosition({100.0f + 40 * index, 100});
        item->setTag(index);
        item->setHandler([&](MenuItem& sender) { pressed.push_back(sender.tag()); });
        menu->addItem(item);
    }
    auto* first = menu->childByTag<MenuItem>(0);
    input().touchBegan(0, {100, 100});
    EXPECT_TRUE(first->isSelected());
    input().touchEnded(0, {102, 104});
    EXPECT_FALSE(first->isSelected());
    input().touchBegan(0, {100, 100});
    input().touchMoved(0, {140, 100});
    EXPECT_FALSE(first->isSelected());  // the selection follows the finger
    input().touchEnded(0, {140, 100});
    input().touchBegan(0, {100, 100});
    input().touchMoved(0, {100, 300});
    input().touchEnded(0, {100, 300});  // released on no item
    first->setEnabled(false);
    tap({100, 100});
    // 0 comes from the first tap and 1 from the press that slid to the second item. The release on
    // empty ground and the tap on the disabled item add nothing.
    EXPECT_EQ(pressed, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace engine::testing
