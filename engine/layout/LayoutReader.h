#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace pugi {
class xml_node;
}

namespace engine {

class Node;
class LayoutContext;

// One attribute of a layout element, with the parsers every loader shares. A value that does not parse is a
// layout fault naming the file and line; the parser then answers a neutral value.
class LayoutValue {
public:
    LayoutValue(std::string_view name, std::string_view text, LayoutContext& context)
        : mName(name), mText(text), mContext(context) {}

    std::string_view name() const { return mName; }
    std::string_view text() const { return mText; }
    std::string string() const { return std::string(mText); }
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    // "x,y"; either part may be a percentage of the parent's content size on its axis ("50%,100").
    glm::vec2 asPoint() const;
    glm::vec2 asPair() const;  // two plain numbers
    Color3B asColor() const;   // "#RRGGBB"
    Color4B asColor4() const;  // "#RRGGBBAA" or "#RRGGBB"
    // "left,bottom,right,top"
    Rect asInsets() const;

private:
    float number(std::string_view part, float percentOf) const;
    std::vector<std::string_view> split(std::size_t count) const;
    std::string_view mName;
    std::string_view mText;
    LayoutContext& mContext;
};

// The members and handlers that a class offers its layout, by name.
class LayoutBindings {
public:
    using Handler = std::function<void(Node& sender)>;

    // A pointer that the node named `name` in the layout is assigned to; a node of another type leaves it null.
    template <class T>
    void member(std::string_view name, T*& slot) {
        mMembers[std::string(name)] = Member{[&slot](Node* node) {
            slot = dynamic_cast<T*>(node);
            return slot != nullptr;
        }};
    }
    // A handler that buttons name in the layout ("onCloseButtonPushed"); it gets the button that was pressed.
    void handler(std::string_view name, Handler action) { mHandlers[std::string(name)] = std::move(action); }

private:
    friend class LayoutContext;
    friend class LayoutReader;
    struct Member {
        std::function<bool(Node*)> assign;
        bool assigned = false;
    };
    std::map<std::string, Member, std::less<>> mMembers;
    std::map<std::string, Handler, std::less<>> mHandlers;
};

// A class whose layout file binds members and handlers into it: a screen layer, a window's layer, a table row, a
// compound button. The reader asks for its bindings before it reads the nodes below it, assigns the members as it
// meets them, and calls onNodeLoaded once the whole tree below it exists.
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    virtual void bindLayout(LayoutBindings& layout) {}
    virtual void onNodeLoaded() {}
};

// Builds one kind of node from a layout element. Loaders are registered by name and can be replaced; a loader
// derived from a standard one takes over the properties it cares about and hands the rest to its base.
class NodeLoader : public Object {
public:
    bool init() { return true; }
    virtual Node* createNode(LayoutContext& context) = 0;
    // Applies one attribute; answers false when the name is none of this loader's. The base knows the attributes
    // that every node has: name, tag, position, anchor, size, scale, scaleX, scaleY, rotation, visible, opacity,
    // color, z, ignoreAnchor, cascadeOpacity, cascadeColor.
    virtual bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context);
    // Runs once the element's attributes and children are in place.
    virtual void finishNode(Node& node, LayoutContext& context) {}
};

// Plain node loaders, for elements with no picture of their own.
template <class T>
class SimpleNodeLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext&) override { return create<T>(); }
};

// What a loader may ask while a file is read.
class LayoutContext {
public:
    const std::string& fileName() const { return mFile; }
    int line() const { return mLine; }
    // The node that the element being read will join (null for a file's root); percentages refer to its size.
    Node* parent() const { return mParent; }
    // The handler of that name offered by the nearest owning class; a name nobody offers is a layout mismatch
    // and gives an empty handler.
    LayoutBindings::Handler resolveHandler(std::string_view name);
    // A fault of the layout at the element being read: logged and listed; the node is built without it.
    void error(std::string_view message);

private:
    friend class LayoutReader;
    std::string mFile;
    int mLine = 0;
    Node* mParent = nullptr;
    std::vector<LayoutBindings*> mOwners;
};

// Reads layout files (layouts/NAME.xml among the assets) into node trees.
//
// An element's name chooses its loader ("node", "layer", "colorLayer", and those the other parts of the engine
// register: "sprite", "label", "button", ...); class="X" chooses the loader registered under X instead.
// <include layout="NAME"> stands for the root of NAME.xml: the include's attributes take precedence over that
// root's, and the include's children are added to it. member="mpName" binds a node to the nearest owning class
// above it.
//
// A missing or malformed file, an unknown element or attribute, and a bad value are reported with the file and
// line and never crash: a broken file gives null, a broken attribute is skipped. A member or handler that the
// layout and its class do not both know is reported as a layout mismatch, which the game ignores and the driver
// refuses.
class LayoutReader {
public:
    static LayoutReader& instance();

    void registerLoader(std::string_view name, Ref<NodeLoader> loader);
    NodeLoader* loader(std::string_view name) const;

    Node* read(std::string_view layoutName);
    // The same from text; `fileName` names it in reports.
    Node* readText(std::string_view text, std::string_view fileName);

private:
    LayoutReader();
    struct Document;
    struct Override;
    Node* readFile(std::string_view layoutName, LayoutContext& context, const Override* include, int depth);
    Node* readDocument(Document& document, LayoutContext& context, const Override* include, int depth);
    Node* build(Document& document, const pugi::xml_node& element, LayoutContext& context, const Override* include,
                int depth);
    void buildChildren(Document& document, const pugi::xml_node& element, Node& node, LayoutContext& context,
                       int depth);

    std::unordered_map<std::string, Ref<NodeLoader>> mLoaders;
};

}  // namespace engine
