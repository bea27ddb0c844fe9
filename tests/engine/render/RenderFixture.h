#pragma once
/// Shared set-up for drawing tests: a fresh engine and atlas, an offscreen
/// software device of 320x180 made current, and a main camera at the origin
/// showing 16 pixels per world unit.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTween.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace dr {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 180;

  void SetUp() override {
    Engine::Get().Reset();
    SpriteAtlas::Reset();
    SortingLayers::Reset();
    ColorTween::KillAll();
    device = std::make_unique<SoftwareRenderDevice>(kW, kH);
    ASSERT_TRUE(device);
    Graphics::SetDevice(device.get());
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = Camera::OrthographicSizeFor(kH);
    camera->backgroundColor = Color::Black();
  }

  void TearDown() override {
    Engine::Get().Reset();
    Graphics::SetDevice(nullptr);
    SpriteAtlas::Reset();
    Time::SetTimeScale(1);
  }

  /// A solid w x h sprite of one colour, added to the atlas.
  static void AddSolid(const std::string& name, int w, int h, Rgba8 c) {
    SpriteAtlas::Add(name, Image(w, h, c));
  }

  SpriteRenderer* AddSprite(const std::string& sprite, Vector3 pos, int order = 0) {
    GameObject* go = GameObject::Create(sprite);
    go->transform()->localPosition = pos;
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = order;
    return r;
  }

  /// Draws one frame and returns the pixels.
  Image DrawFrame() {
    RenderSystem::Get().DrawFrame(*device);
    return device->ReadPixels();
  }

  /// The pixel at world point p after a frame.
  Rgba8 PixelAtWorld(const Image& img, Vector2 p) const {
    Vector3 s = camera->WorldToScreenPoint(Vector3(p));
    return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  std::unique_ptr<SoftwareRenderDevice> device;
  Camera* camera = nullptr;
};

}  // namespace dr
