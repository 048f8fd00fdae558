// The hub's reach to the scene tools the table registry holds.

#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "scenes/CSceneBuilder.h"

namespace {

// The effect group table's place in the registry's load list.
constexpr int kSceneBuilderPosition = 25;

}  // namespace

CSceneBuilder* CManagerHub::GetTableB() { return CTableRegistry::GetTableAt<CSceneBuilder>(kSceneBuilderPosition); }
