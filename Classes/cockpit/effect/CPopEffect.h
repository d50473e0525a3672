#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Reward icons that burst out of the point where they were earned and fly in a curve to their counter on the
// status bar, calling back as each one lands. The counts of each unit are split by the effect's own setup; the
// flight is the same for every kind and differs only in the style the kind gives. However large the amount, at
// most kMaxIcons fly; past that the last one carries the value of all the others it stands for.
class CPopEffect : public engine::Node {
public:
    using Arrived = std::function<void(unsigned value)>;
    static constexpr std::size_t kMaxIcons = 200;

    struct Icon {
        unsigned value = 0;
        std::string picture;
        float scale = 1.0f;
    };
    struct Style {
        glm::vec2 target{0, 0};  // from the screen's top edge down: x, and how far below the top
        float fuzz = 0;
        float stagger = 0;
        bool fadeIn = false;
        float burst = 1.0f;
        int sound = -1;  // played as the icon sets off; none when negative
        float soundGain = 1.0f;
    };

    bool init() override { return Node::init(); }
    // Flies every icon, smallest first, and calls `arrived` with its value as it lands.
    void show(const Arrived& arrived);

    // The icons in the order they fly.
    const std::vector<Icon>& icons() const { return mIcons; }
    glm::vec2 getStartPoint() const { return mStart; }
    // Where the icons aim, in the coordinates of the node the effect is placed in.
    glm::vec2 targetPoint() const;

protected:
    void setStart(glm::vec2 start, float spread) {
        mStart = start;
        mSpread = spread;
    }
    void addIcons(unsigned count, unsigned value, const std::string& picture, float scale);
    virtual Style style() const = 0;
    void clearIcons() { mIcons.clear(); }
    float spread() const { return mSpread; }

private:
    std::vector<Icon> mIcons;
    glm::vec2 mStart{0, 0};
    float mSpread = 1.0f;
};

// Coins of 10, 100, 1,000, 5,000 and (from 300,000 G on) 50,000 G; a remainder below 10 G gets no coin.
class CMoneyPopEffect : public CPopEffect {
public:
    void setup(unsigned amount, glm::vec2 start, float spread = 1.0f);
    // A short fountain of the same coins where they start, with no target and no callback.
    void splash();
    // Coins of each denomination, smallest first: 10, 100, 1,000, 5,000, 50,000 G.
    std::vector<unsigned> coinCounts() const;

protected:
    Style style() const override;
};

// Hearts of 1, 10 and 50 points, drawn larger for the larger units.
class CHappyPopEffect : public CPopEffect {
public:
    void setup(unsigned amount, glm::vec2 start);

protected:
    Style style() const override;
};

// One golden egg a piece.
class CEggPopEffect : public CPopEffect {
public:
    void setup(unsigned count, glm::vec2 start);

protected:
    Style style() const override;
};
