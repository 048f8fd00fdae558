/*
 * Runs a shop window whose home, list, product and extra pages share one root and show one at a
 * time. Start prepares each loaded root once, binding buttons and cloning list slots and cells
 * from templates; Show brings the root up, puts the templates away again and returns to the home
 * page. The shared mode_ remembers the last list or payment channel chosen and decides how the
 * list is filled, which purchase a product click starts and what the form sends. Code requests go
 * one at a time: SubmitCode raises codeRequestPending_, and the module 43 answer or
 * ResetCodeRequest lowers it.
 */
#include "screens/module43/CModule43Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/io/Url.h"
#include "engine/lib/Crypto.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "platform/CAlipayPurchase.h"
#include "platform/COfferWall.h"
#include "platform/CWeChatPurchase.h"
#include "platform/PaymentSecrets.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "services/CSignedWebRequest.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "data/CTextManager.h"
#include "feedback/CTipManager.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule43Window, ENGINE_METHOD(ShowHomePage), ENGINE_METHOD(ShowListMode2),
                ENGINE_METHOD(ShowListMode3), ENGINE_METHOD(ShowProductsMode4), ENGINE_METHOD(ShowProductsMode5),
                ENGINE_METHOD(ShowExtraPage), ENGINE_METHOD(OpenOfferWall), ENGINE_METHOD(OpenSignedPage),
                ENGINE_METHOD(OpenFixedPage), ENGINE_METHOD(ReturnToModule19), ENGINE_METHOD(OpenCodePanel),
                ENGINE_METHOD(CloseCodePanel), ENGINE_METHOD(SubmitCode), ENGINE_METHOD(ResetCodeRequest),
                ENGINE_METHOD(SubmitForm), ENGINE_METHOD(ClearForm));

namespace {

// The command's notice: text ids joined, or none.
struct TNotice {
    std::uint8_t command;
    std::int32_t first;
    // 0 when the notice is a single text.
    std::int32_t second;
};
// Command 2 joins texts 100246 and 1800032, command 3 shows 100280 alone, and a command without a
// row, such as 5, gives an empty text.
constexpr TNotice kNotices[] = {
    {2, 100246, 1800032}, {3, 100280, 0}, {4, 500036, 0}, {6, 100281, 0}, {7, 100282, 0},
};

// The form's texts go out one byte per character, with a one-byte length.
constexpr std::size_t kFormMaxChars = 255;
// The highest character code that still fits in one byte.
constexpr char16_t kFormMaxCode = 0xFF;
// In list mode 2 both form texts must have exactly this many characters.
constexpr std::size_t kMode2FormChars = 16;

template <class T>
T* Child(const engine::GameObject* parent, std::string_view path) {
    return parent ? CCommonUtil::FindChildComponent<T>(parent, path) : nullptr;
}

// Cuts the clone marker out of the template's name, if it is there, and appends k through the
// number pattern, so siblings made from one template can be told apart by number.
std::string CloneName(const engine::GameObject* templateObject, std::size_t k) {
    std::string name = templateObject->name();
    if (const auto at = name.find(CModule43Window::kCloneMarker); at != std::string::npos)
        name.erase(at, CModule43Window::kCloneMarker.size());
    return name + fmt::format(fmt::runtime(CModule43Window::kNumberPattern), k);
}

void SetLabel(engine::GameObject* parent, std::string_view name, std::string_view text) {
    if (UILabel* label = Child<UILabel>(parent, name)) label->set_text(std::string(text));
}

// The form text as one byte per character; none when a character needs more
// than a byte or the text is too long for its one-byte count.
std::optional<std::string> FormBytes(std::string_view utf8) {
    // Length and range are judged on UTF-16 units, not on UTF-8 bytes: a character with code 0xE9
    // takes two bytes in UTF-8 but is one unit and leaves as one byte. Code 0x20AC is above 0xFF
    // and refuses the whole text, as do surrogate pairs.
    const std::u16string units = engine::TextEncoding::Utf8ToUtf16(utf8);
    // 255 units still fit the one-byte count; 256 do not.
    if (units.size() > kFormMaxChars) return std::nullopt;
    std::string bytes;
    bytes.reserve(units.size());
    for (const char16_t u : units) {
        if (u > kFormMaxCode) return std::nullopt;
        bytes.push_back(static_cast<char>(u));
    }
    return bytes;
}

}  // namespace

// The set-up root, list slots and code panel references are left out because they belong to the
// other window's root; with no set-up root of its own, the copy goes through Start in full.
CModule43Window::CModule43Window(const CModule43Window& other)
    : CWindowBase(other),
      mode_(other.mode_),
      module41Flag_(other.module41Flag_),
      codeRequestPending_(other.codeRequestPending_) {}

void CModule43Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module43Window, this);
}

void CModule43Window::Start() {
    engine::GameObject* root = GetRoot();
    // Once per loaded root: the engine's start step and the registry's
    // set-up may both reach it.
    if (!root || setUpRoot_.get() == root) return;
    // Marked before the work starts, so a second call during set-up returns at once, and a set-up
    // that stops part way is not repeated on the same root.
    setUpRoot_ = root;
    Guard([this, root] {
        BindEvents();
        engine::Transform* t = root->transform();
        engine::Vector3 p = t->localPosition();
        // Only the depth is fixed; x and y stay as loaded.
        p.z = kRootZ;
        t->set_localPosition(p);

        engine::Ref<CModule43Window> self(this);
        // Returns the button so that it can be handed to show below; a path that is not found
        // gives null and binds nothing.
        const auto bind = [root, self](std::string_view path, void (CModule43Window::*method)()) {
            engine::GameObject* button = CCommonUtil::FindChild(root, path);
            if (!button) return static_cast<engine::GameObject*>(nullptr);
            CCommonUtil::SetupImageButton(button, [self, method] {
                if (CModule43Window* w = self.get()) (w->*method)();
            });
            return button;
        };
        const auto show = [](engine::GameObject* object) { CCommonUtil::SetObjectActive(object, true); };
        bind(kModule19ButtonPath, &CModule43Window::ReturnToModule19);
        bind(kList3ButtonPath, &CModule43Window::ShowListMode3);
        show(bind(kWeChatButtonPath, &CModule43Window::ShowProductsMode4));
        show(bind(kAlipayButtonPath, &CModule43Window::ShowProductsMode5));
        show(CCommonUtil::FindChild(root, kWebPageButtonPath));
        bind(kWebPageButtonPath, &CModule43Window::OpenSignedPage);
        bind(kOfferWallButtonPath, &CModule43Window::OpenOfferWall);
        bind(kFormSendButtonPath, &CModule43Window::SubmitForm);
        bind(kFormClearButtonPath, &CModule43Window::ClearForm);
        bind(kBackButtonPaths[0], &CModule43Window::ShowHomePage);
        BuildList(root);
        bind(kBackButtonPaths[1], &CModule43Window::ShowHomePage);
        // Entry 0 of the tables has no cell, so the count is one less than the size: a table of
        // seven entries makes cells 1 to 6.
        BuildCells(root, kProductTemplatePath, kProductGridPath, kPrices.size() - 1, true);
        bind(kBackButtonPaths[2], &CModule43Window::ShowHomePage);
        BuildCells(root, kEntryTemplatePath, kEntryGridPath, kList2Values.size() - 1, false);
        show(bind(kCodeButtonPath, &CModule43Window::OpenCodePanel));
        BindCodePanel(root);
        // Comes last, so a freshly prepared root starts on the home page.
        ShowHomePage();
    });
}

// Clones enough slots for the longer of the two lists and places them in two columns. FillList
// later fills the same slots for either list, so switching lists makes no new objects.
void CModule43Window::BuildList(engine::GameObject* root) {
    engine::GameObject* slotTemplate = CCommonUtil::FindChild(root, kListSlotPath);
    if (!slotTemplate) return;
    // Spacing used when the template has no size sprite. Otherwise the sprite's scale is taken as
    // its size and the gap is added: a scale of 200 by 50 gives steps of 230 and 60.
    float columnStep = 30.0f;
    float rowStep = 10.0f;
    if (UISprite* size = Child<UISprite>(slotTemplate, kSlotSizeSpriteName)) {
        columnStep = size->transform()->localScale().x + 30.0f;
        rowStep = size->transform()->localScale().y + 10.0f;
    }
    const std::size_t n = std::max(kList2Values.size(), kList3Values.size());
    // Slot 0 stays empty, so a slot's number is also its index in the value tables.
    listSlots_.assign(n, engine::Ref<engine::GameObject>());
    listSlotCount_ = static_cast<std::int32_t>(n);
    engine::GameObject* parent = slotTemplate->transform()->parent()->gameObject();
    const engine::Vector3 origin = slotTemplate->transform()->localPosition();
    for (std::size_t k = 1; k < n; ++k) {
        engine::GameObject* slot = UITools::AddChild(parent, slotTemplate);
        slot->SetActive(true);
        slot->set_name(CloneName(slotTemplate, k));
        // Slots run left to right, then down: k = 1 is column 0 of row 0, k = 2 column 1 of row 0,
        // k = 3 column 0 of row 1. The row is subtracted from y because y grows upwards.
        const float column = static_cast<float>((k - 1) % 2);
        const float row = static_cast<float>((k - 1) / 2);
        slot->transform()->set_localPosition(
            engine::Vector3(origin.x + columnStep * column, origin.y - rowStep * row, 0.0f));
        SetLabel(slot, kSlotValueLabelName, kSlotInitialText);
        SetLabel(slot, kSlotAmountLabelName, kSlotInitialText);
        listSlots_[k] = slot;
    }
    // The template serves only as the source of the clones and is hidden once they are made.
    slotTemplate->SetActive(false);
    engine::GameObject* frame = CCommonUtil::FindChild(root, kListFramePath);
    if (!frame) return;
    UIGrid* grid = frame->GetComponent<UIGrid>();
    if (auto* collider = frame->GetComponent<engine::BoxCollider>()) {
        // Rounds up to whole rows: n = 7 means six slots, and (7 - 2) / 2 + 1 gives 3 rows. n is
        // unsigned, so the formula needs at least 2.
        const float rows = static_cast<float>((n - 2) / 2 + 1);
        const float cellHeight = grid ? grid->cellHeight : 0.0f;
        engine::Vector3 center = collider->center();
        engine::Vector3 size = collider->size();
        // Moving the center down by a quarter and adding half to the height keeps the top edge in
        // place and extends the bottom. With 3 rows of height 40, the center drops by 30 and the
        // height grows by 60. Without a grid the cell height is 0 and nothing changes.
        center.y += rows * cellHeight * -0.25f;
        size.y += rows * cellHeight * 0.5f;
        collider->set_center(center);
        collider->set_size(size);
    }
    if (grid) {
        grid->repositionNow = true;
        grid->sorted = true;
    }
}

// Clones one cell per table entry, counted from 1. The products flag picks both the tables shown
// and the click handler, so the two have to agree on what a cell number means.
void CModule43Window::BuildCells(engine::GameObject* root, std::string_view templatePath, std::string_view gridPath,
                                 std::size_t count, bool products) {
    if (engine::GameObject* cellTemplate = CCommonUtil::FindChild(root, templatePath)) {
        engine::GameObject* parent = cellTemplate->transform()->parent()->gameObject();
        engine::Ref<CModule43Window> self(this);
        for (std::size_t k = 1; k <= count; ++k) {
            engine::GameObject* cell = UITools::AddChild(parent, cellTemplate);
            cell->SetActive(true);
            cell->set_name(CloneName(cellTemplate, k));
            engine::Vector3 p = cell->transform()->localPosition();
            p.z -= 1.0f;
            cell->transform()->set_localPosition(p);
            if (UIPanel* panel = cell->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
            if (cell->GetComponent<CImageButton>()) {
                // The cell's number comes back as the click id, which OnProductClicked uses
                // directly as an index into the price and amount tables.
                CCommonUtil::BindImageButton(cell, static_cast<int>(k), [self, products](int id) {
                    CModule43Window* w = self.get();
                    if (!w) return;
                    if (products) w->OnProductClicked(id);
                    else w->OnEntryClicked(id);
                });
            }
            SetLabel(cell, kCurrencyLabelName, std::to_string(products ? kAmounts[k] : kList2Amounts[k]));
            SetLabel(cell, kPriceLabelName, std::to_string(products ? kPrices[k] : kList2Values[k]));
        }
        // Hidden after the loop; the clones were each activated on their own.
        cellTemplate->SetActive(false);
    }
    if (UIGrid* grid = Child<UIGrid>(root, gridPath)) {
        grid->repositionNow = true;
        grid->sorted = true;
    }
}

void CModule43Window::BindCodePanel(engine::GameObject* root) {
    engine::GameObject* panel = CCommonUtil::FindChild(root, kCodePanelPath);
    if (!panel) return;
    // Kept so that opening and closing the panel need no search of the root.
    codePanel_ = panel;
    panel->SetActive(false);
    if (UIInput* input = Child<UIInput>(panel, kCodeInputName)) {
        codeInput_ = input;
        input->maxChars = kCodeMaxChars;
        input->set_text({});
    }
    engine::Ref<CModule43Window> self(this);
    // The panel has several closing buttons, and they share one action.
    for (std::string_view name : kCodeCloseButtonNames)
        if (engine::GameObject* close = CCommonUtil::FindChild(panel, name))
            CCommonUtil::SetupImageButton(close, [self] {
                if (CModule43Window* w = self.get()) w->CloseCodePanel();
            });
    if (engine::GameObject* submit = CCommonUtil::FindChild(panel, kCodeSubmitButtonName))
        CCommonUtil::SetupImageButton(submit, [self] {
            if (CModule43Window* w = self.get()) w->SubmitCode();
        });
}

void CModule43Window::HideSetUpParts() {
    // Bringing a root up activates its whole tree: the templates, the code
    // panel and the pages other than the home page go down again.
    engine::GameObject* root = GetRoot();
    // Acts only on a root that Start has prepared; on another one the templates have not been
    // cloned yet.
    if (!root || setUpRoot_.get() != root) return;
    for (std::string_view path : {kListSlotPath, kProductTemplatePath, kEntryTemplatePath})
        CCommonUtil::SetObjectActive(CCommonUtil::FindChild(root, path), false);
    CloseCodePanel();
    // Every showing therefore begins on the home page, whichever page was open last.
    ShowHomePage();
}

template <class T>
void CModule43Window::SetChildActive(std::string_view name, bool active) {
    if (T* child = Child<T>(GetRoot(), name)) child->gameObject()->SetActive(active);
}

// Sets all four pages in one go. Each caller passes true for exactly one, which is what keeps two
// pages from showing together.
void CModule43Window::SwitchPages(bool list, bool home, bool product, bool extra) {
    SetChildActive<engine::Transform>(kListPageName, list);
    SetChildActive<UIPanel>(kHomePageName, home);
    SetChildActive<engine::Transform>(kProductPageName, product);
    SetChildActive<engine::Transform>(kExtraPageName, extra);
}

void CModule43Window::ShowHomePage() { SwitchPages(false, true, false, false); }

void CModule43Window::ShowListMode2() {
    // Set before the title and the list are refreshed, since both read it.
    mode_ = kModeList2;
    UpdateListTitle();
    FillList();
    SwitchPages(true, false, false, false);
}

void CModule43Window::ShowListMode3() {
    mode_ = kModeList3;
    UpdateListTitle();
    FillList();
    SwitchPages(true, false, false, false);
}

void CModule43Window::ShowProductsMode4() {
    SwitchPages(false, false, true, false);
    mode_ = kModeWeChat;
}

void CModule43Window::ShowProductsMode5() {
    ShowProductsMode4();
    // Has to follow the call above, which sets the WeChat mode; in the other order a product click
    // would start the wrong kind of purchase.
    mode_ = kModeAlipay;
}

void CModule43Window::ShowExtraPage() { SwitchPages(false, false, false, true); }

// Modes other than the two list modes keep the sprite already shown.
void CModule43Window::UpdateListTitle() {
    UISprite* title = Child<UISprite>(GetRoot(), kListTitlePath);
    if (!title) return;
    if (mode_ == kModeList3) CCommonUtil::SetSpriteName(title, kList3TitleSprite);
    else if (mode_ == kModeList2) CCommonUtil::SetSpriteName(title, kList2TitleSprite);
}

engine::GameObject* CModule43Window::GetListSlot(std::int32_t k) const {
    // Number 0 and numbers past the end give null, which FillList skips when it fills.
    if (k < 1 || static_cast<std::size_t>(k) >= listSlots_.size()) return nullptr;
    return listSlots_[static_cast<std::size_t>(k)].get();
}

void CModule43Window::FillList() {
    // The lists may differ in length, so every slot goes down first. After a table of eight
    // entries, one of five fills slots 1 to 4 and leaves 5 to 7 hidden instead of showing old
    // rows.
    for (std::int32_t k = 1; k < listSlotCount_; ++k) CCommonUtil::SetObjectActive(GetListSlot(k), false);
    const auto fill = [this](const auto& values, const auto& amounts) {
        // Values and amounts are read with the same index, so each amounts table must be at least
        // as long as its values table.
        for (std::size_t k = 1; k < values.size(); ++k) {
            engine::GameObject* slot = GetListSlot(static_cast<std::int32_t>(k));
            if (!slot) continue;
            slot->SetActive(true);
            SetLabel(slot, kSlotValueLabelName, std::to_string(values[k]));
            SetLabel(slot, kSlotAmountLabelName, std::to_string(amounts[k]));
        }
    };
    if (mode_ == kModeList2) fill(kList2Values, kList2Amounts);
    else if (mode_ == kModeList3) fill(kList3Values, kList3Amounts);
}

// Gathers the texts that name the player to the payment services. The result is written only after
// hub and handlers are found, so on false the caller's identity is unchanged and must not be used.
bool CModule43Window::GetIdentity(TModule43Identity& identity) {
    CManagerHub* hub = AppGlobals::GetHub();
    CMainController* mc = AppGlobals::GetMainController();
    CNetMsgHandlers* handlers = mc ? mc->GetNetMsgHandlers() : nullptr;
    if (!hub || !handlers) return false;
    const CPlayerInfo& record = handlers->GetLocalSession();
    identity.player = std::to_string(record.playerId);
    identity.group = std::to_string(hub->GetCounterHundreds());
    identity.server = std::to_string(hub->GetCounter());
    identity.userId = record.accountId;
    return true;
}

void CModule43Window::OnProductClicked(std::int32_t k) {
    Guard([this, k] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub) return;
        CSignedWebRequest* service = hub->GetSignedWebRequest();
        // Valid numbers run from 1 to one below the table size, matching the cells BuildCells
        // makes.
        if (!service || k <= 0 || static_cast<std::size_t>(k) >= kPrices.size()) return;
        // Switching pages does not touch mode_, so the chosen payment channel can still be read
        // below.
        ShowHomePage();
        const auto index = static_cast<std::size_t>(k);
        TModule43Identity id;
        if (mode_ != kModeAlipay && mode_ != kModeWeChat) return;
        if (!GetIdentity(id)) return;
        const std::string productName = std::to_string(kAmounts[index]) + std::string(kProductSuffix);
        if (mode_ == kModeAlipay) {
            if (CAlipayPurchase* purchase = GetAlipayPurchase(*service))
                purchase->StartPurchase(id.player, id.group, id.server, id.userId, std::to_string(kPrices[index]),
                                        productName);
        } else if (CWeChatPurchase* purchase = GetWeChatPurchase(*service)) {
            // WeChat is given the price in hundredths, Alipay in whole units: a price of 6 goes
            // out as "600" here and as "6" above.
            const std::uint32_t smallest = kPrices[index] * 100u;
            purchase->StartPurchase(id.player, id.group, id.server, id.userId, std::to_string(smallest),
                                    productName);
        }
    });
}

// The entry number is not used. Any entry puts the window in list mode 2, which makes SubmitForm
// insist on texts of exactly 16 characters.
void CModule43Window::OnEntryClicked(std::int32_t) { mode_ = kModeList2; }

void CModule43Window::OpenOfferWall() {
    Guard([] {
        COfferWall* wall = COfferWall::GetInstance();
        TModule43Identity id;
        // Without a wall or a complete identity nothing opens.
        if (!wall || !GetIdentity(id)) return;
        wall->ShowOffers(id.player, id.group, id.server);
    });
}

// Builds the shop page address and signs it. The signed text is key, user, group, server and
// signing text joined without separators, so their order decides the digest and has to stay as it
// is.
std::string CModule43Window::SignedPageAddress(const TModule43Identity& identity) {
    const CClientConfig& config = AppGlobals::GetConfig();
    const CClientConfig::TPaymentSettings& page = config.payments;
    std::string signedText = page.shopPageAppKey + identity.userId + identity.group + identity.server +
                             std::string(config.GetSecret(PaymentSecrets::kShopPageSigningText));
    std::string signature = CSignedWebRequest::Md5Hex(signedText);
    // Clears the joined text, which holds the signing secret, from memory as soon as the digest
    // has been taken.
    engine::Crypto::Wipe(signedText);
    // Lowers only A to Z and leaves digits alone, independent of the locale: "3F" becomes "3f".
    std::transform(signature.begin(), signature.end(), signature.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    // The values go into the address percent-encoded; the signature is over the raw ones.
    using engine::Url::PercentEncode;
    // An account id holding an ampersand goes out as %26 and so cannot start another parameter.
    return page.shopPageBaseAddress + page.shopPageAppKey + page.shopPageParams[0] + PercentEncode(identity.userId) +
           page.shopPageParams[1] + PercentEncode(identity.group) + page.shopPageParams[2] +
           PercentEncode(identity.server) + page.shopPageParams[3] + signature;
}

void CModule43Window::OpenSignedPage() {
    Guard([this] {
        mode_ = kModeList2;
        TModule43Identity id;
        if (!GetIdentity(id)) return;
        // When there is a session, its account id replaces the one from the handlers' record. This
        // must happen before the address is built, because the id goes into both the signature and
        // the address.
        if (CPlayerInfo* session = AppGlobals::GetSession()) id.userId = session->accountId;
        engine::Application::OpenURL(SignedPageAddress(id));
    });
}

void CModule43Window::OpenFixedPage() {
    engine::Application::OpenURL(AppGlobals::GetConfig().payments.shopFixedPageAddress);
}

void CModule43Window::ReturnToModule19() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule19Window* module19 = hub ? hub->GetModule19Window() : nullptr;
        // Without a module 19 window to return to, this window stays open.
        if (!module19) return;
        module19->SetBackgroundVisible(true);
        RequestClose();
    });
}

void CModule43Window::Show() {
    Guard([this] {
        // Every other shown window: the registry already counts this one as
        // shown, and closing it would release the root it is showing.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        // The label is written only while the window counts as shown; without a session it keeps
        // its text.
        if (CPlayerInfo* session = AppGlobals::GetSession()) SetCurrencyLabel(session->GetCurrency1());
        CWindowBase::Show();
        // Has to follow the base call, which activates the whole tree and would bring the hidden
        // parts up again.
        HideSetUpParts();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// A pending code request outlives closing: codeRequestPending_ is not touched here, so after
// reopening the window a second code is still refused until the first is answered or reset.
void CModule43Window::Close() {
    Guard([this] {
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CModule43Window::SetCurrencyLabel(std::uint32_t value) {
    // Values that arrive while the window is hidden are dropped; Show writes the session's current
    // value.
    if (!IsShown()) return;
    if (UILabel* label = Child<UILabel>(GetRoot(), kCurrencyLabelName)) label->set_text(std::to_string(value));
}

void CModule43Window::ShowTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(textId));
}

void CModule43Window::OpenCodePanel() {
    if (UIInput* input = codeInput_.get()) input->set_text({});
    CCommonUtil::SetObjectActive(codePanel_.get(), true);
    // The field starts empty on each opening and takes input only when no earlier code is waiting
    // for its answer.
    if (UIInput* input = codeInput_.get()) input->set_enabled(!codeRequestPending_);
}

void CModule43Window::CloseCodePanel() { CCommonUtil::SetObjectActive(codePanel_.get(), false); }

void CModule43Window::SubmitCode() {
    Guard([this] {
        // Tested first, so a waiting request gets its tip even when the field is empty.
        if (codeRequestPending_) {
            ShowTip(kCodePendingTip);
            return;
        }
        UIInput* input = codeInput_.get();
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!input || !connection) return;
        const std::string bytes = CCodePageConverter::EncodeToPacket(input->text());
        if (bytes.empty()) {
            ShowTip(kCodeEmptyTip);
            return;
        }
        std::string payload;
        payload.reserve(3 + bytes.size());
        // The packet is 43, 1, the byte count and the encoded code: eight encoded bytes make a
        // packet of eleven. The count is a single byte, so the encoded code has to stay within 255
        // bytes.
        payload.push_back(static_cast<char>(43));
        payload.push_back(static_cast<char>(1));
        payload.push_back(static_cast<char>(bytes.size() & 0xFF));
        payload += bytes;
        connection->SendPacketDefault(payload);
        // Raised only after sending, so the returns above leave the player free to try again.
        codeRequestPending_ = true;
        input->set_enabled(false);
    });
}

// Ends the waiting state without an answer and lets the player type in the panel that is already
// open.
void CModule43Window::ResetCodeRequest() {
    codeRequestPending_ = false;
    if (UIInput* input = codeInput_.get()) input->set_enabled(true);
}

void CModule43Window::OnModule43Message(std::string_view payload) {
    Guard([this, payload] {
        // Reading starts at offset 1, so the command is the payload's second byte.
        CPacketReader reader(payload, 1);
        const std::uint8_t command = reader.ReadByte();
        // Any answer ends the waiting state, also one whose command has no notice. The input field
        // takes up the new state at the next OpenCodePanel.
        codeRequestPending_ = false;
        std::string text;
        for (const TNotice& notice : kNotices) {
            if (notice.command != command) continue;
            text = CTextManager::GetText(notice.first);
            if (notice.second != 0) text += CTextManager::GetText(notice.second);
        }
        if (CMainController* mc = AppGlobals::GetMainController()) mc->ShowMessage(text);
    });
}

// Searched anew at each call, so the label is the one in the current root; without a root the
// result is null.
UILabel* CModule43Window::FindFormLabelA() const {
    return Child<UILabel>(GetRoot(), std::string(kFormLabelPrefix) + std::string(kFormLabelAName));
}

UILabel* CModule43Window::FindFormLabelB() const {
    return Child<UILabel>(GetRoot(), std::string(kFormLabelPrefix) + std::string(kFormLabelBName));
}

void CModule43Window::SubmitForm() {
    Guard([this] {
        UILabel* a = FindFormLabelA();
        UILabel* b = FindFormLabelB();
        // An empty text ends the attempt without a tip, unlike a text of the wrong length or
        // characters.
        if (!a || !b || a->text().empty() || b->text().empty()) return;
        CMainController* mc = AppGlobals::GetMainController();
        const auto refuse = [mc] {
            if (CTipManager* tips = mc ? mc->GetTipManager() : nullptr)
                tips->ShowPlainTip(CTextManager::GetText(kFormLengthTip));
        };
        const std::optional<std::string> first = FormBytes(a->text());
        const std::optional<std::string> second = FormBytes(b->text());
        // Either text failing refuses the whole form, so no packet goes out with only one of them.
        if (!first || !second) {
            refuse();
            return;
        }
        // Texts of 16 and 15 characters are refused in this mode; in other modes 1 to 255
        // characters pass.
        if (mode_ == kModeList2 && (first->size() != kMode2FormChars || second->size() != kMode2FormChars)) {
            refuse();
            return;
        }
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) return;
        std::string payload;
        payload.push_back(static_cast<char>(4));
        payload.push_back(static_cast<char>(1));
        // The mode travels as two bytes, low byte first: 0x0102 would go out as 02, 01. With two
        // texts of 16 characters the packet is 2 + 2 + 17 + 17 = 38 bytes.
        const auto mode = static_cast<std::uint16_t>(mode_);
        payload.push_back(static_cast<char>(mode & 0xFF));
        payload.push_back(static_cast<char>(mode >> 8));
        payload.push_back(static_cast<char>(first->size()));
        payload += *first;
        payload.push_back(static_cast<char>(second->size()));
        payload += *second;
        connection->SendPacketDefault(payload);
    });
}

// Empties the labels SubmitForm reads, so submitting right after it sends nothing.
void CModule43Window::ClearForm() {
    if (UILabel* a = FindFormLabelA()) a->set_text({});
    if (UILabel* b = FindFormLabelB()) b->set_text({});
}

void CModule43Window::OnModule41Message(std::string_view payload) {
    Guard([this, payload] {
        CPacketReader reader(payload, 2);
        // Read only to move past two bytes; the flag byte is therefore at offset 4 of the payload.
        reader.ReadUInt16();
        const std::uint8_t b = reader.ReadByte();
        const CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) return;
        // The flag needs both a nonzero byte and an account id other than the fixed text. Without
        // a session the method has already returned and the earlier flag stays.
        module41Flag_ = b != 0 && session->accountId != kModule41FixedText;
    });
}
