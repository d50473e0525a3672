/*
 * Sets up the screen-filling scene and layer nodes and draws the coloured layer as one quad. The
 * init calls read the design size from the Director and store it as content size, so a node
 * already set up does not follow a later change of it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {
void fillScreen(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::instance().designSize());
}
}  // namespace

bool Scene::init() {
    fillScreen(*this);
    return true;
}

bool Layer::init() {
    fillScreen(*this);
    return true;
}

bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}); }

bool LayerColor::init(Color4B color) {
    const glm::vec2 size = Director::instance().designSize();
    return init(color, size.x, size.y);
}

bool LayerColor::init(Color4B color, float width, float height) {
    // Runs first because it sets the full design size, which the given width and height then
    // replace.
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Transform& transform) {
    const Color4B color = displayedColor4B();
    if (color.a == 0) return;
    const glm::vec2 size = contentSize();
    const glm::vec2 corners[] = {{0, 0}, {size.x, 0}, {0, size.y}, size};
    // v runs down while y runs up, so the bottom corners take v = 1.
    const glm::vec2 uvs[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex quad[4];
    for (int corner = 0; corner < 4; ++corner)
        quad[corner] = {glm::vec2(transform * glm::vec3(corners[corner], 1)), uvs[corner], color};
    renderer.drawQuads(nullptr, quad, 1, mBlend);
}

}  // namespace engine
