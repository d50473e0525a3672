#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/common/CPurchaseManager.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "engine/scene/Scene.h"

class CSpShopWindow;
namespace engine {
class ControlButton;
class Label;
class Sprite;
class TableView;
}  // namespace engine

// A full-screen shade that swallows every touch while it is shown, with a pulsing "Loading...".
class CLoadingLayer : public engine::LayerColor {
public:
    bool init() override;
};

// One pack of the egg shop: its picture, its eggs and bonus, and a buy button titled with the store's price.
class CSpShopNode : public CCCBNode<CSpShopNode> {
public:
    void setup(ShopEggKind kind);
    void setPrice(const std::string& price);
    ShopEggKind getKind() const { return mKind; }
    void setMenu(CSpShopWindow* window) { mWindow = window; }

    engine::Node* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::ControlButton* mpBuyButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    ShopEggKind mKind = ShopEggKind(0);
    CSpShopWindow* mWindow = nullptr;
};

// The shop's panel, read from "CSpShopWindow": the four packs in a list, under the loading shade while the
// purchase service works. It hears the service for as long as it lives.
class CSpShopWindowLayer : public CWindowLayerOf<CSpShopWindowLayer, CSpShopWindow>, public CPurchaseDelegate {
public:
    static constexpr float kRowHeight = 130;
    static constexpr float kListHeight = 520;

    CSpShopWindowLayer();
    void onEnterTransitionDidFinish() override;

    void onSetupSuccess() override;
    void onSetupFail() override;
    void onPurchaseSuccess(const std::string& productId) override;
    void onPurchaseFail(const std::string& productId) override;
    void onRestoreSuccess(const std::string& productId) override { onPurchaseSuccess(productId); }
    void onRestoreFail() override { onPurchaseFail(""); }
    void onProductPricesLoadSuccess(const std::vector<std::string>& prices) override;
    void onProductPricesLoadFail() override;
    void onProcessStart() override;
    void onProcessFinish() override;

    CLoadingLayer* loading() const { return mpLoading; }
    const std::vector<std::string>& prices() const { return mPrices; }
    CSpShopNode* row(ShopEggKind kind) const { return mList.rowAt(kind); }

    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void failAndClose(const std::string& title, const std::string& text);

    CWindowList<ShopEggKind, CSpShopNode> mList;
    CLoadingLayer* mpLoading = nullptr;
    std::vector<std::string> mPrices;
};

// The golden-egg shop: four packs bought through the platform's purchase service; a completed purchase credits
// its eggs through the rules and the window stays open for more.
class CSpShopWindow : public CWindowBase {
public:
    bool init() override;
    void onBuyButtonPushed(ShopEggKind kind);
    void onProcessFailed() { dismiss(true); }
    void setCompletionCallback(std::function<void()> callback) { setDismissedCallback(std::move(callback)); }

    static std::string getProductName(ShopEggKind kind);
    static ShopEggKind getEggKind(const std::string& productId) { return CPurchaseManager::getEggKind(productId); }

    CSpShopWindowLayer* layer() const { return mLayer; }

private:
    CSpShopWindowLayer* mLayer = nullptr;
};
