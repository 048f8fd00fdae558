/*
 * Checks when a kept look-up by name may reuse its answer and when it must search again. Look()
 * hands KeptFind a search that counts its own runs, so tests can tell a reused answer from a new
 * one. Each case makes a first look-up, applies one change, and compares the next answer with a
 * direct GameObject::Find.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/KeptFind.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;

class KeptFindTest : public testing_support::WorldFixture {
protected:
    // The kept look-up's answer, counting the searches it makes.
    GameObject* Look(const std::string& name = "target") {
        // The callback runs only when the kept answer cannot be used, so the counter stays still
        // on reuse. A null answer is kept as well.
        return kept.Get(name, [&] {
            ++searches;
            return GameObject::Find(name);
        });
    }

    engine::KeptFind kept;
    int searches = 0;
};

// Each change a look-up by name can notice, made after a first look-up:
// whether the next one searches and what both answer.
TEST_F(KeptFindTest, SearchesAgainOnlyAfterAChangeItCouldNotice) {
    struct Case {
        const char* name;
        bool startWithTarget;
        std::function<void(GameObject* target)> change;
        bool searches;
        bool findsAfter;
    } cases[] = {
        {"nothing changes, found", true, [](GameObject*) {}, false, true},
        {"nothing changes, not found", false, [](GameObject*) {}, false, false},
        {"an object of another name is made", false, [](GameObject*) { GameObject::Create("other"); }, true, false},
        {"the object appears", false, [](GameObject*) { GameObject::Create("target"); }, true, true},
        {"an object is renamed to it", false,
         [](GameObject*) { GameObject::Create("other")->set_name("target"); }, true, true},
        {"the object found goes inactive", true, [](GameObject* t) { t->SetActive(false); }, true, false},
        {"the object found is destroyed", true, [](GameObject* t) { GameObject::DestroyImmediate(t); }, true,
         false},
        {"the object found is renamed", true, [](GameObject* t) { t->set_name("other"); }, true, false},
        {"its parent goes inactive", true,
         [](GameObject* t) {
             // The target itself stays switched on; it drops out of the search because its parent
             // is off.
             GameObject* parent = GameObject::Create("parent");
             t->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what earlier cases left within reach of Find. Objects they switched off stay in
        // the world, but Find does not return them.
        for (GameObject* go : {GameObject::Find("target"), GameObject::Find("other"), GameObject::Find("parent")})
            if (go) GameObject::DestroyImmediate(go);
        // Without this the first look-up could reuse the answer of the case before.
        kept.Forget();
        GameObject* target = c.startWithTarget ? GameObject::Create("target") : nullptr;
        Frame();
        EXPECT_EQ(Look(), target);
        // Leaves the first search out of the count, so that only the effect of the change is
        // measured.
        searches = 0;
        c.change(target);
        Frame();
        GameObject* found = Look();
        // A search does not imply a new answer: making "other" forces one, and the result is still
        // null.
        EXPECT_EQ(searches, c.searches ? 1 : 0);
        EXPECT_EQ(found != nullptr, c.findsAfter);
        EXPECT_EQ(found, GameObject::Find("target"));
        searches = 0;
        EXPECT_EQ(Look(), found);
        EXPECT_EQ(searches, 0) << "the answer is kept again";
    }
}

TEST_F(KeptFindTest, APathIsSearchedEveryTime) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* leaf = GameObject::Create("leaf");
    EXPECT_EQ(Look("parent/leaf"), nullptr);
    leaf->transform()->SetParent(parent->transform());
    EXPECT_EQ(Look("parent/leaf"), leaf);
    // The first miss is not reused: moving the leaf under the parent makes the same path answer,
    // at the cost of a second search.
    EXPECT_EQ(searches, 2);
}

}  // namespace
