/*
 * Teaches the resource system to load the render types. Each loader here searches for a file with
 * its accepted extensions, decodes it, and wraps either the object or an error text in a
 * LoadResult, so a missing file and a failed decode both reach the caller as messages.
 */
#include "engine/render/RenderResources.h"

#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TiledMap.h"
#include "engine/res/Resources.h"

namespace engine {

void RegisterRenderResourceLoaders() {
  Resources::RegisterLoader<SpriteAtlas>([](const ResourceRequest& request) {
    const auto file = request.FindFile({".json", ".png"});
    if (!file) return LoadResult<SpriteAtlas>::Fail(request.NotFoundMessage({".json", ".png"}));
    std::string error;
    auto atlas = SpriteLoader::LoadFile(*file, &error);
    // A null atlas marks failure, and only then is the text in error used.
    return atlas ? LoadResult<SpriteAtlas>::Ok(std::move(atlas)) : LoadResult<SpriteAtlas>::Fail(error);
  });
  // Accepts the same extensions as the atlas loader; the requested type decides which one runs.
  Resources::RegisterLoader<Sprite>([](const ResourceRequest& request) {
    const auto file = request.FindFile({".json", ".png"});
    if (!file) return LoadResult<Sprite>::Fail(request.NotFoundMessage({".json", ".png"}));
    std::string error;
    auto sprite = SpriteLoader::LoadSprite(*file, &error);
    return sprite ? LoadResult<Sprite>::Ok(std::move(sprite)) : LoadResult<Sprite>::Fail(error);
  });
  Resources::RegisterLoader<Texture>([](const ResourceRequest& request) {
    const auto file = request.FindFile({".png"});
    if (!file) return LoadResult<Texture>::Fail(request.NotFoundMessage({".png"}));
    std::string error;
    auto texture = Texture::LoadPng(*file, &error);
    return texture ? LoadResult<Texture>::Ok(std::move(texture)) : LoadResult<Texture>::Fail(error);
  });
  TiledMap::RegisterResourceLoader();
}

}  // namespace engine
