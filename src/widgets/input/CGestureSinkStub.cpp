/*
 * When the component starts, it takes the first UI event source among its object's components and
 * sets, for each of the four events, a closure that Chained builds from the handler read just
 * before and the sink's own empty method.
 */
#include "widgets/input/CGestureSinkStub.h"

#include <utility>

#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "ui/CUiEventSource.h"

ENGINE_REGISTER(CGestureSinkStub);

namespace {

// The handler already set runs first, then the sink's own.
CUiEventSource::Handler Chained(const CUiEventSource::Handler& earlier, engine::Ref<CGestureSinkStub> sink,
                                void (CGestureSinkStub::*own)(engine::GameObject*)) {
    // The closure captures copies, as it outlives this call, and looks the sink up on each event:
    // when get() yields null, the earlier handler still runs.
    return [earlier, sink, own](engine::GameObject* source) {
        if (earlier) earlier(source);
        if (CGestureSinkStub* s = sink.get()) (s->*own)(source);
    };
}

}  // namespace

void CGestureSinkStub::Start() {
    source_ = nullptr;
    for (engine::Component* c : gameObject()->GetComponents<engine::Component>())
        if (auto* found = dynamic_cast<CUiEventSource*>(c)) {
            source_ = found;
            break;
        }
    if (!source_) throw engine::NullReferenceError("gesture sink: the object has no UI event source");
    const engine::Ref<CGestureSinkStub> self(this);
    CUiEventSource& s = *source_;
    s.SetActivateHandler(Chained(s.GetActivateHandler(), self, &CGestureSinkStub::OnActivate));
    s.SetPressHandler(Chained(s.GetPressHandler(), self, &CGestureSinkStub::OnPress));
    s.SetReleaseHandler(Chained(s.GetReleaseHandler(), self, &CGestureSinkStub::OnRelease));
    s.SetClickSoundHandler(Chained(s.GetClickSoundHandler(), self, &CGestureSinkStub::OnClickSound));
}
