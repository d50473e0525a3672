/*
 * Builds the engine's drawing nodes and widgets from layout elements: createNode makes an empty
 * node, setProperty applies one attribute at a time, and finishNode completes what needed several
 * attributes, or the children, to be known. One loader object serves every element of its name, so
 * values that must wait are kept in maps keyed by the node's address and taken out again in
 * finishNode. A name that a loader does not know goes to its base class, and the base's answer is
 * returned. Bad values are reported through the context and reading goes on. A derived loader that
 * overrides finishNode has to call the base version, or the waiting values are neither applied nor
 * removed.
 */
#include "engine/layout/WidgetLoaders.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/ClippingNodes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"

namespace engine {

namespace {

// The match is exact and case-sensitive. "additive" gives Additive and "normal" gives Normal in
// silence, while "Additive" is reported and then also gives Normal, so the caller has a usable
// mode in each case.
BlendMode blendOf(const LayoutValue& value, LayoutContext& context) {
    if (value.text() == "additive") return BlendMode::Additive;
    if (value.text() != "normal")
        context.error(fmt::format("blend=\"{}\" is neither normal nor additive", value.text()));
    return BlendMode::Normal;
}

// Left is both the answer for "left" and the fallback after a report, so the error test names the
// one valid word that has not returned yet. A new alignment needs its own return above that test.
TextAlign alignOf(const LayoutValue& value, LayoutContext& context) {
    if (value.text() == "center") return TextAlign::Center;
    if (value.text() == "right") return TextAlign::Right;
    if (value.text() != "left") context.error(fmt::format("align=\"{}\" is not left, center or right", value.text()));
    return TextAlign::Left;
}

// Works as alignOf does, with Top as the fallback: "middle" is reported and the text stays at the
// top.
VerticalAlign verticalAlignOf(const LayoutValue& value, LayoutContext& context) {
    if (value.text() == "center") return VerticalAlign::Center;
    if (value.text() == "bottom") return VerticalAlign::Bottom;
    if (value.text() != "top")
        context.error(fmt::format("verticalAlign=\"{}\" is not top, center or bottom", value.text()));
    return VerticalAlign::Top;
}

// Vertical is the fallback here, so a misspelt direction still leaves a view with a defined scroll
// direction.
ScrollDirection directionOf(const LayoutValue& value, LayoutContext& context) {
    if (value.text() == "horizontal") return ScrollDirection::Horizontal;
    if (value.text() == "both") return ScrollDirection::Both;
    if (value.text() != "vertical")
        context.error(fmt::format("direction=\"{}\" is not vertical, horizontal or both", value.text()));
    return ScrollDirection::Vertical;
}

// The message is built from the attribute's own name, which lets one helper serve frame, file,
// stencilFrame, texture and the button's state frames. It only reports; the caller goes on with
// the node as it is.
void missingPicture(const LayoutValue& value, LayoutContext& context) {
    context.error(fmt::format("{}=\"{}\": no such picture", value.name(), value.text()));
}

// "#RRGGBBAA,width" or "#RRGGBBAA" with a width of 1, and "#RRGGBBAA,x,y" for shadows.
std::pair<Color4B, std::string> colorAndRest(const LayoutValue& value, LayoutContext& context) {
    // Splits at the first comma only. "#000000FF,2,-2" gives the colour of "#000000FF" and the
    // rest "2,-2", which the caller parses as a pair. Without a comma, find answers npos, substr
    // takes the whole text as the colour, and the rest is empty. A trailing comma also leaves an
    // empty rest, so callers use their default for both.
    const auto text = value.text();
    const auto comma = text.find(',');
    LayoutValue color(value.name(), text.substr(0, comma), context);
    // The rest is returned as a string of its own, because the caller wraps it in a new
    // LayoutValue that only views its text.
    return {color.asColor4(), comma == std::string_view::npos ? std::string() : std::string(text.substr(comma + 1))};
}

}  // namespace

// ---- sprite

Node* SpriteLoader::createNode(LayoutContext&) { return create<Sprite>(); }

// The cast is unchecked, here and in the other loaders. A loader derived from this one must
// therefore create a Sprite or a subclass of it. The answer true means that the name is known,
// even if the value was bad and has been reported.
bool SpriteLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& sprite = static_cast<Sprite&>(node);
    const auto name = value.name();
    if (name == "frame") {
        if (!sprite.setSpriteFrame(value.string())) missingPicture(value, context);
    } else if (name == "file") {
        // The outcome is read back from the sprite: if it has no texture after the call, the file
        // is reported as missing.
        sprite.setTexture(value.string());
        if (!sprite.texture()) missingPicture(value, context);
    } else if (name == "flipX") {
        sprite.setFlippedX(value.asBool());
    } else if (name == "flipY") {
        sprite.setFlippedY(value.asBool());
    } else if (name == "blend") {
        sprite.setBlendMode(blendOf(value, context));
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

// ---- nine-slice sprite

namespace {
// Margins as layouts give them, as the centre part that the sprite takes.
Rect centreOfMargins(const Rect& margins, glm::vec2 pictureSize) {
    // The parser stores "left,bottom,right,top" in the Rect's x, y, width and height in that
    // order, so width and height here are margins and not a size. The result measures y from the
    // top edge. Margins 10,20,30,40 on a picture of 100 by 200 give x 10, y 40, width 100-10-30 =
    // 60 and height 200-40-20 = 140.
    const float left = margins.x, bottom = margins.y, right = margins.width, top = margins.height;
    return {left, top, pictureSize.x - left - right, pictureSize.y - top - bottom};
}
}  // namespace

Node* Scale9Loader::createNode(LayoutContext&) { return create<Scale9Sprite>(); }

bool Scale9Loader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& sprite = static_cast<Scale9Sprite&>(node);
    const auto name = value.name();
    if (name == "frame" || name == "file") {
        // A size given before the picture stays.
        const glm::vec2 size = sprite.contentSize();
        const bool found =
            name == "frame" ? sprite.setSpriteFrame(value.string()) : sprite.initWithFile(value.string());
        if (!found) missingPicture(value, context);
        // Only a size of zero on both axes counts as not given; 0 by 50 is put back. A size
        // attribute that comes after the picture needs no help, as it is applied later anyway.
        if (size != glm::vec2(0, 0)) sprite.setContentSize(size);
    } else if (name == "insets") {
        // Kept until finishNode, because the centre part can only be worked out from the picture's
        // size and the picture attribute may come after this one.
        mMargins[&node] = value.asInsets();
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

// Without an insets attribute there is no entry, and the sprite keeps the slicing it already has.
// The margins are taken from the picture's original size and not from the content size, which the
// layout may have stretched. Erasing the entry matters because a later node can be allocated at
// the same address and would inherit these margins.
void Scale9Loader::finishNode(Node& node, LayoutContext&) {
    auto found = mMargins.find(&node);
    if (found == mMargins.end()) return;
    auto& sprite = static_cast<Scale9Sprite&>(node);
    sprite.setInsets(centreOfMargins(found->second, sprite.originalSize()));
    mMargins.erase(found);
}

// ---- labels

Node* LabelLoader::createNode(LayoutContext&) {
    auto* label = create<Label>();
    // Gives the node fresh defaults, overwriting whatever might be stored under the same address.
    mFonts[label] = Font{};
    return label;
}

bool LabelLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& label = static_cast<Label&>(node);
    // Font name, size and both alignments are collected here, since the label takes them in pairs
    // and the attributes arrive one by one in file order. The other label attributes go straight
    // to the label.
    auto& font = mFonts[&node];
    const auto name = value.name();
    if (name == "font") {
        font.name = value.string();
    } else if (name == "fontSize") {
        font.size = value.asFloat();
    } else if (name == "text") {
        label.setString(value.string());
    } else if (name == "dimensions") {
        label.setDimensions(value.asPair());
    } else if (name == "align") {
        font.align = alignOf(value, context);
    } else if (name == "verticalAlign") {
        font.verticalAlign = verticalAlignOf(value, context);
    } else if (name == "outline") {
        auto [color, width] = colorAndRest(value, context);
        // "#000000FF" gives an outline of width 1 and "#000000FF,3" one of width 3. The width is
        // wrapped under the attribute's own name, so a width that does not parse is reported as a
        // fault of outline.
        label.enableOutline(color, width.empty() ? 1.0f : LayoutValue(name, width, context).asFloat());
    } else if (name == "shadow") {
        auto [color, offset] = colorAndRest(value, context);
        // A shadow without an offset uses (2,-2). With one, both numbers are expected:
        // "#00000080,1,-1" gives (1,-1).
        label.enableShadow(color, offset.empty() ? glm::vec2(2, -2) : LayoutValue(name, offset, context).asPair());
    } else if (name == "lineHeight") {
        label.setLineHeight(value.asFloat());
    } else if (name == "shrink") {
        label.setShrinkToFit(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

void LabelLoader::finishNode(Node& node, LayoutContext& context) {
    auto& label = static_cast<Label&>(node);
    // Copied before the entry is erased, because the callback below needs the values long after
    // the map has forgotten this node.
    const Font font = mFonts[&node];
    mFonts.erase(&node);
    label.setAlignment(font.align, font.verticalAlign);
    applyFont(label, font.name, font.size);
    // The size is read before the label first enters, and the font is taken again on every entry.
    Ref<LabelLoader> loader(this);
    // The callback goes through the loader so that a derived applyFont is also used on later
    // entries, and the Ref keeps the loader alive even if another one is registered in its place.
    // The font is captured by value. The label is captured by plain reference, as the callback is
    // stored on that same label; a Ref there would make the label hold itself.
    label.setOnEnterCallback([loader, &label, font] { loader->applyFont(label, font.name, font.size); });
}

void LabelLoader::applyFont(Label& label, const std::string& fontName, float fontSize) {
    // A size of 23.5 sets the font at 23 and the line height at 23.5. The call above in finishNode
    // and each entry of the label both come here, so an override has to give the same result when
    // it is run repeatedly.
    label.setFont(fontName, std::trunc(fontSize));
    label.setLineHeight(fontSize);
}

Node* BitmapLabelLoader::createNode(LayoutContext&) { return create<LabelBMFont>(); }

bool BitmapLabelLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& label = static_cast<LabelBMFont&>(node);
    const auto name = value.name();
    if (name == "fnt") {
        if (!label.setFontFile(value.string())) context.error(fmt::format("fnt=\"{}\": no such font", value.text()));
    } else if (name == "text") {
        label.setString(value.string());
    } else if (name == "width") {
        // The layout gives only a width, so the height is passed as zero.
        label.setDimensions({value.asFloat(), 0});
    } else if (name == "align") {
        label.setAlignment(alignOf(value, context));
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

// ---- button

Node* ButtonLoader::createNode(LayoutContext&) { return create<ControlButton>(); }

bool ButtonLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& button = static_cast<ControlButton&>(node);
    const auto name = value.name();
    // Shared by the three state attributes: each sets the background of its own state and reports
    // a picture that is not found, leaving the other states alone.
    auto frame = [&](ControlState state) {
        if (!button.setBackgroundFrame(state, value.string())) missingPicture(value, context);
    };
    if (name == "frame") {
        frame(ControlState::Normal);
    } else if (name == "frameHighlighted") {
        frame(ControlState::Highlighted);
    } else if (name == "frameDisabled") {
        frame(ControlState::Disabled);
    } else if (name == "insets") {
        // Waits for finishNode, since the frames of the three states may still follow.
        mMargins[&node] = value.asInsets();
    } else if (name == "title") {
        button.setTitle(ControlState::Normal, value.string());
    } else if (name == "titleHighlighted") {
        button.setTitle(ControlState::Highlighted, value.string());
    } else if (name == "titleDisabled") {
        button.setTitle(ControlState::Disabled, value.string());
    } else if (name == "titleFont") {
        button.setTitleFont(value.string());
    } else if (name == "titleSize") {
        button.setTitleFontSize(value.asFloat());
    } else if (name == "titleColor") {
        button.setTitleColor(ControlState::Normal, value.asColor());
    } else if (name == "titleColorHighlighted") {
        button.setTitleColor(ControlState::Highlighted, value.asColor());
    } else if (name == "titleColorDisabled") {
        button.setTitleColor(ControlState::Disabled, value.asColor());
    } else if (name == "handler") {
        // The name is stored before the lookup, so the button carries it even if no owner offers
        // such a handler. In that case resolveHandler has made the report and answers an empty
        // function, which tests false, and no handler is set. The wrapping lambda adapts the
        // types: the button passes a ControlButton, while layout handlers take a Node.
        button.setHandlerName(value.string());
        if (auto handler = context.resolveHandler(value.text()))
            button.setHandler([handler = std::move(handler)](ControlButton& sender) { handler(sender); });
    } else if (name == "enabled") {
        button.setEnabled(value.asBool());
    } else if (name == "zoom") {
        button.setZoomOnTouchDown(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

void ButtonLoader::finishNode(Node& node, LayoutContext&) {
    auto found = mMargins.find(&node);
    if (found == mMargins.end()) return;
    auto& button = static_cast<ControlButton&>(node);
    // One set of margins serves all three states, but each centre is computed from that state's
    // own picture. Margins of 10 on every side leave a centre of 40 by 20 in a picture of 60 by
    // 40, and of 60 by 20 in one of 80 by 40. A state without a background is skipped.
    for (auto state : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled})
        if (auto* background = button.backgroundSprite(state))
            background->setInsets(centreOfMargins(found->second, background->originalSize()));
    mMargins.erase(found);
}

// ---- scroll and table views

Node* ScrollViewLoader::createNode(LayoutContext&) { return create<ScrollView>(); }

bool ScrollViewLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& view = static_cast<ScrollView&>(node);
    const auto name = value.name();
    if (name == "direction") {
        view.setDirection(directionOf(value, context));
    } else if (name == "bounce") {
        view.setBounceable(value.asBool());
    } else if (name == "touchEnabled") {
        view.setTouchEnabled(value.asBool());
    } else if (name == "containerSize") {
        view.setContainerSize(value.asPair());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

// Child elements are direct children of the view at this point and have to be moved into its
// container to scroll with it. The table view loader inherits this step.
void ScrollViewLoader::finishNode(Node& node, LayoutContext&) {
    auto& view = static_cast<ScrollView&>(node);
    // The children are gathered first because removing one changes the list being walked. The Refs
    // keep each child alive between leaving the view and joining the container. The container is
    // itself a child of the view and must be left out, or it would be added to itself.
    std::vector<Ref<Node>> content;
    for (auto& child : view.children())
        if (child.get() != view.container()) content.push_back(child);
    for (auto& child : content) {
        child->removeFromParent(false);
        // The z order is passed on explicitly so that the children keep the drawing order the
        // layout gave them.
        view.container()->addChild(child, child->zOrder());
    }
}

// Starts with no data source and a zero size; the size comes from the layout's attributes.
Node* TableViewLoader::createNode(LayoutContext&) { return create<TableView>(nullptr, glm::vec2(0, 0)); }

bool TableViewLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    if (value.name() == "fillOrder") {
        auto& table = static_cast<TableView&>(node);
        if (value.text() != "topDown" && value.text() != "bottomUp")
            context.error(fmt::format("fillOrder=\"{}\" is neither topDown nor bottomUp", value.text()));
        // Anything other than "bottomUp" ends as top-down, including a value that was just
        // reported.
        table.setVerticalFillOrder(value.text() == "bottomUp" ? FillOrder::BottomUp : FillOrder::TopDown);
        return true;
    }
    return ScrollViewLoader::setProperty(node, value, context);
}

// ---- clipping

Node* ClipRectLoader::createNode(LayoutContext&) { return create<ClippingRectangleNode>(); }

bool ClipRectLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& clip = static_cast<ClippingRectangleNode&>(node);
    if (value.name() == "rect") {
        // asInsets is used here only as a parser of four numbers. They land in x, y, width and
        // height in the order written, which is the order this attribute has, so no conversion
        // like centreOfMargins is needed.
        clip.setClippingRegion(value.asInsets());
    } else if (value.name() == "enabled") {
        clip.setClippingEnabled(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

Node* ClipStencilLoader::createNode(LayoutContext&) { return create<ClippingNode>(); }

bool ClipStencilLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& clip = static_cast<ClippingNode&>(node);
    const auto name = value.name();
    if (name == "stencilFrame" || name == "stencilFile") {
        auto* stencil = name == "stencilFrame" ? Sprite::createWithFrameName(value.string())
                                               : Sprite::createWithFile(value.string());
        // A picture that is not found leaves the stencil unset, so a child named "stencil" can
        // still take its place in finishNode.
        if (stencil)
            clip.setStencil(stencil);
        else
            missingPicture(value, context);
    } else if (name == "alphaThreshold") {
        clip.setAlphaThreshold(value.asFloat());
    } else if (name == "inverted") {
        clip.setInverted(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

void ClipStencilLoader::finishNode(Node& node, LayoutContext&) {
    auto& clip = static_cast<ClippingNode&>(node);
    // A stencil set by an attribute wins, and a child named "stencil" then stays an ordinary
    // child. Otherwise that child is taken out of the tree before it becomes the stencil; the Ref
    // holds it during the move, when no parent owns it.
    if (clip.stencil()) return;
    if (Ref<Node> stencil = clip.childByName("stencil")) {
        stencil->removeFromParent(false);
        clip.setStencil(stencil);
    }
}

// ---- edit box, slider, particles

Node* EditBoxLoader::createNode(LayoutContext&) {
    auto* box = create<EditBox>();
    mFonts[box] = Font{};
    return box;
}

bool EditBoxLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& box = static_cast<EditBox&>(node);
    const auto name = value.name();
    if (name == "placeholder") {
        box.setPlaceholder(value.string());
    } else if (name == "text") {
        box.setText(value.string());
    } else if (name == "maxLength") {
        // Negative lengths are raised to 0 before the cast. Without that, -1 would turn into the
        // largest value of the unsigned type.
        box.setMaxLength(static_cast<std::size_t>(std::max(0, value.asInt())));
    } else if (name == "font") {
        mFonts[&node].name = value.string();
    } else if (name == "fontSize") {
        mFonts[&node].size = value.asFloat();
    } else if (name == "fontColor") {
        box.setFontColor(value.asColor());
    } else if (name == "placeholderColor") {
        box.setPlaceholderFontColor(value.asColor());
    } else if (name == "frame") {
        // The new background is handed to the box only once its frame has loaded, so a bad name
        // leaves the box's present background in place.
        auto* background = create<Scale9Sprite>();
        if (background->initWithFrameName(value.string()))
            box.setBackground(background);
        else
            missingPicture(value, context);
    } else if (name == "touchEnabled") {
        box.setTouchEnabled(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

void EditBoxLoader::finishNode(Node& node, LayoutContext&) {
    // The box takes font name and size in one call, so both wait until here. If the layout gave
    // only one of them, the other is the label loader's default.
    const Font font = mFonts[&node];
    mFonts.erase(&node);
    static_cast<EditBox&>(node).setFont(font.name, font.size);
}

Node* SliderLoader::createNode(LayoutContext&) { return create<Slider>(); }

bool SliderLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    // The first attribute of any kind creates the node's entry. The three frames are only
    // recorded, because setFrames needs them together.
    auto& frames = mFrames[&node];
    const auto name = value.name();
    if (name == "frame") {
        frames.frame = value.string();
    } else if (name == "bar") {
        frames.bar = value.string();
    } else if (name == "thumb") {
        frames.thumb = value.string();
    } else if (name == "value") {
        frames.value = value.asFloat();
    } else if (name == "enabled") {
        static_cast<Slider&>(node).setEnabled(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

void SliderLoader::finishNode(Node& node, LayoutContext& context) {
    auto& slider = static_cast<Slider&>(node);
    // A slider without attributes has no entry yet; the lookup then creates an empty one, and
    // setFrames is called with three empty names.
    const Frames frames = mFrames[&node];
    mFrames.erase(&node);
    if (!slider.setFrames(frames.frame, frames.bar, frames.thumb))
        context.error(fmt::format("a slider needs the frames frame, bar and thumb (\"{}\", \"{}\", \"{}\")",
                                  frames.frame, frames.bar, frames.thumb));
    // Applied after the frames. The test asks whether the attribute was given, not whether it is
    // nonzero, so value="0" is set too.
    if (frames.value) slider.setValue(*frames.value);
}

Node* ParticleLoader::createNode(LayoutContext&) { return create<ParticleSystem>(); }

bool ParticleLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    auto& system = static_cast<ParticleSystem&>(node);
    const auto name = value.name();
    if (name == "file") {
        if (!system.initWithFile(value.string()))
            context.error(fmt::format("file=\"{}\": no readable particle file", value.text()));
    } else if (name == "texture") {
        if (!system.setTexture(value.string())) missingPicture(value, context);
    } else if (name == "positionType") {
        // An unknown word is reported and leaves the system's position type unchanged, unlike the
        // blend and alignment helpers, which fall back to a fixed value.
        if (value.text() == "free")
            system.setPositionType(ParticlePositionType::Free);
        else if (value.text() == "relative")
            system.setPositionType(ParticlePositionType::Relative);
        else if (value.text() == "grouped")
            system.setPositionType(ParticlePositionType::Grouped);
        else
            context.error(fmt::format("positionType=\"{}\" is not free, relative or grouped", value.text()));
    } else if (name == "autoRemove") {
        system.setAutoRemoveOnFinish(value.asBool());
    } else {
        return NodeLoader::setProperty(node, value, context);
    }
    return true;
}

// The names are the element names that layouts use, and also what class="..." can refer to.
// Renaming one breaks every layout that uses it. Each name gets a single loader object, which is
// why the loaders keep waiting values per node.
void registerWidgetLoaders(LayoutReader& reader) {
    reader.registerLoader("sprite", create<SpriteLoader>());
    reader.registerLoader("scale9", create<Scale9Loader>());
    reader.registerLoader("label", create<LabelLoader>());
    reader.registerLoader("bitmapLabel", create<BitmapLabelLoader>());
    reader.registerLoader("button", create<ButtonLoader>());
    reader.registerLoader("scrollView", create<ScrollViewLoader>());
    reader.registerLoader("tableView", create<TableViewLoader>());
    reader.registerLoader("clipRect", create<ClipRectLoader>());
    reader.registerLoader("clipStencil", create<ClipStencilLoader>());
    reader.registerLoader("editBox", create<EditBoxLoader>());
    reader.registerLoader("slider", create<SliderLoader>());
    reader.registerLoader("particles", create<ParticleLoader>());
}

}  // namespace engine
