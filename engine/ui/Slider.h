#pragma once

#include <functional>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace engine {

// A horizontal slider: a frame, a bar that fills it up to the value and a thumb that sits at the value. The value
// runs over a range (0 to 1 unless set); pressing or dragging sets it, and the handler hears every change that
// a touch makes.
class Slider : public Node {
public:
    using Handler = std::function<void(Slider& sender)>;

    Slider();
    // Without pictures until setFrames.
    bool init() override;
    bool init(const std::string& frame, const std::string& bar, const std::string& thumb);
    // Frame names of the three pictures; false, with nothing changed, when one is absent.
    bool setFrames(const std::string& frame, const std::string& bar, const std::string& thumb);

    void setValue(float value);
    float value() const { return mValue; }
    void setRange(float minimum, float maximum);
    float minimumValue() const { return mMinimum; }
    float maximumValue() const { return mMaximum; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    void setValueChangedHandler(Handler handler) { mHandler = std::move(handler); }

    Scale9Sprite* frameSprite() const { return mFrame.get(); }
    Scale9Sprite* barSprite() const { return mBar.get(); }
    Sprite* thumbSprite() const { return mThumb.get(); }

    void setContentSize(glm::vec2 size) override;

private:
    void layoutParts();
    void follow(const Touch& touch);

    Ref<Scale9Sprite> mFrame, mBar;
    Ref<Sprite> mThumb;
    float mValue = 0, mMinimum = 0, mMaximum = 1;
    bool mEnabled = true;
    bool mTracking = false;
    Handler mHandler;
    Ref<TouchListener> mListener;
};

}  // namespace engine
