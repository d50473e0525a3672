/*
 * Builds a scrolling grid of stills and shows a tapped one over the running scene. The layer's
 * loaded() makes the scroll view and setup() fills it, so setup() does nothing if the view is not
 * there yet. A tap goes from the button's callback to the window, which looks up the picture by
 * its id and hands it to a new viewer. The viewer is a child of the scene, not of the window, and
 * takes itself away when touched.
 */
#include "Classes/scenes/gallery/CStillListWindow.h"

#include <cmath>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/gallery/CStillListButton.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
constexpr const char* kMissingStill = "noimage_eventstill.png";
}

// ---- layer

void CStillListWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpScrollLayer", mpScrollLayer);
}

void CStillListWindowLayer::loaded() {
    if (!mpScrollLayer) return;
    mScrollView = engine::create<ScrollView>(mpScrollLayer->contentSize());
    if (!mScrollView) return;
    mScrollView->setDirection(ScrollDirection::Vertical);
    mScrollView->setAnchorPoint({0, 0});
    mScrollView->setPosition(0, 0);
    mpScrollLayer->addChild(mScrollView);
}

void CStillListWindowLayer::setup() {
    if (!mScrollView) return;
    Node* container = mScrollView->container();
    // Emptied first, so that another setup() does not double the buttons and their tags.
    container->removeAllChildren();
    const std::vector<CMemorialData> stills = DatabaseMemorial()->getAllData();
    const float width = mScrollView->viewSize().x;
    // Rounded up so that an odd last still gets a row: 5 stills make 3 rows and a container 160 *
    // 3 + 40 = 520 high.
    const float rows = std::ceil(float(stills.size()) / 2);
    mScrollView->setContainerSize({width, kRowStep * rows + kContentMargin});
    // With y growing upwards the first row has the highest position. For 5 stills top is 520 - 90
    // = 430, and the rows lie at 430, 270 and 110.
    const float top = kRowStep * rows + kContentMargin - kTopMargin;
    // Centres the pair of columns: a view 600 wide puts them at 175 and 425, both 125 from the
    // middle.
    const float left = (width - kColumnStep) / 2;
    for (unsigned i = 0; i < stills.size(); ++i) {
        auto* button = engine::create<CStillListButton>();
        if (!button) continue;
        button->setup(stills[i]);
        // An unplayed still keeps its place in the grid, but its button fails the hit test.
        button->setEnabled(SaveTalk()->getPlayed(stills[i].getKeyTalkID()));
        const unsigned row = i / 2, column = i % 2;
        button->setPosition(left + kColumnStep * float(column), top - kRowStep * float(row));
        // The tag is the still's index, by which buttonAt() finds the button.
        button->setTag(int(i));
        button->setScrollView(mScrollView);
        button->setGate(activeGate());
        button->setCallback([this](CStillListButton::TouchResult result, CStillListButton& touched) {
            if (result == CStillListButton::TouchResult::Tapped) window()->onStillSelected(touched.memorial().getID());
        });
        container->addChild(button);
    }
    mScrollView->setContentOffset(mScrollView->minContainerOffset(), false);
}

CStillListButton* CStillListWindowLayer::buttonAt(unsigned index) const {
    return mScrollView ? mScrollView->container()->childByTag<CStillListButton>(int(index)) : nullptr;
}

// ---- viewer

bool CStillViewer::init() {
    if (!Node::init()) return false;
    auto* touches = create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [this](const Touch&) {
        if (mShown) {
            mShown = false;
            if (mSprite) mSprite->setScale(0);
            // Leaving the parent may release the last other reference, and this handler is still
            // running.
            Ref<CStillViewer> keep(this);
            removeFromParent();
        }
        // Claimed even while the picture is not up yet, so the touch does not reach what lies
        // below.
        return true;
    };
    addListener(touches);
    return true;
}

void CStillViewer::show(const std::string& picture) {
    // A still whose picture is missing shows the locked picture rather than nothing.
    mSprite = Sprite::createWithFile(TextureCache::exists(picture) ? picture : kMissingStill);
    // The same name is tried first as a file, then as a sprite frame.
    if (!mSprite) mSprite = Sprite::createWithFrameName(kMissingStill);
    if (!mSprite) return;
    mSprite->setScale(0);
    addChild(mSprite);
    Ref<CStillViewer> self(this);
    // The flag is set by the action, not here, so a touch that comes before the picture has its
    // full scale does not close the viewer.
    mSprite->runAction(sequence(scaleTo(0, 1.0f), call([self] { self->mShown = true; })));
}

// ---- window

bool CStillListWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CStillListWindowLayer>("CStillListWindow", Beside::Closes);
    if (!mLayer) return false;
    mLayer->setup();
    return true;
}

void CStillListWindow::onStillSelected(unsigned memorialID) {
    PlaySe(CVendraSound::SeClick, 1.0f);
    auto* scene = Director::instance().runningScene();
    auto* viewer = create<CStillViewer>();
    if (!scene || !viewer) return;
    scene->addChild(viewer, CBaseScene::kTopZOrder);
    viewer->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
    viewer->show(DatabaseMemorial()->getDataWithID(memorialID).getFileName());
}
