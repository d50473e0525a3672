#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"

// What a class that its layout file binds offers the file: members by name, and the handlers its buttons name.
// A window's bindings (and those of the rows of its lists) know whether the window is fully open: its buttons act
// only then.
class CLayoutBindings {
public:
    using Action = std::function<void(engine::Node& sender)>;
    using Gate = std::function<bool()>;

    explicit CLayoutBindings(engine::LayoutBindings& bindings, Gate active = nullptr)
        : mBindings(bindings), mActive(std::move(active)) {}

    // A node of another type than the member's leaves it null and is logged.
    template <class T>
    void member(std::string_view name, T*& slot) {
        mBindings.member(name, slot);
    }
    // A button that clicks and acts, on a window only while it is fully open. The action takes the sender as a
    // node or as the button itself:
    //     layout.buttonWhileActive("onButtonPushed", [this](ControlButton& entry) { open(Kind(entry.tag())); });
    template <class F>
    void buttonWhileActive(std::string_view name, F action) {
        add(name, senderAction(std::move(action)), true);
    }
    // The same without the click, for a button that chooses its own sound.
    template <class F>
    void quietButtonWhileActive(std::string_view name, F action) {
        add(name, senderAction(std::move(action)), false);
    }

private:
    template <class F>
    static Action senderAction(F action) {
        if constexpr (std::is_invocable_v<F&, engine::Node&>) {
            return Action(std::move(action));
        } else {
            return [action = std::move(action)](engine::Node& sender) mutable {
                if (auto* button = dynamic_cast<engine::ControlButton*>(&sender)) action(*button);
            };
        }
    }
    void add(std::string_view name, Action action, bool click);

    engine::LayoutBindings& mBindings;
    Gate mActive;
};

// The base of every class read from a layout file: a transparent, screen-sized colour layer.
class CBaseLayer : public engine::LayerColor, public engine::LayoutOwner {
public:
    ~CBaseLayer() override = default;
    bool init() override { return LayerColor::init({0, 0, 0, 0}); }

protected:
    void bindLayout(engine::LayoutBindings& bindings) override {
        CLayoutBindings layout(bindings, gate());
        bind(layout);
    }
    // The members and handlers of the class.
    virtual void bind(CLayoutBindings& layout) {}
    // What gates the buttons, or null when they always act.
    virtual CLayoutBindings::Gate gate() { return nullptr; }
};

// The same for rows, tiles and compound buttons placed inside a layer: a plain node. Placed in a window, it is given
// the window's gate, and its buttons act only while the window is fully open.
class CBaseNode : public engine::Node, public engine::LayoutOwner {
public:
    void setGate(CLayoutBindings::Gate gate) { mGate = std::move(gate); }

protected:
    void bindLayout(engine::LayoutBindings& bindings) override {
        // Asked at each press: the gate is given after the layout is read.
        CLayoutBindings layout(bindings, [this] { return !mGate || mGate(); });
        bind(layout);
    }
    virtual void bind(CLayoutBindings& layout) {}

private:
    CLayoutBindings::Gate mGate;
};

// Registers a layout class X with the layout reader under the name of its file, and reads that file. X derives
// from CCCBLayer<X> (or from CCCBLayer<X, Base> for a base with more of its own, such as a window's layer), or,
// for rows, tiles and compound buttons, from CCCBNode<X>.
//     auto* layer = CMessageWindowLayer::createFromCCB("CMessageWindow");
template <class X, class Base>
class CLayoutClass : public Base {
public:
    class CCCBLoader : public engine::NodeLoader {
    public:
        engine::Node* createNode(engine::LayoutContext&) override { return X::create(); }
    };

    static X* create() { return engine::create<X>(); }

    // The root of layout file `name` when it is an X; null when the file is missing or its root is another class.
    static X* createFromCCB(std::string_view name) {
        auto& reader = engine::LayoutReader::instance();
        reader.registerLoader(name, engine::create<CCCBLoader>());
        return dynamic_cast<X*>(reader.read(name));
    }
};

template <class X, class Base = CBaseLayer>
using CCCBLayer = CLayoutClass<X, Base>;
template <class X, class Base = CBaseNode>
using CCCBNode = CLayoutClass<X, Base>;
