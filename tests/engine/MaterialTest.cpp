/*
 * Checks how materials hold colours, textures and shaders, how a renderer makes its own material
 * copies, how GUI elements and lights keep colours, and how particles play over time. The tests
 * set values and read them back through the getters; only the particle test runs frames, because
 * playback advances with them.
 */
#include <gtest/gtest.h>

#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Gizmos.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testing_support::WorldFixture {};

TEST_F(MaterialTest, ColoursByPropertyName) {
    Material material(Shader::Find("Unlit/Transparent Colored"));
    ASSERT_NE(material.shader(), nullptr);
    EXPECT_EQ(material.color(), Color::white);
    material.SetColor("_TintColor", Color::red);
    EXPECT_EQ(material.GetColor("_TintColor"), Color::red);
    // Reading a property that is not there gives transparent black, not an error.
    EXPECT_EQ(material.GetColor("_Missing"), Color(0, 0, 0, 0));
    EXPECT_TRUE(material.HasProperty("_TintColor"));
    auto texture = std::make_shared<Texture2D>(4, 4);
    material.set_mainTexture(texture);
    EXPECT_EQ(material.mainTexture(), texture.get());
    // The shared_ptr still owns the memory, but the texture now counts as destroyed, so the
    // material reports null.
    Object::DestroyImmediate(texture.get());
    EXPECT_EQ(material.mainTexture(), nullptr);
}

TEST_F(MaterialTest, ShadersAreFoundByNameOnceKnown) {
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    Shader* shader = Shader::Register("Custom/Atlas");
    EXPECT_EQ(Shader::Find("Custom/Atlas"), shader);
    // Registering a known name again returns the existing shader, so pointers can be compared.
    EXPECT_EQ(Shader::Register("Custom/Atlas"), shader);
    EXPECT_EQ(shader->name(), "Custom/Atlas");
}

TEST_F(MaterialTest, RendererGetsItsOwnCopiesAndLeavesTheSharedOnes) {
    auto shared = std::make_shared<Material>(Shader::Find("Diffuse"));
    shared->set_name("Stone");
    auto* renderer = GameObject::Create("rock")->AddComponent<Renderer>();
    renderer->set_sharedMaterials({shared, shared, std::make_shared<Material>()});
    // Asking for materials() makes the copies and puts them into the renderer, so
    // sharedMaterials() returns the copies from then on.
    std::vector<Material*> own = renderer->materials();
    ASSERT_EQ(own.size(), 3u);
    // Slots 0 and 1 came from one shared material, yet get red 0 and 0.1, which shows that each
    // slot has its own copy.
    for (std::size_t i = 0; i < own.size(); ++i) own[i]->SetColor("_Color", Color(0.1f * static_cast<float>(i), 0, 0, 1));
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(renderer->material(), own[0]);
    EXPECT_EQ(own[0]->name(), "Stone (Instance)");
    EXPECT_EQ(renderer->sharedMaterials()[1]->color(), Color(0.1f, 0, 0, 1));
}

TEST_F(MaterialTest, GuiElementsAndLightsKeepTheirColours) {
    auto* go = GameObject::Create("fade");
    auto* overlay = go->AddComponent<GUITexture>();
    EXPECT_EQ(overlay->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    overlay->set_color(Color(0.5f, 0.5f, 0.5f, 0));
    overlay->set_pixelInset(Rect(0, 0, 1024, 768));
    EXPECT_EQ(overlay->pixelInset().width, 1024);
    auto* text = GameObject::Create("caption")->AddComponent<GUIText>();
    // A text has no separate colour: it shows the one of its material.
    text->material()->set_color(Color::green);
    EXPECT_EQ(text->color(), Color::green);
    auto* light = GameObject::Create("sun")->AddComponent<Light>();
    light->set_color(Color::blue);
    EXPECT_EQ(light->color(), Color::blue);
    Gizmos::set_color(Color::red);
    Gizmos::DrawLine(Vector3(), Vector3::one);
}

TEST_F(MaterialTest, ParticleSystemPlaysForItsDuration) {
    auto* particles = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    particles->set_playOnAwake(false);
    particles->set_loop(false);
    particles->set_duration(0.5f);
    Frame();
    EXPECT_TRUE(particles->isStopped());
    particles->Play();
    // Three frames of 0.1 reach 0.3 of the 0.5 second duration; three more pass its end, and
    // without looping playback stops.
    Frames(3, 0.1);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_NEAR(particles->time(), 0.3f, 1e-4f);
    Frames(3, 0.1);
    EXPECT_FALSE(particles->isPlaying());
    particles->Play();
    // Stop acts at once, with no frame in between.
    particles->Stop();
    EXPECT_TRUE(particles->isStopped());
}

}  // namespace
