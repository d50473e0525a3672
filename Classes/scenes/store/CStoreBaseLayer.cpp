/*
 * Base of the store's tabs: builds the screen-sized layer and its table, slides them in and out,
 * and gives derived tabs shared dialogs and cockpit refreshes. init() creates the table first and
 * then calls the virtual setup(), where a tab loads its data and may call placeHeader(). The
 * dialog and counter helpers use no tab state, so a confirmation callback can still call them once
 * its tab has gone.
 */
#include "Classes/scenes/store/CStoreBaseLayer.h"

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"

using namespace engine;

bool CStoreBaseLayer::init() {
    if (!LayerColor::init({0, 0, 0, 0})) return false;
    setContentSize({ScreenWidth(), ScreenHeight()});
    mTableView =
        engine::create<TableView>(this, glm::vec2{ScreenWidth(), ScreenHeightDifference() + kTableExtraHeight});
    if (!mTableView) return false;
    mTableView->setTableDelegate(this);
    mTableView->setDirection(ScrollDirection::Vertical);
    mTableView->setVerticalFillOrder(FillOrder::TopDown);
    mTableView->setPosition(0, kTableBottom);
    addChild(mTableView);
    setup();
    return true;
}

void CStoreBaseLayer::show(float seconds) {
    setPosition(ScreenWidth(), 0);
    if (seconds <= 0) {
        setPosition(0, 0);
        return;
    }
    runAction(sineOut(moveTo(seconds, {0, 0})));
}

void CStoreBaseLayer::dismiss(float seconds, std::function<void()> then) {
    // The callback runs before removeSelf(), so the layer is still in the scene while `then`
    // executes.
    runAction(sequence(sineOut(moveTo(seconds, {ScreenWidth(), 0})), call([then = std::move(then)] {
                           if (then) then();
                       }),
                       removeSelf()));
}

void CStoreBaseLayer::onShortEgg() {
    confirm("金のタマゴが\n不足しています。\n今すぐ購入しますか？", "購入する", [] { CStoreScene::openEggShop(); });
}

void CStoreBaseLayer::confirm(const std::string& text, const std::string& button, std::function<void()> yes) {
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    message->setup("確認", text, "やめとく", nullptr);
    message->addButton(button, std::move(yes));
    message->show(true);
}

namespace {
// Null while no scene is current, in which case the counter refreshes do nothing.
CCockpit* runningCockpit() {
    auto* scene = CBaseScene::getCurrentScene();
    return scene ? scene->getCockpit() : nullptr;
}
}  // namespace

void CStoreBaseLayer::refreshMoney() {
    if (auto* cockpit = runningCockpit()) cockpit->updateMoney();
}

void CStoreBaseLayer::refreshEgg() {
    if (auto* cockpit = runningCockpit()) cockpit->updateEgg();
}

void CStoreBaseLayer::reloadKeepingOffset() {
    if (!mTableView) return;
    glm::vec2 offset = mTableView->contentOffset();
    mTableView->reloadData();
    // The list may have become shorter, which changes the lowest offset: a saved y of -400 against
    // a new minimum of -276 becomes -276.
    offset.y = std::max(offset.y, mTableView->minContainerOffset().y);
    mTableView->setContentOffset(offset);
}

void CStoreBaseLayer::placeHeader(engine::Node* header, float top, float height) {
    if (header) {
        header->setPosition(ScreenWidthHalf(), ScreenHeightDifference() + top);
        addChild(header);
    }
    if (mTableView) {
        // The height comes off the current view size, so a second call would shrink the table
        // again. This happens even when the header is null.
        mTableView->setViewSize(mTableView->viewSize() - glm::vec2{0, height});
        mTableView->reloadData();
    }
}
