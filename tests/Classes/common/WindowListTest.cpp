/*
 * Exercises CWindowList through a small window made for the tests, whose two layouts are written
 * to the fixture's folder before the window is created. Creating the window attaches a layer,
 * which binds the table and hands it to the list; menu() then sets the items and starts the
 * opening. The tests read rows back through rowAt() and check that buttons and taps count only
 * while the window is open.
 */
#include <gtest/gtest.h>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "WindowFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;

// A list of 300 x 240 on the panel; rows of 80 with a name and a buy button.
constexpr const char* kMenuLayout = R"(<layer class="CSampleMenu">
  <colorLayer member="mpWindowLayer" position="120,418" size="400,300" fill="#FFF8E7">
    <tableView member="mpTableView" size="300,240" position="50,30"/>
  </colorLayer>
</layer>)";
// The button is 90 wide around x 240, so it covers 195 to 285 of the row. A tap at x 60 therefore
// meets the row and not the button.
constexpr const char* kRowLayout = R"(<node class="CSampleCell" size="300,80">
  <label member="mpNameLabel" fontSize="20" position="10,40" anchor="0,0.5"/>
  <button member="mpBuyButton" handler="onBuyButtonPushed" size="90,50" position="240,40" anchor="0.5,0.5"/>
</node>)";

// The names given in bind() must match the member and handler names in kRowLayout, since that is
// how the two pointers and the press are linked.
class CSampleNode : public CCCBNode<CSampleNode> {
public:
    Label* mpNameLabel = nullptr;
    ControlButton* mpBuyButton = nullptr;
    std::function<void()> bought;

protected:
    void bind(CLayoutBindings& layout) override {
        layout.member("mpNameLabel", mpNameLabel);
        layout.member("mpBuyButton", mpBuyButton);
        layout.buttonWhileActive("onBuyButtonPushed", [this](ControlButton& button) {
            if (bought && &button == mpBuyButton) bought();
        });
    }
};

class CSampleMenu;

class CSampleMenuLayer : public CWindowLayerOf<CSampleMenuLayer, CSampleMenu> {
public:
    TableView* mpTableView = nullptr;
    CWindowList<std::string, CSampleNode> list{"CSampleCell",
                                               [this](CSampleNode& row, const std::string& name, std::size_t) {
                                                   row.mpNameLabel->setString(name);
                                                   // Text and callback are set together, so a row
                                                   // filled again for another item does not keep the
                                                   // old purchase. The name is copied because the items
                                                   // may be replaced before a press.
                                                   row.bought = [this, name] { boughtItems.push_back(name); };
                                               }};
    std::vector<std::string> boughtItems;

protected:
    void bind(CLayoutBindings& layout) override { layout.member("mpTableView", mpTableView); }
    // bind() only registers the pointer, so the list can take the table no earlier than here.
    void loaded() override { list.attach(mpTableView, activeGate()); }
};

class CSampleMenu : public CWindowBase {
public:
    bool init() override {
        if (!CWindowBase::init()) return false;
        layer = attachLayer<CSampleMenuLayer>("CSampleMenu", Beside::Closes);
        return layer != nullptr;
    }
    CSampleMenuLayer* layer = nullptr;
};

class WindowListTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeLayout("CSampleMenu", kMenuLayout);
        writeLayout("CSampleCell", kRowLayout);
    }
    // The returned window has begun to open but is not active yet: no frame has run since
    // show(true).
    CSampleMenu* menu(std::size_t rows) {
        auto* window = create<CSampleMenu>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        scene->addChild(window);
        std::vector<std::string> names;
        for (std::size_t index = 0; index < rows; ++index) names.push_back("item " + std::to_string(index));
        window->layer->list.setItems(names);
        window->show(true);
        return window;
    }
};

TEST_F(WindowListTest, RowsShowTheirItemsAndReuseTheirCells) {
    auto* window = menu(20);
    auto& list = window->layer->list;
    ASSERT_NE(list.rowAt(0), nullptr);
    EXPECT_EQ(list.rowAt(0)->mpNameLabel->string(), "item 0");
    EXPECT_EQ(list.rowAt(2)->mpNameLabel->string(), "item 2");
    EXPECT_EQ(list.rowAt(10), nullptr);                                    // out of view
    EXPECT_EQ(window->layer->mpTableView->container()->childCount(), 3u);  // 240 / 80 rows in view, no more

    // The shorter list must also drop row 2, which showed "item 2" until now.
    list.setItems({"melon bread", "croissant"});
    EXPECT_EQ(list.rowAt(0)->mpNameLabel->string(), "melon bread");
    EXPECT_EQ(list.rowAt(2), nullptr);
}

TEST_F(WindowListTest, RowButtonsAndTapsActOnlyWhileTheWindowIsOpen) {
    auto* window = menu(5);
    std::vector<std::size_t> touched;
    window->layer->list.setTouched([&](const std::string&, std::size_t index) { touched.push_back(index); });
    auto* row = window->layer->list.rowAt(1);
    // No frame has run, so the window is still opening and the press must buy nothing.
    row->mpBuyButton->press();
    EXPECT_TRUE(window->layer->boughtItems.empty());
    frames(8);
    row->mpBuyButton->press();
    EXPECT_EQ(window->layer->boughtItems, std::vector<std::string>{"item 1"});

    // a tap on the first row, which starts at the top of the view
    tap({120 + 50 + 60, 418 + 30 + 240 - 40});
    // The tap at (230, 648) is 40 below the table's top edge at 688, the middle of the 80-high
    // first row.
    EXPECT_EQ(touched, std::vector<std::size_t>{0});
    window->dismiss(true);
    // No frame runs after dismiss(), so taps must stop as soon as closing begins.
    tap({120 + 50 + 60, 418 + 30 + 240 - 40});
    EXPECT_EQ(touched, std::vector<std::size_t>{0});
}

}  // namespace
