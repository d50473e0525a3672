#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/layout/LayoutReader.h"
#include "engine/text/Label.h"

namespace engine {

class ControlButton;

// The loaders of the engine's drawing nodes and widgets, registered under their element names. Each is a plain
// NodeLoader: a game loader derives from one, handles the attributes it cares about and passes the rest on.

// <sprite frame="NAME" | file="NAME.png" flipX flipY blend="normal|additive">
class SpriteLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
};

// <scale9 frame="NAME" | file="NAME.png" insets="left,bottom,right,top" size="w,h">: insets are the margins that
// keep their size, in design units of the picture (none cuts it into thirds); a given size stays, whatever the
// attribute order.
class Scale9Loader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;

protected:
    std::unordered_map<const Node*, Rect> mMargins;
};

// <label font fontSize text dimensions align verticalAlign color outline outlineWidth shadow shadowOffset
// lineHeight shrink>; shrink="true" keeps the text to one line that shrinks to the width of its dimensions. The font is
// set again on every entry of the label through applyFont, which a game loader can replace.
class LabelLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;
    // The font as a layout label takes it: the size truncated, the line height the size as written.
    virtual void applyFont(Label& label, const std::string& fontName, float fontSize);

    static constexpr const char* kDefaultFont = "TsukuBRdGothicStd-D.otf";
    static constexpr float kDefaultSize = 24;

protected:
    struct Font {
        std::string name = kDefaultFont;
        float size = kDefaultSize;
        TextAlign align = TextAlign::Left;
        VerticalAlign verticalAlign = VerticalAlign::Top;
    };
    std::unordered_map<const Node*, Font> mFonts;
};

// <bitmapLabel fnt="NAME.fnt" text align width>
class BitmapLabelLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
};

// <button frame frameHighlighted frameDisabled insets (as for scale9) title titleHighlighted titleDisabled titleFont
// titleSize titleColor titleColorHighlighted titleColorDisabled handler enabled zoom>. The handler is resolved from the
// owning class and its name kept on the button.
class ButtonLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;

protected:
    std::unordered_map<const Node*, Rect> mMargins;
};

// <scrollView size direction="vertical|horizontal|both" bounce touchEnabled containerSize>; its child elements go
// into the container.
class ScrollViewLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;
};

// <tableView size direction bounce touchEnabled fillOrder="topDown|bottomUp">; the data source is set in code.
class TableViewLoader : public ScrollViewLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
};

// <clipRect rect="x,y,width,height" enabled>: the rectangle is in screen units.
class ClipRectLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
};

// <clipStencil stencilFrame | stencilFile alphaThreshold inverted>; without a stencil attribute, the child named
// "stencil" becomes the stencil.
class ClipStencilLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;
};

// <editBox size placeholder text maxLength font fontSize fontColor placeholderColor frame touchEnabled>; frame is
// the nine-slice background.
class EditBoxLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;

protected:
    struct Font {
        std::string name = LabelLoader::kDefaultFont;
        float size = LabelLoader::kDefaultSize;
    };
    std::unordered_map<const Node*, Font> mFonts;
};

// <slider frame bar thumb value size enabled>: the three frames are needed.
class SliderLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
    void finishNode(Node& node, LayoutContext& context) override;

protected:
    struct Frames {
        std::string frame, bar, thumb;
        std::optional<float> value;
    };
    std::unordered_map<const Node*, Frames> mFrames;
};

// <particles file="NAME.xml" texture positionType="free|relative|grouped" autoRemove>
class ParticleLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext& context) override;
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override;
};

// Registers every loader above under its element name.
void registerWidgetLoaders(LayoutReader& reader);

}  // namespace engine
