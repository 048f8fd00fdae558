#pragma once
// The base of the components whose data arrives as one named download during
// start-up (text-asset store, text-line table, bundle text store, version
// list): the download's name and the request, loaded and failed steps that
// drive the wait indicator and the start-up data sequence.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CBundleTextBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBundleTextBase, engine::MonoBehaviour)
public:
    // The request kinds and params the download handlers route by.
    static constexpr std::int32_t kKindBundleText = 3;
    static constexpr std::int32_t kKindRemoteText = 9;
    // The param of a remote text file's request (the text lines).
    static constexpr std::int32_t kParamTextLines = 1;

    const std::string& GetBundleName() const noexcept { return bundleName_; }
    void SetBundleName(std::string_view name) { bundleName_ = name; }

    // False for an empty name; otherwise the name goes on the download
    // manager's exempt list so that it is never blocked.
    bool PrepareRequest();
    // Starts the wait indicator with this component as its key.
    bool BeginWait();

    // The base request: a remote text (kind 9, param 1, no suffix, no version).
    virtual bool RequestBundle();
    // The failed step: the start-up data sequence offers its retry, the wait ends.
    virtual void OnBundleFailed();

    // Through AppGlobals.RequestBundle.
    static bool SubmitRequest(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                              bool useVersion);

protected:
    // The loaded step every subclass completes its own with: the start-up
    // data sequence's step is done and the wait ends.
    void LoadedStep();
    void EndWait();

private:
    std::string bundleName_;
};
