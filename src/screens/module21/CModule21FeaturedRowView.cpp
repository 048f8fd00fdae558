/*
 * Extends the base row's Hide and Show to the challenge button, switching its object after the
 * base call and skipping an empty reference.
 */
#include "screens/module21/CModule21FeaturedRowView.h"

#include "engine/objects/GameObject.h"
#include "ui/CImageButton.h"

void CModule21FeaturedRowView::Hide() {
    CModule21RowView::Hide();
    if (CImageButton* b = challengeButton.get()) b->gameObject()->SetActive(false);
}

void CModule21FeaturedRowView::Show() {
    CModule21RowView::Show();
    if (CImageButton* b = challengeButton.get()) b->gameObject()->SetActive(true);
}
