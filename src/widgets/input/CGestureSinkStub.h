#pragma once
// A listener that takes each of the four events of its object's UI event
// source and does nothing with them, so that the source has a subscriber
// for every event. Handlers set before it keep running: it chains behind
// them.

#include "engine/objects/MonoBehaviour.h"

class CUiEventSource;

class CGestureSinkStub : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGestureSinkStub, engine::MonoBehaviour)
public:
    CUiEventSource* GetSource() const noexcept { return source_; }

    void OnActivate(engine::GameObject*) {}
    void OnPress(engine::GameObject*) {}
    void OnRelease(engine::GameObject*) {}
    void OnClickSound(engine::GameObject*) {}

protected:
    // Without a source on the object the subscription fails with a
    // null-reference error, which the engine logs.
    void Start() override;

private:
    CUiEventSource* source_ = nullptr;
};
