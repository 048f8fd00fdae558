/*
 * Declares the scene component behind three numbered views and the reference slots for the objects
 * each view uses. CSceneFlow creates it, switches views through ShowPanel and reads the typed
 * fields at the moment it builds a request, so text is pulled from here rather than pushed. The
 * login and register forms have separate slots and getters. Click handlers are members without
 * parameters, which lets one helper attach them to named children.
 */
#pragma once
// The front-end panel the player sees before the game scene: the start
// view, the login form and the register form. It reads what the player
// typed, checks the register form, shows short notices and hands the
// player's choices to the scene flow, which sends the requests.

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {
class GameObject;
}
// Names alone are enough here because the class holds these types only as pointers and Ref slots.
// A source that calls into one has to include its header, as CSceneFlow.cpp does for CSavedLogin.
class CImageButton;
class CSavedLogin;
class CSceneFlow;
class CSplashFade;
class CStartDialog;
class UILabel;
class UIWidget;

class CPanelController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPanelController, engine::MonoBehaviour)
public:
    // The underlying type is fixed to int32 because views travel as plain numbers: the scene flow
    // calls ShowPanel(2) for the start view and ShowPanel(3) for the login form. Renumbering an
    // entry would silently change those calls.
    enum PanelTypeValue : std::int32_t { kViewNone = 0, kViewRegister = 1, kViewStart = 2, kViewLogin = 3 };

    // Fixed names of the prefabs and children.
    static constexpr std::string_view kSplashChild = "Splash";
    static constexpr std::string_view kNoticeChild = "Notice";
    static constexpr std::string_view kNoticeBackground = "Background";
    static constexpr std::string_view kNoticeLabel = "Label";
    static constexpr std::string_view kPulseChild = "Pulse";
    static constexpr std::string_view kStartButtonAChild = "StartButtonA";
    static constexpr std::string_view kStartButtonBChild = "StartButtonB";
    static constexpr std::string_view kServerButtonChild = "ServerButton";
    static constexpr std::string_view kExtraChild = "Extra";
    static constexpr std::string_view kSizedChild = "Sized";
    static constexpr std::string_view kPlacedChild = "Placed";
    static constexpr std::string_view kLoginGroupPrefab = "LoginGroup";
    static constexpr std::string_view kRegisterGroupPrefab = "RegisterGroup";
    static constexpr std::string_view kAccountLabel = "Account";
    static constexpr std::string_view kCredentialLabel = "Credential";
    static constexpr std::string_view kConfirmationLabel = "Confirmation";
    // The login group's six children, in order, and the register group's three.
    static constexpr std::string_view kLoginChildren[6] = {"LoginButton",  "RegisterButton", "AccountButton",
                                                           "Hint",         "SocialButton",   "ServersButton"};
    static constexpr std::string_view kRegisterChildren[3] = {"SubmitButton", "BackButton", "AccountButton"};
    static constexpr std::string_view kMusic = "frontend";
    static constexpr float kGroupZ = -0.5f;
    static constexpr float kNoticeSeconds = 3.0f;
    static constexpr float kRegisterScale = 0.7f;
    static constexpr int kDefaultLineWidth = 200;
    static constexpr int kNoticePadding = 24;
    static constexpr std::int32_t kTextBlocked = 11;
    static constexpr std::int32_t kTextEmpty = 500023;
    static constexpr std::int32_t kTextNotAlnum = 500020;
    static constexpr std::int32_t kTextTooShort = 500021;
    static constexpr std::int32_t kTextTooLong = 500022;
    static constexpr std::int32_t kTextPattern = 500026;
    static constexpr std::int32_t kTextConfirmEmpty = 500017;
    static constexpr std::int32_t kTextConfirmDiffers = 500024;
    static constexpr std::int32_t kTextAccountEmptyPrefix = 500015;
    static constexpr std::int32_t kTextCredentialEmptyPrefix = 500016;
    static constexpr std::int32_t kTextAccountInvalidPrefix = 500018;
    static constexpr std::int32_t kTextCredentialInvalidPrefix = 500019;

    CPanelController();

    void ShowPanel(std::int32_t type);
    std::int32_t GetPanelType() const noexcept { return panelType_; }
    // Answers by value, so the scene flow can strip parts out of its copy without touching the
    // field. An empty answer makes it fall back to the saved account.
    std::string GetTypedAccount();
    // An empty answer makes the scene flow use the saved credential. Unlike the account, the text
    // is not stripped there, only measured.
    std::string GetTypedCredential();
    // The scene flow calls this just before it builds the login packet, with the values it is
    // about to send. These can differ from what was typed: a stripped account, or a saved one.
    void SetLoginFields(std::string_view account, std::string_view credential);
    std::string GetRegisterAccount();
    std::string GetRegisterCredential();
    std::string GetRegisterConfirmation();
    void ShowNotice(std::string_view text);
    void DestroyStartDialog();
    void SetShown(bool shown);
    // SendRegister in the scene flow measures only whether each text fits its field. An empty text
    // or a differing confirmation passes there, so this check has to come before the send.
    bool ValidateRegisterFields();
    // 0 when the text passes; 1 empty, 2 invalid, 3 too short, 4 too long,
    // with the message to show.
    static std::int32_t CheckText(std::string_view text, std::int32_t min, std::int32_t max, std::string& message,
                                  bool usePattern);
    // Takes one prefix for an empty text and another for an invalid one, so the same check can
    // serve both the account and the credential with their own wording.
    static bool ValidateField(std::string_view text, std::int32_t min, std::int32_t max, std::string_view emptyPrefix,
                              std::string_view invalidPrefix, bool usePattern);
    bool IsBlocked();

    // Click handlers.
    void OnStartClicked();
    void OnAccountCommand14Clicked();
    void OnLoginOrAccountCommandClicked();
    void OnRegisterClicked();
    void OnRegisterSubmitClicked();
    void OnShowLoginClicked();
    void OnBackToLoginClicked();
    void OnSocialLoginClicked();
    void OnBackClicked();
    void OnServerButtonClicked();
    void OpenServerList();
    void OnPlatformText(std::string text);
    // The 2/57 reply's call by name.
    void OnAccountAssignedQuiet();

    CSplashFade* GetSplash() const;
    void ForgetSplash();
    CStartDialog* GetStartDialog() const;
    engine::GameObject* GetExtraObject() const;
    engine::GameObject* GetNoticeObject() const;
    engine::GameObject* GetLoginGroupObject() const;
    engine::GameObject* GetRegisterGroupObject() const;
    UIWidget* GetPulseWidget() const;
    float GetPulseStep() const noexcept { return pulseStep_; }
    UIWidget* GetNoticeBackground() const;

    // From here to PulseDownStep the values are public and not constant, so each panel object
    // carries its own copy and other code can set them.
    engine::Vector3 StartPosition{156.5f, 143.0f, 0.0f};
    engine::Vector3 RegisterPosition{108.0f, 151.0f, 0.0f};
    float PulseMax = 1.5f;
    float PulseMin = 0.2f;
    // The steps carry their sign. Across the 1.3 between PulseMin and PulseMax, 0.02 makes 65
    // steps up and -0.01 makes 130 steps down.
    float PulseUpStep = 0.02f;
    float PulseDownStep = -0.01f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ReleaseGroups();
    void ShowStartObjects(bool shown);
    void BuildLoginGroup();
    void BuildRegisterGroup();
    engine::GameObject* LoadGroup(std::string_view prefabName);
    void PlaceWidgets(bool registerView);
    // The slot comes in by reference, so one function can fill any of the label fields below.
    UILabel* BindLabel(engine::Ref<UILabel>& slot, engine::GameObject* group, std::string_view name);
    static std::string TextOf(UILabel* label);
    static void SetText(UILabel* label, std::string_view text);
    // The handler type is a member without parameters or result. OnPlatformText takes a string and
    // therefore cannot be attached this way.
    void Wire(engine::GameObject* group, std::string_view child, void (CPanelController::*handler)());
    // Flow and Saved are not const, which lets them fill sceneFlow_ and savedLogin_ when called.
    CSceneFlow* Flow();
    CSavedLogin* Saved();
    std::size_t ServerCount() const;

    engine::Ref<CSplashFade> splash_;
    engine::Ref<CStartDialog> startDialog_;
    // GetPanelType answers 0 until a view has been set.
    std::int32_t panelType_ = kViewNone;
    engine::Ref<UIWidget> sizedWidget_;
    engine::Ref<UIWidget> placedWidget_;
    engine::Ref<engine::GameObject> extraObject_;
    engine::Ref<engine::GameObject> loginGroup_;
    engine::Ref<UILabel> accountLabel_;
    engine::Ref<UILabel> credentialLabel_;
    engine::Ref<engine::GameObject> registerGroup_;
    engine::Ref<UILabel> registerAccountLabel_;
    engine::Ref<UILabel> registerCredentialLabel_;
    engine::Ref<UILabel> registerConfirmationLabel_;
    engine::Ref<UIWidget> pulseWidget_;
    float pulseStep_ = -0.2f;
    engine::Ref<CImageButton> startButtonB_;
    engine::Ref<CImageButton> startButtonA_;
    engine::Ref<CImageButton> serverButton_;
    // Held as the widget although GetNoticeObject answers a GameObject, so that getter has to step
    // from the component to the object carrying it.
    engine::Ref<UIWidget> noticeObject_;
    engine::Ref<UIWidget> noticeBackground_;
    engine::Ref<UILabel> noticeLabel_;
    float noticeShownAt_ = 0.0f;
    engine::Ref<CSceneFlow> sceneFlow_;
    engine::Ref<CSavedLogin> savedLogin_;

    // Answers a reference, so the pattern has to outlive the call. Compiling a std::regex costs
    // far more than running one over a short name.
    static const std::regex& AccountPattern();
};
