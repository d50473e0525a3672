/*
 * Builds a tree of nodes from an XML layout. A Document holds the parsed text, and build() and
 * buildChildren() call each other down its elements, while a NodeLoader creates each node and
 * takes its attributes as LayoutValue objects. One LayoutContext travels along with the file and
 * line for messages, the parent for percentages, and the stack of owners in which members and
 * handlers are looked up. Its fields must be put back after an include or a list of children.
 * Mistakes in a layout are reported and replaced by a default or a left-out node, so the rest is
 * still built.
 */
#include "engine/layout/LayoutReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/layout/WidgetLoaders.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Includes that include each other would never end.
constexpr int kMaxIncludeDepth = 16;

// build() reads these itself; a loader that does not know them would have them reported as unknown
// attributes.
bool isReaderAttribute(std::string_view name) { return name == "class" || name == "member" || name == "layout"; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

class ColorLayerLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext&) override { return create<LayerColor>(Color4B{0, 0, 0, 0}); }
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override {
        // Sets colour and opacity together: #FF000080 gives red at opacity 128. The layer is
        // created with alpha 0.
        if (value.name() == "fill") {
            auto fill = value.asColor4();
            node.setColor({fill.r, fill.g, fill.b});
            node.setOpacity(fill.a);
            return true;
        }
        return NodeLoader::setProperty(node, value, context);
    }
};

}  // namespace

// ---- values

std::vector<std::string_view> LayoutValue::split(std::size_t count) const {
    // The result has exactly `count` parts, so callers index it without checking: "10, 20" gives
    // "10" and "20", while "10" alone, where two are needed, is reported and gives "0" and "0".
    // The parts are views into mText or the literal and own nothing.
    std::vector<std::string_view> parts;
    std::string_view rest = mText;
    while (true) {
        auto comma = rest.find(',');
        parts.push_back(trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != count) {
        mContext.error(fmt::format("attribute {}=\"{}\" needs {} comma-separated numbers", mName, mText, count));
        parts.assign(count, "0");
    }
    return parts;
}

// The whole part must be used up, so "12px" is reported and gives 0 rather than 12. A trailing %
// scales by percentOf: "50%" of 640 is 320.
float LayoutValue::number(std::string_view part, float percentOf) const {
    bool percent = !part.empty() && part.back() == '%';
    if (percent) part.remove_suffix(1);
    float result = 0;
    auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), result);
    if (failure != std::errc() || end != part.data() + part.size() || part.empty()) {
        mContext.error(fmt::format("attribute {}=\"{}\" is not a number", mName, mText));
        return 0;
    }
    return percent ? result / 100.0f * percentOf : result;
}

bool LayoutValue::asBool() const {
    if (mText == "true") return true;
    if (mText != "false") mContext.error(fmt::format("attribute {}=\"{}\" is neither true nor false", mName, mText));
    return false;
}

// Takes the text untrimmed and to its end, so " 5", "12.5" and a number too large for int are each
// reported and give 0.
int LayoutValue::asInt() const {
    int result = 0;
    auto [end, failure] = std::from_chars(mText.data(), mText.data() + mText.size(), result);
    if (failure != std::errc() || end != mText.data() + mText.size() || mText.empty()) {
        mContext.error(fmt::format("attribute {}=\"{}\" is not a whole number", mName, mText));
        return 0;
    }
    return result;
}

float LayoutValue::asFloat() const { return number(trim(mText), 0); }

// Percentages refer to the parent's content size at this moment, or to the design size when there
// is no parent. In a parent of 200 by 100, "50%, 50%" is (100, 50). This needs the parent's own
// size to be set before its children are built.
glm::vec2 LayoutValue::asPoint() const {
    glm::vec2 base = mContext.parent() ? mContext.parent()->contentSize() : Director::instance().designSize();
    auto parts = split(2);
    return {number(parts[0], base.x), number(parts[1], base.y)};
}

glm::vec2 LayoutValue::asPair() const {
    auto parts = split(2);
    return {number(parts[0], 0), number(parts[1], 0)};
}

Color4B LayoutValue::asColor4() const {
    auto hex = [&](std::size_t at) {
        unsigned value = 0;
        std::from_chars(mText.data() + at, mText.data() + at + 2, value, 16);
        return static_cast<std::uint8_t>(value);
    };
    bool wellFormed = (mText.size() == 7 || mText.size() == 9) && mText[0] == '#' &&
                      std::all_of(mText.begin() + 1, mText.end(), [](char c) { return std::isxdigit(c) != 0; });
    if (!wellFormed) {
        mContext.error(fmt::format("attribute {}=\"{}\" is not a colour #RRGGBB or #RRGGBBAA", mName, mText));
        return {};
    }
    // Two digits make one channel, starting after the #: #FF8000 gives 255, 128, 0 and, with no
    // alpha digits, 255.
    return {hex(1), hex(3), hex(5), mText.size() == 9 ? hex(7) : std::uint8_t(255)};
}

Color3B LayoutValue::asColor() const {
    auto color = asColor4();
    return {color.r, color.g, color.b};
}

Rect LayoutValue::asInsets() const {
    auto parts = split(4);
    return {number(parts[0], 0), number(parts[1], 0), number(parts[2], 0), number(parts[3], 0)};
}

// ---- loaders

bool NodeLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    // Answering false leaves the message to build(). A derived loader handles its own names first
    // and passes the rest here.
    auto name = value.name();
    if (name == "name") {
        node.setName(value.text());
    } else if (name == "tag") {
        node.setTag(value.asInt());
    } else if (name == "position") {
        node.setPosition(value.asPoint());
    } else if (name == "anchor") {
        node.setAnchorPoint(value.asPair());
    } else if (name == "size") {
        node.setContentSize(value.asPoint());
    } else if (name == "scale") {
        node.setScale(value.asFloat());
    } else if (name == "scaleX") {
        node.setScaleX(value.asFloat());
    } else if (name == "scaleY") {
        node.setScaleY(value.asFloat());
    } else if (name == "rotation") {
        node.setRotation(value.asFloat());
    } else if (name == "visible") {
        node.setVisible(value.asBool());
    } else if (name == "opacity") {
        // Clamped before the cast, which would otherwise wrap 300 round to 44.
        node.setOpacity(static_cast<std::uint8_t>(std::clamp(value.asInt(), 0, 255)));
    } else if (name == "color") {
        node.setColor(value.asColor());
    } else if (name == "z") {
        node.setZOrder(value.asInt());
    } else if (name == "ignoreAnchor") {
        node.setIgnoreAnchorPointForPosition(value.asBool());
    } else if (name == "cascadeOpacity") {
        node.setCascadeOpacityEnabled(value.asBool());
    } else if (name == "cascadeColor") {
        node.setCascadeColorEnabled(value.asBool());
    } else {
        return false;
    }
    return true;
}

// ---- context

LayoutBindings::Handler LayoutContext::resolveHandler(std::string_view name) {
    // Asks just the innermost owner that is not null: the break ends the search there even if an
    // outer owner has a handler of that name. On failure the handler returned is empty, so the
    // caller must allow for that.
    for (auto owner = mOwners.rbegin(); owner != mOwners.rend(); ++owner) {
        if (!*owner) continue;
        auto found = (*owner)->mHandlers.find(name);
        if (found != (*owner)->mHandlers.end()) return found->second;
        break;
    }
    Diagnostics::reportMissing(MissingKind::LayoutMismatch,
                               fmt::format("{}:{}: no class here offers the handler {}", mFile, mLine, name));
    return {};
}

void LayoutContext::error(std::string_view message) {
    auto line = fmt::format("{}:{}: {}", mFile, mLine, message);
    logError("layout {}", line);
    Diagnostics::reportMissing(MissingKind::LayoutMismatch, line);
}

// ---- reader

struct LayoutReader::Document {
    std::string name;
    std::string text;
    pugi::xml_document xml;
    std::vector<std::size_t> lineStarts;

    // Lines count from 1.
    int lineAt(std::size_t offset) const {
        return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin()) +
               1;
    }
    int lineOf(const pugi::xml_node& node) const {
        return lineAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0)));
    }
};

// An include's own attributes, members and children, which belong to the including file.
struct LayoutReader::Override {
    // The pointers lead to a Document and bindings held by calls further up the stack, which stay
    // in place until the include is built.
    Document* document;
    pugi::xml_node element;
    std::vector<LayoutBindings*> owners;
};

LayoutReader& LayoutReader::instance() {
    static LayoutReader reader;
    return reader;
}

LayoutReader::LayoutReader() {
    registerLoader("node", create<SimpleNodeLoader<Node>>());
    registerLoader("layer", create<SimpleNodeLoader<Layer>>());
    registerLoader("colorLayer", create<ColorLayerLoader>());
    // Passes the reader along because its static is still being made: calling instance() from
    // there would enter that initialization again.
    registerWidgetLoaders(*this);
}

// Element names and class attributes share this table, and a name registered again replaces the
// earlier loader.
void LayoutReader::registerLoader(std::string_view name, Ref<NodeLoader> loader) {
    mLoaders[std::string(name)] = std::move(loader);
}

NodeLoader* LayoutReader::loader(std::string_view name) const {
    auto found = mLoaders.find(std::string(name));
    return found == mLoaders.end() ? nullptr : found->second.get();
}

Node* LayoutReader::read(std::string_view layoutName) {
    LayoutContext context;
    return readFile(layoutName, context, nullptr, 0);
}

Node* LayoutReader::readText(std::string_view text, std::string_view fileName) {
    Document document;
    document.name = fileName;
    document.text = text;
    LayoutContext context;
    return readDocument(document, context, nullptr, 0);
}

Node* LayoutReader::readFile(std::string_view layoutName, LayoutContext& context, const Override* include, int depth) {
    auto fileName = std::string(layoutName) + ".xml";
    auto path = FileUtils::instance().findAsset(fileName);
    std::optional<std::string> text = path ? FileUtils::readFile(*path) : std::nullopt;
    if (!text) {
        Diagnostics::reportMissing(MissingKind::Layout, fileName);
        return nullptr;
    }
    Document document;
    document.name = fileName;
    document.text = std::move(*text);
    return readDocument(document, context, include, depth);
}

Node* LayoutReader::readDocument(Document& document, LayoutContext& context, const Override* include, int depth) {
    document.lineStarts.clear();
    for (std::size_t at = document.text.find('\n'); at != std::string::npos; at = document.text.find('\n', at + 1))
        document.lineStarts.push_back(at + 1);
    // An included file shares the context of the file around it, so file, line, parent and owners
    // are restored on success and failure alike.
    auto saved = context;
    context.mFile = document.name;
    auto result =
        document.xml.load_buffer(document.text.data(), document.text.size(), pugi::parse_default, pugi::encoding_utf8);
    Node* root = nullptr;
    if (!result) {
        context.mLine = document.lineAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)));
        context.error(fmt::format("not well-formed XML: {}", result.description()));
    } else if (!document.xml.document_element()) {
        context.error("the file has no root element");
    } else {
        root = build(document, document.xml.document_element(), context, include, depth);
    }
    context = saved;
    return root;
}

Node* LayoutReader::build(Document& document, const pugi::xml_node& element, LayoutContext& context,
                          const Override* include, int depth) {
    context.mFile = document.name;
    context.mLine = document.lineOf(element);
    std::string_view kind = element.name();

    if (kind == "include") {
        std::string_view name = element.attribute("layout").value();
        if (name.empty()) {
            context.error("an include needs layout=\"NAME\"");
            return nullptr;
        }
        // The file read first has depth 0 and each include adds 1, so sixteen nested includes load
        // and a seventeenth is refused. Nested elements do not count.
        if (depth >= kMaxIncludeDepth) {
            context.error(
                fmt::format("includes nest deeper than {} (does {} include itself?)", kMaxIncludeDepth, name));
            return nullptr;
        }
        // The included file's root takes the include's attributes, members and children, which belong to this file.
        Override override{&document, element, context.mOwners};
        auto parent = context.mParent;
        Node* root = readFile(name, context, &override, depth + 1);
        context.mFile = document.name;
        context.mParent = parent;
        return root;
    }

    std::string_view className = element.attribute("class").value();
    std::string_view loaderName = className.empty() ? kind : className;
    NodeLoader* nodeLoader = loader(loaderName);
    // Without a loader the whole element is left out, children included; buildChildren() skips the
    // null and goes on with its siblings.
    if (!nodeLoader) {
        context.error(className.empty() ? fmt::format("no loader for the element <{}>", kind)
                                        : fmt::format("no class {} is registered", className));
        return nullptr;
    }
    Ref<Node> node = nodeLoader->createNode(context);
    if (!node) {
        context.error(fmt::format("<{}> could not be created", loaderName));
        return nullptr;
    }

    auto apply = [&](const pugi::xml_node& source) {
        for (auto attribute : source.attributes()) {
            std::string_view name = attribute.name();
            if (isReaderAttribute(name)) continue;
            LayoutValue value(name, attribute.value(), context);
            if (!nodeLoader->setProperty(*node, value, context))
                context.error(fmt::format("<{}> has no attribute {}", loaderName, name));
        }
    };
    // A member names a node for the class that owns this part of the file, not for the node itself.
    auto bindMember = [&](const pugi::xml_node& source, const std::vector<LayoutBindings*>& owners) {
        std::string_view member = source.attribute("member").value();
        if (member.empty()) return;
        LayoutBindings* owner = owners.empty() ? nullptr : owners.back();
        auto found = owner ? owner->mMembers.find(member) : decltype(owner->mMembers.end()){};
        // The owner is tested first because without one there is no map to compare `found` with.
        if (!owner || found == owner->mMembers.end()) {
            Diagnostics::reportMissing(
                MissingKind::LayoutMismatch,
                fmt::format("{}:{}: no class here binds the member {}", context.mFile, context.mLine, member));
            return;
        }
        // Set even if assign() then refuses the node, so the closing check does not report the
        // member as absent too.
        found->second.assigned = true;
        // The member name also names an unnamed node, so that tools find it by that name.
        if (node->name().empty()) node->setName(member);
        if (!found->second.assign(node.get()))
            logError("{} function:{} line:{}", context.mFile, "bindLayout", context.mLine);
    };

    // The file's own attributes come first so that the include's override them: a root at "0,0"
    // included with position="100,50" ends at (100, 50). File and line switch meanwhile, so that
    // messages point at the include element.
    apply(element);
    bindMember(element, context.mOwners);
    if (include) {
        context.mFile = include->document->name;
        context.mLine = include->document->lineOf(include->element);
        apply(include->element);
        bindMember(include->element, include->owners);
        context.mFile = document.name;
    }

    auto* owner = dynamic_cast<LayoutOwner*>(node.get());
    LayoutBindings bindings;
    // Must run before the children are built, as they fill these members and look up these
    // handlers. The node's own attributes and member were handled above, against the owners
    // outside it.
    if (owner) owner->bindLayout(bindings);

    auto outerOwners = context.mOwners;
    if (owner) context.mOwners.push_back(&bindings);
    buildChildren(document, element, *node, context, depth);
    // `bindings` is a local, so its pointer must be off the stack of owners before this call
    // returns.
    context.mOwners = outerOwners;
    if (include) {
        // Children written inside the include element join the same node after the file's own, but
        // their members and handlers belong to the class around the include, not to this node.
        context.mOwners = include->owners;
        buildChildren(*include->document, include->element, *node, context, depth);
        context.mOwners = outerOwners;
        context.mFile = document.name;
    }
    context.mLine = document.lineOf(element);
    // Called after the children have been added, so a loader can work on the complete subtree.
    nodeLoader->finishNode(*node, context);

    if (owner) {
        for (auto& [name, member] : bindings.mMembers) {
            if (!member.assigned)
                Diagnostics::reportMissing(MissingKind::LayoutMismatch,
                                           fmt::format("{}: the layout has no member {}", document.name, name));
        }
        // Comes last, when the children are in place and members have been assigned. Inner owners
        // are told before outer ones, and the reader has not yet added this node to its parent.
        owner->onNodeLoaded();
    }
    // Handed back unowned, as create() does: the caller adds it to a parent or retains it.
    return node.get();
}

void LayoutReader::buildChildren(Document& document, const pugi::xml_node& element, Node& node, LayoutContext& context,
                                 int depth) {
    for (auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // Set anew for each child, since building one moves mParent down into its subtree and the
        // next sibling's percentages would otherwise refer to the wrong node.
        context.mParent = &node;
        Node* built = build(document, child, context, nullptr, depth);
        context.mParent = &node;
        if (built) node.addChild(built, built->zOrder());
    }
}

}  // namespace engine
