/*
 * Follows one HTTP request from loading to failed or done. Poll turns the request's outcome into a
 * state, Restart puts a new request in after a failure, and Release ends the record. A done or
 * failed state stays through further polls until Restart or SetState changes it.
 */
#include "assets/COneDownloadRec.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/io/WWW.h"

namespace {
void DownloadWarning(std::string_view text) {
    if (AppGlobals::IsDownloadLogOn()) CScreenLogger::LogWarning(text);
}
// Gives GetRequest an empty pointer that outlives the call, since it returns a reference.
const std::shared_ptr<engine::WWW> kNoRequest;
}  // namespace

COneDownloadRec::COneDownloadRec(TDownloadParams params, std::shared_ptr<engine::WWW> request)
    : params_(std::move(params)), request_(std::move(request)) {}

// Release can throw, and an exception that leaves a destructor ends the program, so it is logged
// here.
COneDownloadRec::~COneDownloadRec() {
    try {
        Release();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("COneDownloadRec", e);
    }
}

const std::shared_ptr<engine::WWW>& COneDownloadRec::GetRequest() const {
    return state_ == kStateDone ? request_ : kNoRequest;
}

float COneDownloadRec::GetProgress() const {
    if (!request_ || params_.kind == kKindText) return 0.0f;
    return request_->progress();
}

void COneDownloadRec::Poll() {
    if (state_ == kStateFailed || state_ == kStateDone) return;
    try {
        if (!request_) {
            state_ = kStateNone;
            return;
        }
        if (!request_->isDone()) {
            state_ = kStateLoading;
            return;
        }
        if (!request_->error().empty()) {
            // The count stops at 255, since one more would wrap the byte to 0.
            if (request_->error().find(kMarkerText) != std::string::npos && markerFailures_ < 255) ++markerFailures_;
            DownloadWarning(fmt::format("download {} failed: {}{}", params_.name, request_->error(),
                                        AppGlobals::GetConfig().BundleBaseHint(request_->url())));
            state_ = kStateFailed;
            return;
        }
        // The bundle is tried before the text, so a body that loads as a bundle is not searched
        // for the marker.
        if (!IsTextKind() && request_->assetBundle()) {
            state_ = kStateDone;
            return;
        }
        if (request_->text().find(kMarkerText) != std::string::npos) {
            DownloadWarning(fmt::format("download {} answered an error page: {}", params_.name, request_->text()));
            if (markerFailures_ < 255) ++markerFailures_;
            state_ = kStateFailed;
            return;
        }
        if (!IsTextKind()) {
            // A bundle download whose body is no bundle has failed; handing it
            // on as done would give its consumer nothing to load.
            DownloadWarning(fmt::format("download {} is not a bundle: {}", params_.name, request_->error()));
            state_ = kStateFailed;
            return;
        }
        state_ = kStateDone;
    } catch (const std::exception& e) {
        if (AppGlobals::IsDownloadLogOn())
            CScreenLogger::ConsoleWarning(fmt::format("download {} unreadable: {}", params_.name, e.what()));
        state_ = kStateFailed;
    }
}

// The record is already complete with the new request before the old one is disposed of, so a
// throw there leaves it usable. Marker failures carry over from one attempt to the next.
void COneDownloadRec::Restart(std::shared_ptr<engine::WWW> request) {
    std::shared_ptr<engine::WWW> old = std::move(request_);
    request_.reset();
    handled_ = false;
    state_ = kStateLoading;
    request_ = std::move(request);
    if (attempts_ < 255) ++attempts_;
    if (old) old->Dispose();
}

void COneDownloadRec::UnloadBundle() {
    if (state_ != kStateDone || IsTextKind() || !request_) return;
    try {
        if (auto bundle = request_->assetBundle()) bundle->Unload(true);
    } catch (const std::exception& e) {
        if (AppGlobals::IsDownloadLogOn()) CScreenLogger::LogException("COneDownloadRec " + params_.name, e);
    }
}

void COneDownloadRec::Release() {
    // A request that was claimed or is kept elsewhere loses just this record's share in it.
    if (request_ && !userData_.get() && !requestKept_) {
        // Comes before Dispose, because the bundle is reached through the request, and before the
        // parameters are reset, because their kind decides whether there is a bundle to unload.
        UnloadBundle();
        request_->Dispose();
    }
    handled_ = true;
    // With the request gone, a second Release, such as the destructor's, has nothing left to
    // dispose of.
    request_.reset();
    userData_ = nullptr;
    params_.Reset();
}
