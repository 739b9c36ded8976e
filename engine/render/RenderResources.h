#pragma once

namespace engine {

// Lets Resources::Load find sprites, atlases, textures and tile maps (".tmj") by resource path ("Sprites/coin" is
// Sprites/coin.json or Sprites/coin.png below the resource root). Call once at start-up.
void RegisterRenderResourceLoaders();

}  // namespace engine
