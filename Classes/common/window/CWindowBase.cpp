/*
 * Runs the life of a pop-up window and keeps notices readable in front of windows. A window moves
 * from show through its opening motion to active, and from dismiss through its closing motion to
 * removal; the layer's active flag gates input, while mUp covers the opening motion too. Windows
 * find each other by walking the running scene, which is how a veil is laid and how notices learn
 * which heights are taken. Notices recompute their height every frame from the height they asked
 * for.
 */
#include "Classes/common/window/CWindowBase.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Classes/common/CVendraSound.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
constexpr float kScaleSeconds = 0.1f;
constexpr float kCloseButtonSeconds = 0.1f;
// Ink at 40 %: the window beneath stays legible but reads as behind.
constexpr Color4B kVeil{62, 32, 36, 0};
constexpr std::uint8_t kVeilOpacity = 102;
// Below the layer, which is added at z 0.
constexpr int kVeilZ = -1;

// Just off the left edge of the screen, at the button's height.
glm::vec2 offScreenLeft(const Node& button) { return {-button.contentSize().x * button.scaleX(), button.y()}; }
}  // namespace

// ---- layer

void CWindowLayer::bindLayout(engine::LayoutBindings& bindings) {
    // The gate goes in before any binding is made, so buttons that a subclass binds with
    // buttonWhileActive follow this layer's active flag.
    CLayoutBindings layout(bindings, gate());
    layout.member("mpWindowLayer", mpWindowLayer);
    bind(layout);
}

void CWindowLayer::bindCloseButton(CLayoutBindings& layout) {
    layout.member("mpCloseButton", mpCloseButton);
    layout.buttonWhileActive("onCloseButtonPushed", [this](Node&) {
        // The layout is read before attach hands the layer its window, so mWindow starts out null.
        if (mWindow) mWindow->onCloseButtonPushed();
    });
}

// With Claim::Nothing no listener is made at all. With Claim::Everything a touch off the panel is
// taken too, but onPanelTouched still hears only those on it.
void CWindowLayer::onNodeLoaded() {
    if (claim() != Claim::Nothing) {
        auto* listener = create<TouchListener>();
        listener->swallowTouches = true;
        listener->began = [this](const Touch& touch) {
            const bool onPanel = mpWindowLayer && mpWindowLayer->hitTest(touch.location);
            if (onPanel) onPanelTouched();
            return onPanel || claim() == Claim::Everything;
        };
        addListener(listener);
    }
    loaded();
    // Where the window's own set-up left it.
    if (mpCloseButton) {
        // Read after loaded(), because the slide ends at this position and a subclass may have
        // moved the button there.
        mCloseButtonPosition = mpCloseButton->position();
        mpCloseButton->setVisible(false);
    }
}

// ---- window

void CWindowBase::attach(CWindowLayer* layer, Beside beside) {
    if (beside != Beside::PassesThrough) {
        auto* listener = create<TouchListener>();
        listener->swallowTouches = true;
        // The touch is taken even when onTouchBeside does nothing, so a tap during the opening or
        // closing motion does not fall through to the scene behind.
        listener->began = [this, beside](const Touch&) {
            if (beside == Beside::Closes) onTouchBeside();
            return true;
        };
        addListener(listener);
    }
    mBeside = beside;
    mLayer = layer;
    layer->setWindow(this);
    layer->setVisible(false);
    addChild(layer);
}

void CWindowBase::onTouchBeside() {
    // Without this check a tap during the motions would still click, though dismiss would ignore
    // it.
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    onCloseButtonPushed();
}

Ref<Action> CWindowBase::openingMotion() { return scaleTo(kScaleSeconds, 1.0f); }

namespace {
// Whether the node and every node above it are visible.
bool isShown(const Node& node) {
    for (const Node* at = &node; at; at = at->parent())
        if (!at->isVisible()) return false;
    return true;
}

// Walks the tree in drawing order until `self`; answers true when it met an up window before it.
template <class IsUp>
bool upWindowBefore(const Node& node, const Node& self, const IsUp& isUp, bool& reached) {
    // `reached` tells the two false answers apart: a branch without an up window lets the walk go
    // on, while meeting `self` ends it at every level. Nodes drawn after `self`, and its own
    // children, are therefore not looked at. A window that encloses `self` counts, since a child
    // is tested before its subtree.
    for (const auto& child : node.children()) {
        if (child.get() == &self) {
            reached = true;
            return false;
        }
        if (isUp(*child)) return true;
        if (upWindowBefore(*child, self, isUp, reached)) return true;
        if (reached) return false;
    }
    return false;
}
}  // namespace

bool CWindowBase::isOverAnotherWindow() const {
    const Node* scene = Director::instance().runningScene();
    // A window shown before it is added to a scene gets no veil.
    if (!scene || !this->scene()) return false;
    bool reached = false;
    return upWindowBefore(
        *scene, *this,
        [](const Node& node) {
            const auto* window = dynamic_cast<const CWindowBase*>(&node);
            return window && window->mUp && window->mBeside != Beside::PassesThrough && isShown(*window);
        },
        reached);
}

void CWindowBase::veilWindowsBeneath(bool animated) {
    // A window keeps one veil, so calling show again does not darken the screen twice.
    if (mVeil || mBeside == Beside::PassesThrough || !isOverAnotherWindow()) return;
    const glm::vec2 screen = Director::instance().designSize();
    auto* veil = create<LayerColor>(kVeil, screen.x, screen.y);
    // The veil is a child of the window, so the screen's corner is converted into the window's
    // space; it covers the screen wherever the window stands.
    veil->setPosition(convertToNodeSpace({0, 0}));
    veil->setOpacity(animated ? 0 : kVeilOpacity);
    addChild(veil, kVeilZ);
    if (animated) veil->runAction(fadeTo(kScaleSeconds, kVeilOpacity));
    mVeil = veil;
}

// Without animation or without a panel, the window is active and onWindowShown has run before this
// returns. Otherwise both wait for the motion to end, and until then isUp() is true but isActive()
// is false, so dismiss does nothing.
void CWindowBase::show(bool animated) {
    if (!mLayer) return;
    veilWindowsBeneath(animated);
    mUp = true;
    mLayer->setVisible(true);
    Node* panel = mLayer->getPanel();
    if (!animated || !panel) {
        onWindowOpened();
        return;
    }
    // Drops a motion still running, along with the call at its end, so that onWindowOpened does
    // not run for it as well.
    panel->stopAllActions();
    panel->setScale(0);
    panel->runAction(sequence(openingMotion(), call([this] { onWindowOpened(); })));
}

void CWindowBase::onWindowOpened() {
    // Set before onWindowShown, so that the hook can already dismiss the window.
    mLayer->setActive(true);
    bringCloseButtonIn();
    onWindowShown();
}

void CWindowBase::bringCloseButtonIn() {
    Node* button = mLayer->getCloseButton();
    if (!button) return;
    button->setVisible(true);
    // With Pop and Stay the button simply appears where it is.
    if (closeMotion != CloseMotion::Slide) return;
    button->stopAllActions();
    button->setPosition(offScreenLeft(*button));
    button->runAction(moveTo(kCloseButtonSeconds, mLayer->getCloseButtonPosition()));
}

void CWindowBase::takeCloseButtonOut() {
    Node* button = mLayer->getCloseButton();
    if (!button || !button->isVisible()) return;
    button->stopAllActions();
    // Stay matches neither line: the button keeps its place until the window is removed.
    if (closeMotion == CloseMotion::Slide) button->runAction(moveTo(kCloseButtonSeconds, offScreenLeft(*button)));
    if (closeMotion == CloseMotion::Pop) button->runAction(scaleTo(kCloseButtonSeconds, 0));
}

void CWindowBase::dismiss(bool animated) {
    if (!isActive()) return;
    // Cleared first, so a second dismiss during the closing motion returns at the top and the
    // dismissed callback runs once.
    mLayer->setActive(false);
    mUp = false;
    if (mVeil) {
        // The opening fade may still be running and would pull against this one.
        mVeil->stopAllActions();
        mVeil->runAction(fadeTo(kScaleSeconds, 0));
    }
    Node* panel = mLayer->getPanel();
    if (!animated || !panel) {
        onWindowDismissed();
        return;
    }
    takeCloseButtonOut();
    panel->stopAllActions();
    panel->runAction(sequence(scaleTo(kScaleSeconds, 0), call([this] { onWindowDismissed(); })));
}

void CWindowBase::onWindowDismissed() {
    // Holds the window through the callback and removeFromParent, either of which may release the
    // last other reference to it.
    Ref<CWindowBase> keep(this);
    // Moved out first: the callback may open the next window or set a new callback on this one.
    auto callback = std::move(mDismissedCallback);
    mDismissedCallback = nullptr;
    if (callback) callback();
    removeFromParent();
}

namespace {
constexpr const char* kNoticeName = "notice";
constexpr const char* kInFrontKey = "in_front";
}  // namespace

void AddNoticeToRunningScene(Node* notice) {
    Node* scene = Director::instance().runningScene();
    if (!scene || !notice) return;
    notice->setName(kNoticeName);
    scene->addChild(notice, kNoticeZOrder);
    notice->schedule(
        [notice](float dt) {
            Node* parent = notice->parent();
            if (!parent) return;
            const auto& drawn = parent->children();
            const auto at = std::find_if(drawn.begin(), drawn.end(), [notice](const auto& n) { return n == notice; });
            // Other notices do not count as covering, or two of them would keep moving in front of
            // each other. `at` is found because the list is that of the notice's own parent, so
            // std::next has an element to step from.
            const bool covered = std::any_of(std::next(at), drawn.end(),
                                             [](const auto& n) { return n->name() != kNoticeName && n->isVisible(); });
            if (covered) notice->setZOrder(kNoticeZOrder);
            if (auto* apart = dynamic_cast<CNotice*>(notice)) apart->keepClear(dt);
        },
        kInFrontKey);
}

// ---- notices that stand apart

namespace {
// Room kept between a notice and what it stands clear of.
constexpr float kNoticeGap = 4;
// How quickly a notice glides to a new height: the share of the way it covers in a second.
constexpr float kNoticeGlide = 14;

// Raised before it is handed out, so the first notice to ask gets 1. One that never asked stays at
// 0 and counts as earlier than those that did.
std::uint64_t gNoticeArrivals = 0;

// Where the box of `node` at its full size lies in its parent's space, from bottom to top: a window's panel is
// measured as it will stand, not as it is while it scales in or out.
NoticeSpan unscaledSpan(const Node& node) {
    // With height 200, y 300 and anchor 0.5 the span is 200 to 400, whatever the node's scale.
    const float height = node.contentSize().y;
    const float low = node.y() - node.anchorPoint().y * height;
    return {low, low + height};
}

// The height that an open window takes on the screen: its panel with what stands out of it, the ribbon above all.
void addWindowSpans(const Node& node, std::vector<NoticeSpan>& spans) {
    for (const auto& child : node.children()) {
        const auto* window = dynamic_cast<const CWindowBase*>(child.get());
        const Node* panel = window && window->isUp() && isShown(*window) ? window->getLayer()->getPanel() : nullptr;
        if (!panel || !panel->parent()) {
            // Not an open window with a panel, so its children are searched. Below an open window
            // the search stops, as its span is already taken.
            addWindowSpans(*child, spans);
            continue;
        }
        // Starts as the panel's own height and grows with visible parts that stand out. On a panel
        // 400 high, a part 60 high at y 390 with anchor 0.5 reaches from 360 to 420, so the span
        // becomes 0 to 420.
        NoticeSpan inPanel{0, panel->contentSize().y};
        for (const auto& part : panel->children()) {
            if (!part->isVisible() || part->contentSize().y <= 0) continue;
            const float low = part->y() - part->anchorPoint().y * part->contentSize().y * part->scaleY();
            inPanel.low = std::min(inPanel.low, low);
            inPanel.high = std::max(inPanel.high, low + part->contentSize().y * part->scaleY());
        }
        const float bottom = unscaledSpan(*panel).low;
        // Converted through the panel's parent, not the panel, whose scale may be near 0 during a
        // motion.
        const float low = panel->parent()->convertToWorldSpace({0, bottom + inPanel.low}).y;
        const float high = panel->parent()->convertToWorldSpace({0, bottom + inPanel.high}).y;
        spans.push_back({std::min(low, high), std::max(low, high)});
    }
}
}  // namespace

// With asked 500, below 20, above 30 and a span from 450 to 600, the notice would overlap. The
// heights tried are 600 + 4 + 20 = 624 and 450 - 4 - 30 = 416; 416 is nearer, so it wins if the
// screen has room and no other span is in the way.
float ClearNoticeHeight(float asked, float below, float above, const std::vector<NoticeSpan>& spans, float screen) {
    const auto fits = [&](float y) {
        if (y - below < 0 || y + above > screen) return false;
        return std::none_of(spans.begin(), spans.end(), [&](const NoticeSpan& span) {
            return y - below < span.high + kNoticeGap && y + above > span.low - kNoticeGap;
        });
    };
    if (fits(asked)) return asked;
    std::vector<float> tried;
    for (const NoticeSpan& span : spans) {
        tried.push_back(span.high + kNoticeGap + below);
        tried.push_back(span.low - kNoticeGap - above);
    }
    std::optional<float> best;
    // The strict comparison lets the height tried first win a tie, which for a single span is the
    // one above it.
    for (float y : tried)
        if (fits(y) && (!best || std::abs(y - asked) < std::abs(*best - asked))) best = y;
    return best.value_or(asked);
}

void CNotice::askHeight(float y) {
    mAsked = y;
    // Numbered before clearHeight, which compares arrivals to choose the obstacles. Asking again
    // puts the notice behind the others once more.
    mArrival = ++gNoticeArrivals;
    setPositionY(clearHeight());
}

void CNotice::keepClear(float dt) {
    const float target = clearHeight();
    // At 60 frames a second a frame covers 14 / 60, about 23 % of the remaining way. The cap at 1
    // makes a frame longer than about 0.07 s land on the target instead of overshooting.
    setPositionY(this->y() + (target - this->y()) * std::min(1.0f, dt * kNoticeGlide));
}

std::vector<NoticeSpan> CNotice::obstacles() const {
    std::vector<NoticeSpan> spans;
    const Node* scene = Director::instance().runningScene();
    if (!scene) return spans;
    addWindowSpans(*scene, spans);
    for (const auto& child : scene->children()) {
        const auto* other = dynamic_cast<const CNotice*>(child.get());
        // Only earlier notices are obstacles, so of two that have asked just the later one gives
        // way. It measures where the other stands now, so it follows one that is still gliding.
        if (other && other != this && other->isVisible() && other->mArrival < mArrival)
            spans.push_back({other->y() - other->reachBelow(), other->y() + other->reachAbove()});
    }
    return spans;
}

float CNotice::clearHeight() const {
    // Starts from mAsked and not from the present height, which is what brings the notice back
    // once its own place is free.
    return ClearNoticeHeight(mAsked, reachBelow(), reachAbove(), obstacles(), Director::instance().designSize().y);
}

Node* StatusBarOrRunningScene() {
    Node* scene = Director::instance().runningScene();
    if (!scene) return nullptr;
    if (Node* bar = scene->childByName(kStatusBarName)) return bar;
    return scene;
}
