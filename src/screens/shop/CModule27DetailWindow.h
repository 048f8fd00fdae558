#pragma once
// The goods detail window of module 27: one goods row with its quantity
// choices, price and purchase. Only its purchase lock and the opening with
// a row are here so far; the opening is recorded.
// joins: CModule27DetailWindow

#include <cstdint>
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

    // Keeps the owner and a copy of the row to show.
    void Show(engine::GameObject* owner, const CDataTable01Row& row);
    using CWindowBase::Show;

    engine::GameObject* GetOwner() const { return owner_.get(); }
    const std::optional<CDataTable01Row>& GetShownRow() const noexcept { return shownRow_; }

protected:
    void Awake() override;

private:
    CPurchaseLock purchaseLock_;
    engine::Ref<engine::GameObject> owner_;
    std::optional<CDataTable01Row> shownRow_;
};
