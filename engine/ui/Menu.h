#pragma once

#include <functional>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"

namespace engine {

// An entry of a Menu: a picture for each of normal, selected (while pressed) and disabled; a state without its
// own picture shows the normal one.
class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem& sender)>;

    MenuItem();
    bool init() override { return true; }
    bool init(Sprite* normal, Sprite* selected = nullptr, Sprite* disabled = nullptr);
    // Frame names; the selected and disabled ones may be empty. Fails when the normal frame is absent.
    bool init(const std::string& normal, const std::string& selected = {}, const std::string& disabled = {});

    void setHandler(Handler handler) { mHandler = std::move(handler); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    void activate();

private:
    void refresh();
    Ref<Sprite> mNormal, mSelectedSprite, mDisabled;
    bool mEnabled = true, mSelected = false;
    Handler mHandler;
};

// A row of icon items that answer a press and release on the same item. It swallows the touches it takes.
class Menu : public Node {
public:
    bool init() override;
    void addItem(MenuItem* item) { addChild(item); }
    // The enabled, visible item under a screen point, if any.
    MenuItem* itemAt(glm::vec2 world) const;
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

private:
    Ref<MenuItem> mPressed;
    bool mEnabled = true;
    Ref<TouchListener> mListener;
};

}  // namespace engine
