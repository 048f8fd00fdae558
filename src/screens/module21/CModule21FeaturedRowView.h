#pragma once
// A featured row of the module 21 side window: a row view with its own
// challenge button.

#include "screens/module21/CModule21RowView.h"

class CModule21FeaturedRowView : public CModule21RowView {
public:
    CModule21FeaturedRowView() : CModule21RowView(kFeaturedKind) {}
    ~CModule21FeaturedRowView() override { challengeButton = nullptr; }

    void Hide() override;
    void Show() override;

    engine::Ref<CImageButton> challengeButton;
};
