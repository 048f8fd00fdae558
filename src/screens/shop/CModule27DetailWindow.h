#pragma once
// The goods detail window of module 27: one goods row with its quantity
// choices, price and purchase. Only its purchase lock and the opening with
// a row are here so far; the opening is recorded.
// joins: CModule27DetailWindow

#include <cstdint>
#include <functional>
#include <optional>

#include "data/tables/CDataTable01.h"
#include "screens/shop/CPurchaseLock.h"
#include "ui/CWindowBase.h"

class CModule27DetailWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule27DetailWindow, CWindowBase)
public:
    CModule27DetailWindow() = default;
    CModule27DetailWindow(const CModule27DetailWindow& other) : CWindowBase(other) {}

    CPurchaseLock* GetPurchaseLock() noexcept { return &purchaseLock_; }

    using TCallback = std::function<void()>;

    // Keeps the owner and a copy of the row to show.
    void Show(engine::GameObject* owner, const CDataTable01Row& row);
    using CWindowBase::Show;
    // Keeps the two callbacks, which run when the window is left, and shows
    // the row over the owner; nothing (false) without an owner or for a row
    // of id 0.
    bool ShowWithCallback(engine::GameObject* owner, const CDataTable01Row& row, TCallback first, TCallback second);
    const TCallback& GetFirstCallback() const noexcept { return firstCallback_; }
    const TCallback& GetSecondCallback() const noexcept { return secondCallback_; }

    engine::GameObject* GetOwner() const { return owner_.get(); }
    const std::optional<CDataTable01Row>& GetShownRow() const noexcept { return shownRow_; }

protected:
    void Awake() override;

private:
    CPurchaseLock purchaseLock_;
    engine::Ref<engine::GameObject> owner_;
    std::optional<CDataTable01Row> shownRow_;
    TCallback firstCallback_;
    TCallback secondCallback_;
};
